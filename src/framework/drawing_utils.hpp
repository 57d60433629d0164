#pragma once

#include "family/base/object_id.hpp"
#include "family/base/units.hpp"
#include "framework/array.hpp"
#include "framework/enums.hpp"
#include "framework/renovation.hpp"
#include "host/geometry/primitives.hpp"
#include "system/status.hpp"

#include <map>

class KxDbEntity;
class VyrGeProfile;

namespace Tessor {
class Body;
struct Face;
} // namespace Tessor

/// Small jobs on drawings and their objects.
class CsDbUtils {
public:
    using TextsByDrawing = std::map<KxDbDatabase*, VyrRmCString>;

    CsDbUtils() = delete;

    /// The levels of the current project that a drawing spans; `nothingToDo` when there are none.
    static ErrorStatus getLevel(KxDbDatabase* database, CsArray<VyrRmCString>& names);
    /// The same, joined with "|".
    static ErrorStatus getLevel(KxDbDatabase* database, VyrRmCString& text);
    /// The levels of the object's drawing, asked for once for each drawing.
    static VyrRmCString getLevelToMap(const VyrDbObjectId& id, TextsByDrawing& cache);

    /// The file of a drawing; for a referenced one, as the reference gives it.
    static VyrRmCString getDrawingName(KxDbDatabase* database);
    /// The name of the object's drawing when that is a referenced one, asked for once for each drawing.
    static VyrRmCString getXRefToMap(const VyrDbObjectId& id, TextsByDrawing& cache);

    /// The factor from the unit to the drawing's length unit.
    static double getLinearScale(VyrUnit::BuiltinUnits unit, KxDbDatabase* database);
    /// The length unit that an area or volume unit is built on; any other unit itself.
    static VyrUnit::BuiltinUnits toLinearUnit(VyrUnit::BuiltinUnits unit);

    /// An id that was found in the reference's drawing, as the working drawing addresses it.
    static VyrDbObjectId copyVyrId(const VyrDbObjectId& id, const VyrDbObjectId& reference);

    /// The style of a family entity or the block of a block reference; else null.
    static KxDbObjectId getStyleId(const KxDbEntity* entity);
    /// From the object's own coordinates to its drawing's, or on to the working drawing's.
    static KxGeMatrix3d getEcsMat(const VyrDbObjectId& id, bool withXRef);
    /// In the object's own coordinates; for a space, a point inside it.
    static KxGePoint3d getLocation(const VyrDbObjectId& id);
    /// Moves the first of the rings with the largest signed area to the front.
    static void placeLargestRingFirst(VyrGeProfile& profile);

    static ErrorStatus createTmpBTRec(KxDbDatabase* database, KxDbObjectId& blockId);
    /// A copy without an anchor in the given block.
    static ErrorStatus createTmpEntityFor(KxDbObjectId entityId, KxDbObjectId blockId, KxDbObjectId& copyId);
    static ErrorStatus eraseObject(KxDbObjectId id);

    /// Unlocks a layer, or all for a null id; or locks again all that were unlocked since the last time.
    static ErrorStatus unlockLayers(bool unlock, KxDbObjectId layerId = {});

    /// The category that a style's filter drops.
    static NeRefMarker::Type droppedCategory(eRenovationFilter filter);
    /// Whether the object is of the category; never without the regional module.
    static bool filterObjectByRenovationAssignment(KxDbObjectId id, NeRefMarker::Type category);
    static void filterObjectsByRenovationAssignment(CsArray<VyrDbObjectId>& ids, NeRefMarker::Type category);
    static void filterObjectsByRenovationAssignment(KxDbObjectIdArray& ids, NeRefMarker::Type category);

    /// The template folder of the host's current profile, without a separator at its end.
    static VyrRmCString getPlaTemplatePath();

    // A text as its 16-bit units.
    static CsArray<std::int16_t> stringToInts(const CString& text);
    static CString intsToString(const CsArray<std::int16_t>& codes);

    // These draw into the model space of the working drawing.
    static void dbgDisplayProfile(const VyrGeProfile& profile, std::uint8_t colour, std::uint8_t holeColour);
    static void dbgDisplayFace(const Tessor::Face& face, std::uint8_t colour);
    static void dbgDisplayBody(const Tessor::Body& body, std::uint8_t colour);
};

/// Two switches that the user-interface module keeps here.
class CsDbDialogDebugData {
public:
    void setProfiler(bool on) { mProfiler = on; }
    [[nodiscard]] bool getProfiler() const { return mProfiler; }
    void setPrintf(bool on) { mPrintf = on; }
    [[nodiscard]] bool getPrintf() const { return mPrintf; }

private:
    bool mProfiler = false;
    bool mPrintf = false;
};

struct CsDbDebug {
    static CsDbDialogDebugData& data();
};
