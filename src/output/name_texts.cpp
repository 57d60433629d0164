/*
 * Derives the short texts that go with names in a report: a surface's description prefix, and
 * suffixes telling the level and drawing of a room or zone.
 */
#include "output/output_manager.hpp"

#include "framework/drawing_utils.hpp"
#include "host/runtime/application.hpp"
#include "system/files.hpp"

namespace {

CString suffixFor(const CString& level, const CString& drawing)
{
    // A drawing is named only when it is not the working one; with an empty level too, the suffix
    // is empty.
    const bool isElsewhere = drawing != CsDbUtils::getDrawingName(workingDatabase());
    CString suffix;
    for (const CString& part : {level, isElsewhere ? fileNameOf(drawing) : CString()})
        if (!part.empty())
            suffix += " | " + part;
    return suffix;
}

} // namespace

CString VyrOutRoomOutputManager::getDescriptionPrefix(const VyrRbkSubFaceData& subFace)
{
    // "Wall:3_a" gives "Wall"; a name with neither mark is kept whole.
    return subFace.mName.substr(0, subFace.mName.find_first_of(":_"));
}

CString VyrOutRoomOutputManager::getRoomNameSuffix(const Location& location)
{
    return suffixFor(location.mLevel, location.mDrawing);
}

CString VyrOutRoomOutputManager::getGroupNameSuffix(const Location& location)
{
    return suffixFor(location.mZoneLevel, location.mZoneDrawing);
}
