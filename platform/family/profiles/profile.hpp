#pragma once

#include "family/profiles/ring.hpp"
#include "modeller/body.hpp"

#include <optional>

/// An area of the plane, bounded by rings of lines and arcs: the points that its closed rings wind around.
///
/// The booleans give nothing when no area is left, so profiles that only touch do not intersect. In what they give,
/// each outer ring is positive and followed by its holes, the largest first. Arcs and attributes survive on the edges
/// that survive; where the operands share an edge it is the first one's. Open rings bound nothing and are left out.
/// They throw `Tessor::Failure` for numbers that are not finite.
class VyrGeProfile {
public:
    enum class Containment { inside = 0, outside = 1, onEdge = 2 };

    VyrGeProfile() = default;
    explicit VyrGeProfile(VyrGeRing ring) { appendRing(std::move(ring)); }

    const KxArray<VyrGeRing>& rings() const { return mRings; }
    KxArray<VyrGeRing>& rings() { return mRings; }
    bool isEmpty() const { return mRings.empty(); }
    void appendRing(VyrGeRing ring) { mRings.push_back(std::move(ring)); }
    void appendRings(VyrGeProfile other) { mRings.appendAll(std::move(other.mRings)); }
    VyrGeRing removeRingAt(std::size_t index);
    void removeAllRings() { mRings.clear(); }
    /// Moves a ring to another position; the others keep their order.
    void placeRingAt(std::size_t index, std::size_t position);

    /// The sum of the rings' signed areas.
    double area() const;
    double length() const;
    Box2 getExtents() const;
    /// The centre of gravity where that lies inside, else another point well inside.
    KxGePoint2d centroid() const;
    Containment pointContainment(KxGePoint2d point, const KxGeTol& tolerance = KxGeContext::gTol) const;
    /// To the nearest edge, from inside as from outside; infinite when there is none.
    double closestDistance(KxGePoint2d point) const;

    [[nodiscard]] std::optional<VyrGeProfile> unite(const VyrGeProfile& other,
                                                    const KxGeTol& tolerance = KxGeContext::gTol) const;
    [[nodiscard]] std::optional<VyrGeProfile> subtract(const VyrGeProfile& other,
                                                       const KxGeTol& tolerance = KxGeContext::gTol) const;
    [[nodiscard]] std::optional<VyrGeProfile> intersect(const VyrGeProfile& other,
                                                        const KxGeTol& tolerance = KxGeContext::gTol) const;
    /// The part to the right of the endless line through the two points: the lower part when it runs along +x.
    /// Open rings are cut too.
    [[nodiscard]] std::optional<VyrGeProfile> splitByLine(KxGePoint2d from, KxGePoint2d to) const;

    /// Puts each outer ring before its holes, the largest first.
    void orderRings();
    /// Turns the rings so that outer ones are positive and holes negative, going by how they nest, and orders them.
    void normalizeRings();
    /// The same, and then tidies the rings as a boolean would: what bounds no area goes, and segments that continue
    /// one another under the same attribute are joined.
    void normalize();
    /// Drops the holes, and whatever lies in them.
    void regularize();

    void transformBy(const KxGeMatrix2d& matrix);
    /// Carries the profile from the XY plane through the matrix and projects it back.
    void transformBy(const KxGeMatrix3d& matrix);
    void translateBy(KxGeVector2d offset) { transformBy(KxGeMatrix2d::translation(offset)); }

    /// Sweeps the profile from the XY plane along the vector. An arc becomes `facetCount` faces of one surface.
    /// Throws `Tessor::Failure` when a ring is open or crosses itself.
    Tessor::Body extrude(const KxGeVector3d& along) const;

    /// The same rings in the same order, within the host's tolerance.
    bool operator==(const VyrGeProfile& other) const;

private:
    KxArray<VyrGeRing> mRings;
};
