/*
 * Builds, measures, cuts and maps convex cells. Sides share vertices by number through one list of
 * corners: a side's corners are appended first, then endSide claims all those added since the
 * previous side. A cut copies the vertices that survive, trims each side in turn and closes the
 * opening with a cap. Volume and closest point rely on corners running counter-clockwise seen from
 * outside, so whatever makes or mirrors a side must keep that order.
 */
#include "modeller/cells/cell.hpp"

#include <tuple>

namespace Tessor {
namespace {

/// Grows with the vector's angle, from -2 to 2, at a fraction of its cost.
double pseudoAngle(double x, double y)
{
    const double size = std::abs(x) + std::abs(y);
    // (1, 0) gives 0, (1, 1) gives 0.5, (0, 1) gives 1 and (0, -1) gives -1. The jump between 2
    // and -2 is at (-1, 0). A zero vector would divide by zero.
    return size > 0 ? std::copysign(1 - x / size, y) : 0;
}

Point3d closestOnPolygon(const Loop& polygon, const Plane& plane, const Point3d& point)
{
    Point3d closest = polygon[0];
    bool isOverIt = true;
    for (std::size_t i = 0, before = polygon.size() - 1; i < polygon.size(); before = i++) {
        const Point3d &a = polygon[before], &b = polygon[i];
        // Holds while the point is on the inner side of every edge so far, which needs a
        // counter-clockwise polygon. If it holds to the end, the projection falls inside the
        // polygon and beats any point on the edges.
        isOverIt = isOverIt && (b - a).cross(point - a).dot(plane.normal) >= 0;
        if (const Point3d onEdge = closestOnSegment(a, b, point); onEdge.distanceTo(point) < closest.distanceTo(point))
            closest = onEdge;
    }
    return isOverIt ? plane.project(point) : closest;
}

} // namespace

Plane transformedPlane(const Plane& plane, const Point3d& near, const Matrix3& matrix)
{
    // The point is given in coordinates from before the mapping. Normals do not map as points do:
    // doubling x turns a normal along (1, 1) to one along (1, 2).
    return {matrix * plane.project(near), matrix.transformNormal(plane.normal)};
}

Cell Cell::prism(const Loop& base, const Plane& plane, const Vector3d& along)
{
    const auto count = static_cast<std::uint32_t>(base.size());
    Cell cell;
    cell.mVertices.reserve(2 * base.size());
    // Each base point takes four corners in the walls and one in either end.
    cell.mCorners.reserve(6 * base.size());
    cell.mSides.reserve(base.size() + 2);
    for (const Point3d& point : base)
        cell.addVertex(point);
    for (const Point3d& point : base)
        cell.addVertex(point + along);

    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t next = (i + 1) % count;
        // The top vertices are numbered after the base ones. With four base points the last wall
        // is 3, 0, 4, 7.
        cell.mCorners.insert(cell.mCorners.end(), {i, next, count + next, count + i});
        cell.endSide({base[i], (base[next] - base[i]).cross(along)});
    }
    // The bottom is seen from below, so it runs backwards: 0, 3, 2, 1 for four points.
    for (std::uint32_t i = 0; i < count; ++i)
        cell.mCorners.push_back((count - i) % count);
    cell.endSide(plane.reversed());
    for (std::uint32_t i = 0; i < count; ++i)
        cell.mCorners.push_back(count + i);
    cell.endSide({base[0] + along, plane.normal});
    return cell;
}

Cell Cell::box(const Interval3d& extents)
{
    const auto corners = extents.corners();
    // Corners 3 and 2 are swapped to go round the bottom; in plain order the loop would cross
    // itself.
    return prism({corners[0], corners[1], corners[3], corners[2]}, {extents.min, kZAxis}, corners[4] - corners[0]);
}

std::span<const std::uint32_t> Cell::cornersOf(const Side& side) const
{
    // The view is into the corner list, so it must not be used after corners are added to that
    // cell.
    return std::span(mCorners).subspan(side.begin, side.end - side.begin);
}

Loop Cell::loopOf(const Side& side) const
{
    Loop loop;
    loop.reserve(side.end - side.begin);
    for (const std::uint32_t corner : cornersOf(side))
        loop.push_back(mVertices[corner]);
    return loop;
}

Point3d Cell::innerPoint() const
{
    // The mean of the vertices lies inside because the cell is convex. Summing offsets from one
    // vertex keeps precision far from the origin.
    Vector3d sum;
    for (const Point3d& vertex : mVertices)
        sum = sum + (vertex - mVertices[0]);
    return mVertices[0] + sum / static_cast<double>(mVertices.size());
}

double Cell::volume() const
{
    double sum = 0;
    for (const Side& side : mSides) {
        const auto corners = cornersOf(side);
        const Point3d& first = mVertices[corners[0]];
        // Each triangle of a side's fan spans a tetrahedron with the first vertex, and the triple
        // product is six times its volume. In a unit cube the three sides away from that vertex
        // add 2 each, and 6 / 6 = 1.
        for (std::size_t i = 2; i < corners.size(); ++i)
            sum += (mVertices[corners[i - 1]] - first).cross(mVertices[corners[i]] - first).dot(first - mVertices[0]);
    }
    return sum / 6;
}

Point3d Cell::closestPointTo(const Point3d& point) const
{
    Point3d closest = point;
    double least = kInfinity;
    for (const Side& side : mSides) {
        // The closest point lies on a side that the point is in front of. A point in front of none
        // is inside and is returned as it is.
        if (side.plane.signedDistanceTo(point) <= 0)
            continue;
        const Point3d onSide = closestOnPolygon(loopOf(side), side.plane, point);
        if (onSide.distanceTo(point) < least) {
            least = onSide.distanceTo(point);
            closest = onSide;
        }
    }
    return closest;
}

Cell Cell::behind(const Plane& plane) const
{
    struct Fate {
        double distance;
        // The vertex's number in the new part; means nothing if the distance is positive.
        std::uint32_t number;
    };
    Cell part;
    part.mVertices.reserve(mVertices.size() + 2);
    part.mCorners.reserve(mCorners.size() + 6);
    part.mSides.reserve(mSides.size() + 1);
    std::vector<std::uint32_t> rim;
    rim.reserve(mSides.size());

    std::vector<Fate> fates;
    fates.reserve(mVertices.size());
    for (const Point3d& vertex : mVertices) {
        const double exact = plane.signedDistanceTo(vertex);
        // Snapping to zero keeps a cut that passes almost through a vertex from placing another
        // right beside it.
        const double distance = std::abs(exact) <= kFineShare * gEpsAbs ? 0 : exact;
        fates.push_back({distance, distance <= 0 ? part.addVertex(vertex) : 0});
        if (distance == 0)
            rim.push_back(fates.back().number);
    }

    // Both sides at an edge, and the cell's other part, must get the very same point.
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> piercings;
    piercings.reserve(mSides.size());
    const auto pierce = [&](std::uint32_t a, std::uint32_t b) {
        for (const auto& [from, to, number] : piercings)
            if (from == a && to == b)
                return number;
        // Distances of 3 and -1 give 0.75. The reversed plane negates both and gives 0.75 again,
        // so the two parts agree.
        const double share = fates[a].distance / (fates[a].distance - fates[b].distance);
        rim.push_back(part.addVertex(mVertices[a] + (mVertices[b] - mVertices[a]) * share));
        piercings.emplace_back(a, b, rim.back());
        return rim.back();
    };

    for (const Side& side : mSides) {
        const auto corners = cornersOf(side);
        // A side lying in the plane is dropped too, as the cap takes its place.
        if (std::ranges::none_of(corners, [&](std::uint32_t corner) { return fates[corner].distance < 0; }))
            continue;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::uint32_t at = corners[i], next = corners[i + 1 < corners.size() ? i + 1 : 0];
            if (fates[at].distance <= 0)
                part.mCorners.push_back(fates[at].number);
            // Two sides walk the edge in opposite directions; ordering its ends lets the second
            // find the first's piercing.
            if (fates[at].distance * fates[next].distance < 0)
                part.mCorners.push_back(pierce(std::min(at, next), std::max(at, next)));
        }
        part.endSide(side.plane);
    }
    part.addCap(std::move(rim), plane);
    return part;
}

Cell Cell::transformed(const Matrix3& matrix) const
{
    Cell image;
    image.mVertices.reserve(mVertices.size());
    for (const Point3d& vertex : mVertices)
        image.addVertex(matrix * vertex);
    image.mCorners = mCorners;
    image.mSides = mSides;
    const bool mirrors = matrix.determinant() < 0;
    for (Side& side : image.mSides) {
        // Takes the corner from this cell, not the image, because transformedPlane does the
        // mapping itself.
        side.plane = transformedPlane(side.plane, mVertices[mCorners[side.begin]], matrix);
        // A mirror image turns counter-clockwise into clockwise, so the corners are reversed.
        if (mirrors)
            turnAround(std::span(image.mCorners).subspan(side.begin, side.end - side.begin));
    }
    return image;
}

std::uint32_t Cell::addVertex(const Point3d& point)
{
    mVertices.push_back(point);
    mExtents.add(point);
    return static_cast<std::uint32_t>(mVertices.size() - 1);
}

void Cell::endSide(const Plane& plane)
{
    // Starting where the last side ended makes the sides cover the corner list without gaps.
    mSides.push_back({plane, mSides.empty() ? 0 : mSides.back().end, static_cast<std::uint32_t>(mCorners.size())});
}

void Cell::addCap(std::vector<std::uint32_t> rim, const Plane& plane)
{
    if (rim.size() < 3)
        throw Failure("a cut through a cell has no area");
    const std::uint32_t first = rim[0];
    Vector3d toCentre;
    for (const std::uint32_t vertex : rim)
        toCentre = toCentre + (mVertices[vertex] - mVertices[first]) / static_cast<double>(rim.size());

    // Square to the line from the first vertex to the centre, and a quarter turn counter-clockwise
    // from it about the normal, so that rising angles run the way a side must.
    const Vector3d across = plane.normal.cross(toCentre);
    std::ranges::sort(rim, {}, [&](std::uint32_t vertex) {
        const Vector3d spoke = mVertices[vertex] - mVertices[first] - toCentre;
        return pseudoAngle(spoke.dot(toCentre), spoke.dot(across));
    });
    // The first vertex lies opposite the direction that angles are measured from, where they jump
    // from 2 to -2, so rounding may sort it to either end. Rotating puts it in front regardless.
    std::ranges::rotate_copy(rim, std::ranges::find(rim, first), std::back_inserter(mCorners));
    endSide(plane);
}

} // namespace Tessor
