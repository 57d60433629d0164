#pragma once

#include "framework/drawing_utils.hpp"
#include "model/styles/selection_data.hpp"

class VyrDbSpace;
class VyrDbZone;

/// Describes spaces and zones for the lists in which the user picks them or gives them materials.
class RowDescriber {
public:
    using Row = VyrRbkSelectionData::VyrRbkObjectData;

    Row describe(const VyrDbObjectId& id, const VyrDbSpace& space);
    Row describe(const VyrDbObjectId& id, const VyrDbZone& zone);

private:
    Row rowOf(const VyrDbObjectId& id, const CString& number, const CString& name);

    CsDbUtils::TextsByDrawing mLevels;
    CsDbUtils::TextsByDrawing mReferences;
};
