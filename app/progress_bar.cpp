/*
 * Draws a text bar on one line, going back to its start with a carriage return and redrawing only
 * when the whole percentage changes.
 */
#include "app/progress_bar.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <ostream>

namespace app {
namespace {

constexpr int kWidth = 40;

} // namespace

ProgressBar::~ProgressBar()
{
    if (mLineLength > 0)
        mTerminal << '\r' << std::string(mLineLength, ' ') << '\r' << std::flush;
}

void ProgressBar::setPosition(int position)
{
    const int percent = std::clamp(position, 0, kScale) * 100 / kScale;
    if (percent == mPercent)
        return;
    mPercent = percent;

    // Integer division rounds down: 33 percent gives 13 of 40 marks.
    const std::string done(percent * kWidth / 100, '#');
    const std::string line = fmt::format("Measuring [{:<{}}] {:3}%", done, kWidth, percent);
    mLineLength = line.size();
    mTerminal << '\r' << line << std::flush;
}

} // namespace app
