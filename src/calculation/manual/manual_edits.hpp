#pragma once

#include "model/results/room.hpp"

/// What the user adds by hand to the walls, floors or ceilings of a working result, during an edit session, and how
/// that is measured again in a later calculation.
///
/// Every new piece gets a quantity id at once. A surface, face or group that is added to must have its total, and its
/// room a working result; otherwise the result is `missingInput` and nothing changes. So it is, too, for an update
/// that would carry a surface or group into the room or face that holds it.
template <eSurfaceType kType>
class RbkManualEdits {
public:
    /// Each side of the object becomes a face of the room's surface for that object. What the calculation measures of
    /// it counts once: such a side is left out.
    static ErrorStatus addManualSelectedObjectForRoom(const VyrDbObjectId& objectId, VyrRbkRoomQuantityData& room);
    /// The picked faces of an object become one face of the surface; `nothingToDo` where the calculation measures them.
    static ErrorStatus addManualSelectedFaceForRoom(const VyrDbObjectId& objectId, const CsArray<VyrGeoFace3d>& faces,
                                                    VyrRbkSurfaceData& surface);
    /// Each side of the object becomes a member of the face's group for that object. A side that the calculation
    /// measures is left out, unless the group deducts.
    static ErrorStatus addManualSelectedObjectForFace(const VyrDbObjectId& objectId, VyrRbkFaceData& face);
    /// The picked faces of an object become one member of the group; `nothingToDo` where the calculation measures them
    /// and the group adds.
    static ErrorStatus addManualSelectedFaceForFace(const VyrDbObjectId& objectId, const CsArray<VyrGeoFace3d>& faces,
                                                    VyrRbkSubFaceGroupData& group);
    /// Appends a deduction whose area the user is going to type.
    static ErrorStatus addNumericalFace(VyrRbkFaceData& face);

    /// Carries the faces that the user added to a stored surface into a newly calculated room. A picked face that the
    /// calculation has come to measure becomes the measured face's predecessor instead, with its edits and additions.
    static ErrorStatus updateManualSelectedObjectForRoom(VyrRbkSurfaceData& stored, VyrRbkRoomQuantityData& room);
    /// Carries a group that the user added to a stored face into its successor.
    static ErrorStatus updateManualSelectedObjectForFace(VyrRbkSubFaceGroupData& stored, VyrRbkFaceData& face);
    /// A member that the user added to a face and that the calculation has come to measure itself becomes the measured
    /// face's predecessor instead. This waits until the measured faces have found their own predecessors, which come
    /// first.
    static void handOverMeasuredMembers(VyrRbkRoomQuantityData& room);
};

extern template class RbkManualEdits<eSurfaceType::side>;
extern template class RbkManualEdits<eSurfaceType::floor>;
extern template class RbkManualEdits<eSurfaceType::ceiling>;
