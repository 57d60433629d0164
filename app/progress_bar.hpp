#pragma once

#include "framework/algorithm.hpp"

#include <iosfwd>

namespace app {

/// One line of a terminal, redrawn in place and wiped when the bar goes.
class ProgressBar : public CsProgressSink {
public:
    explicit ProgressBar(std::ostream& terminal) : mTerminal(terminal) {}
    ~ProgressBar() override;

    void setPosition(int position) override;

private:
    std::ostream& mTerminal;
    int mPercent = -1;
    std::size_t mLineLength = 0;
};

} // namespace app
