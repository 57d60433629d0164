#pragma once

#include "framework/cells.hpp"
#include "framework/enums.hpp"

#include <cstdint>

struct VyrRbkSubFaceTree;

/// What the grids of the results exchange with the sub-face that a row shows.
class VyrRbkDataUIContextFace : public VyrCsDataUIContext {
public:
    using VyrCsDataUIContext::VyrCsDataUIContext;

    std::uint64_t mModificationBits = 0;    ///< after a save: all that the user has edited on the sub-face
    bool mModified = false;                 ///< after a save: the totals are out of date
    VyrRbkSubFaceTree* mTreeNode = nullptr; ///< the node that the row shows
    eLevelType mLevelType{};                ///< tells a sub-face's extended records where it stands
    bool mNameEditable = false;
};

/// What the grid of a calculation style exchanges with the style.
class VyrRbkDataUIContextCalc : public VyrCsDataUIContext {
public:
    using VyrCsDataUIContext::VyrCsDataUIContext;

    bool mModified = false; ///< after a save: the style has changed
    bool mReadOnly = false;
};
