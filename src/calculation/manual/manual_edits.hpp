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
    /// a side counts once: the face takes the rest of it, and a side that it measures whole is left out.
    static ErrorStatus addManualSelectedObjectForRoom(const VyrDbObjectId& objectId, VyrRbkRoomQuantityData& room);
    /// The picked faces of an object, less what the calculation measures of them, become one face of the surface;
    /// `nothingToDo` where it measures them whole.
    static ErrorStatus addManualSelectedFaceForRoom(const VyrDbObjectId& objectId, const CsArray<VyrGeoFace3d>& faces,
                                                    VyrRbkSurfaceData& surface);
    /// Each side of the object becomes a member of the face's group for that object. Unless the group deducts, what the
    /// calculation measures of a side is left out, and so is a side that it measures whole.
    static ErrorStatus addManualSelectedObjectForFace(const VyrDbObjectId& objectId, VyrRbkFaceData& face);
    /// The picked faces of an object become one member of the group. Where the group adds, what the calculation
    /// measures of them is left out, and the result is `nothingToDo` where it measures them whole.
    static ErrorStatus addManualSelectedFaceForFace(const VyrDbObjectId& objectId, const CsArray<VyrGeoFace3d>& faces,
                                                    VyrRbkSubFaceGroupData& group);
    /// Appends a deduction whose area the user is going to type.
    static ErrorStatus addNumericalFace(VyrRbkFaceData& face);

    /// Carries the faces that the user added to a stored surface into a newly calculated room. A picked face keeps what
    /// the calculation does not measure of it; one that the calculation has come to measure whole becomes the measured
    /// face's predecessor instead, with its edits and additions.
    static ErrorStatus updateManualSelectedObjectForRoom(VyrRbkSurfaceData& stored, VyrRbkRoomQuantityData& room);
    /// Carries a group that the user added to a stored face into its successor.
    static ErrorStatus updateManualSelectedObjectForFace(VyrRbkSubFaceGroupData& stored, VyrRbkFaceData& face);
    /// A member that the user added to a face keeps what the calculation does not measure of it; one that counts and
    /// that the calculation has come to measure whole becomes the measured face's predecessor instead. This waits until
    /// the measured faces have found their own predecessors, which come first.
    static void handOverMeasuredMembers(VyrRbkRoomQuantityData& room);
};

extern template class RbkManualEdits<eSurfaceType::side>;
extern template class RbkManualEdits<eSurfaceType::floor>;
extern template class RbkManualEdits<eSurfaceType::ceiling>;
