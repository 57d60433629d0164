/*
 * Works out where a quantity tag, its leader and its finish tags go for a piece of a room. An id
 * of a piece is resolved to a position in the piece's parallel lists, and from there to a TagSpot:
 * an object, a world point and a normal. The offset functions turn that normal into vectors that
 * push a tag off the face, and leaderVertices joins the spot to the edge of the tag's box. All
 * sizes come from TagSizes, which converts metres into drawing units whenever one is built.
 */
#include "tags/placement.hpp"

#include "calculation/current_calculation.hpp"
#include "family/base/entity.hpp"
#include "framework/drawing_utils.hpp"
#include "host/annotation/text.hpp"
#include "model/results/sub_face.hpp"

namespace {

// In metres.
constexpr double kHalfHeight = 0.15;
constexpr double kMargin = 0.2;

/// Keeps the finish tags of a face that lies along an axis on one side, whatever noise its normal carries.
constexpr double kAngleSlack = 1e-6;

/// Where the finish tags stack beside their quantity tag, by the quarter into which the face runs.
enum class Side { above, left, below, right };

Side stackingSide(const KxGeVector3d& normal)
{
    // A horizontal face has no direction in plan from which an angle could be taken.
    if (areParallel(normal, kZAxis))
        return Side::above;
    const double angle = normal.xy().perpVector().angle() + kAngleSlack;
    // A quarter turn less 1e-9 divides to just over 1 once the slack is added, so it gives left
    // and not above. The modulo brings a full turn, quotient 4, back to above. The cast relies on
    // the order of the enumerators.
    return static_cast<Side>(static_cast<int>(angle / (kPi / 2)) % 4);
}

bool isFamilyEntity(const VyrDbObjectId& object)
{
    return object.isKindOf(VyrDbEntity::desc());
}

/// Which of the faces and members of a merged piece belong to an id; the first, when the lists do not say.
std::size_t positionOf(const VyrRbkSubFaceData& subFace, QuantityId id)
{
    // An id at position 2 of a piece with two touching faces gives 0, because that list does not
    // reach so far. An empty list sets no limit, so callers must still check for one before they
    // index.
    const std::size_t position = subFace.mQuantityIds.indexOf(id).value_or(0);
    const auto reaches = [&](const auto& list) { return list.empty() || position < list.size(); };
    return reaches(subFace.mTouchingFaces) && reaches(subFace.mMemberIds) ? position : 0;
}

/// Null when there is no face at the position, or one that is only a path.
const VyrGeoFace3d* closedFaceAt(const VyrRbkSubFaceData& subFace, std::size_t position)
{
    if (position >= subFace.mTouchingFaces.size())
        return nullptr;
    const VyrGeoFace3d& face = subFace.mTouchingFaces[position];
    return !face.mProfile.isEmpty() && face.mProfile.rings().front().isClosed() ? &face : nullptr;
}

KxGePoint3d middleOf(const VyrGeoFace3d& face)
{
    // The centroid is in the plane's own 2D coordinates; the plane lifts it into space, and the
    // matrix then takes it to the world.
    return face.mMatrix * face.mPlane.pointAt(face.mProfile.centroid());
}

} // namespace

// The struct declares metre first, so it is set before the other two multiply by it. That order of
// declaration must stay.
TagSizes::TagSizes() : metre(inDrawingUnits(1)), halfHeight(kHalfHeight * metre), margin(kMargin * metre) {}

double TagSizes::halfWidthOf(const VyrRmCString& label, KxDbObjectId textStyle) const
{
    const auto corners = KxDbMText({.text = label, .textStyleId = textStyle}).boundingPoints();
    // In a drawing in metres, a label measured 4 wide gives (4 * 0.15 + 0.2) / 2 = 0.4. Without
    // measured corners the box becomes a square.
    return corners.size() > 1 ? ((corners[1].x - corners[0].x) * halfHeight + margin) / 2 : halfHeight;
}

KxGePoint3d TagSpot::objectPoint(const KxGeVector3d& offset) const
{
    return objectToWorld(object).inverse() * (point + offset);
}

KxGeMatrix3d objectToWorld(const VyrDbObjectId& object)
{
    return isFamilyEntity(object) ? CsDbUtils::getEcsMat(object, true) : KxGeMatrix3d{};
}

KxGePoint3d worldLocationOf(const VyrDbObjectId& object)
{
    // Applies the object's matrix whatever its class, whereas objectToWorld gives the identity for
    // objects outside the family.
    return CsDbUtils::getEcsMat(object, true) * CsDbUtils::getLocation(object);
}

TagSpot spotOf(const VyrDbObjectId& object)
{
    return {object, isFamilyEntity(object) ? objectToWorld(object).origin : worldLocationOf(object)};
}

TagSpot spotOf(const VyrRbkSubFaceData& subFace, QuantityId id, const VyrDbObjectId& baseObject)
{
    const std::size_t position = positionOf(subFace, id);
    const auto& members = subFace.mMemberIds;
    VyrDbObjectId object = baseObject.isNull() ? taggedObjectOf(subFace) : baseObject;
    // Lists of equal length pair each id with its own member, which then wins even over a base
    // object.
    if (!members.empty() && members.size() == subFace.mQuantityIds.size())
        object = members[position];

    const VyrGeoFace3d* face = closedFaceAt(subFace, position);
    if (!face)
        return spotOf(object);
    return {object, middleOf(*face), face->mMatrix.transformNormal(face->mPlane.normal())};
}

KxGePoint3d leaderStartOf(const VyrRbkSubFaceData& subFace, QuantityId id)
{
    const std::size_t position = positionOf(subFace, id);
    if (const VyrGeoFace3d* face = closedFaceAt(subFace, position))
        return middleOf(*face);
    return worldLocationOf(subFace.mMemberIds.empty() ? taggedObjectOf(subFace) : subFace.mMemberIds[position]);
}

// The reference points into the piece, so it is valid no longer than the piece is.
const VyrDbObjectId& taggedObjectOf(const VyrRbkSubFaceData& subFace)
{
    return subFace.mObjectId.isNull() ? subFace.mRoomId : subFace.mObjectId;
}

KxGePoint3dArray leaderVertices(const TagSpot& spot, const KxGePoint3d& centre, double halfWidth)
{
    const TagSizes sizes;
    const KxGePoint2d start = spot.point.xy();
    KxGePoint2d end = start + KxGeVector2d{0, sizes.margin};
    if (!areParallel(spot.normal, kZAxis)) {
        const KxGeVector2d outward = start - centre.xy();
        // Measures the distance in half boxes. With half sizes 0.4 and 0.15, a start at (0.8,
        // 0.15) from the centre gives max(2, 1) = 2, so the leader ends at (0.4, 0.075), on the
        // box's edge. Below 1 the start lies inside the box, and a stub of one margin is drawn
        // instead.
        const double halfBoxes = std::max(std::abs(outward.x) / halfWidth, std::abs(outward.y) / sizes.halfHeight);
        end = halfBoxes >= 1 ? centre.xy() + outward / halfBoxes : start - spot.normal.xy() * sizes.margin;
    }
    return {atHeight(start, centre.z), atHeight(end, centre.z)};
}

KxGeVector3d VyrDbRbkIDtagManager::getQuantityIdOffsetVector(double halfWidth, const KxGeVector3d& normal)
{
    const TagSizes sizes;
    if (areParallel(normal, kZAxis))
        return kYAxis * (sizes.halfHeight + sizes.margin);
    const KxGeVector2d inPlan = normal.xy().normalized();
    // How far the box reaches along the normal: half its width for a face that looks along X, half
    // its height for one along Y, and a mix of both between.
    const double depth = halfWidth * std::abs(inPlan.x) + sizes.halfHeight * std::abs(inPlan.y);
    return -normal * (depth + sizes.margin);
}

KxGeVector3d VyrDbRbkIDtagManager::getMaterialIdOffsetVector(KxDbObjectId quantityTag, double quantityHalfWidth,
                                                             double finishHalfWidth, const KxGeVector3d& normal,
                                                             std::int32_t materialIndex)
{
    // Finish tags are drawn at half scale, so the full height of one equals half the height of a
    // quantity tag.
    const double rowHeight = TagSizes().halfHeight;
    const double rows = materialIndex * rowHeight;
    const double own = finishHalfWidth / 2;

    // Without a quantity tag the stack moves into the box that it would have had.
    const KxGeVector3d base = quantityTag ? KxGeVector3d{} : getQuantityIdOffsetVector(quantityHalfWidth, normal);
    const double shift = quantityTag ? 0 : 2 * quantityHalfWidth;
    const double lift = quantityTag ? 0 : 2 * rowHeight;

    // With half widths of 0.4, row height 0.15 and index 1, the centre is (0.2, 0.225): flush
    // right, directly on top of the quantity tag. To the left it is (-0.6, 0.075), flush with the
    // top, and later rows go down.
    const KxGeVector3d above{quantityHalfWidth - own, rows + rowHeight / 2 - lift, 0};
    const KxGeVector3d left{shift - quantityHalfWidth - own, rowHeight + rowHeight / 2 - rows, 0};
    const Side side = stackingSide(normal);
    const KxGeVector3d offset = side == Side::above || side == Side::below ? above : left;
    // Below and right are the mirror images of above and left through the base.
    return side == Side::above || side == Side::left ? base + offset : base - offset;
}
