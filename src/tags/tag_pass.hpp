#pragma once

#include "framework/algorithm.hpp"

#include <cstdint>

/// The step that walks the rooms' results and has everything in them numbered and tagged.
class RbkAlgorithmCreateIdTags : public CsAlgorithm {
public:
    enum class Mode : std::int32_t {
        quantityIds = 0,     ///< numbers the calculated rooms
        finishIds = 1,       ///< makes the finish and total tags of the working rooms
        finishIdsUpdate = 2, ///< the same for the ids that an edit session has touched
    };

    explicit RbkAlgorithmCreateIdTags(Mode mode = Mode::quantityIds) : mMode(mode) {}

    ErrorStatus init() override;
    ErrorStatus run() override;

    Mode mMode;

private:
    ErrorStatus runQuantityIds();
    ErrorStatus runFinishIds();
    ErrorStatus runFinishIdsUpdate();
};
