/*
 * Answers questions about a body from its convex cells, and makes moved copies, cross sections and
 * lumps of it. The constructor turns a list of cells into a shared constant solid and works out
 * its box, which later serves as a quick bound. Faces are recovered from the cells on the first
 * request and kept in that solid, so copies of the body find them there. An empty body has no
 * solid at all, which is why the methods test for it before they look at cells.
 */
#include "modeller/body.hpp"

#include "modeller/cells/clipping.hpp"
#include "modeller/solid.hpp"

namespace Tessor {
namespace {

/// No coordinate is larger, so that products of several stay finite.
constexpr double kLargest = 1e30;

Face transformedFace(Face face, const Matrix3& matrix)
{
    // Has to come before the loops are moved, since it needs a corner that still fits the old
    // plane.
    face.plane = transformedPlane(face.plane, face.loops[0][0], matrix);
    for (Loop& loop : face.loops) {
        for (Point3d& point : loop)
            point = matrix * point;
        // Mirroring reverses the sense in which a loop runs, so it is turned round to stay
        // counter-clockwise seen from outside.
        if (matrix.determinant() < 0)
            turnAround(loop);
    }
    return face;
}

std::shared_ptr<const CurvedSurface> transformedSurface(CurvedSurface surface, const Matrix3& matrix)
{
    for (Point3d& point : surface.polyline)
        point = matrix * point;
    surface.along = matrix * surface.along;
    return std::make_shared<const CurvedSurface>(std::move(surface));
}

/// The sides with which the part of the cells behind the plane lies against it.
std::vector<Loop> sidesAgainst(const Cells& cells, const Plane& plane)
{
    std::vector<Loop> loops;
    for (const SharedCell& cell : cells) {
        const SharedCell part = clip(cell, {plane});
        if (!part)
            continue;
        // Only a side that faces the same way as the plane and lies within gEpsAbs of it belongs
        // to the cut; the other sides of the part are its flanks and its far end.
        for (const Cell::Side& side : part->sides())
            if (Loop loop = part->loopOf(side);
                side.plane.normal.dot(plane.normal) > 0 && Reach(loop, plane).isWithin(gEpsAbs))
                loops.push_back(std::move(loop));
    }
    return loops;
}

} // namespace

void requireFinite(const Point3d& point)
{
    // Negated on purpose: any comparison with NaN is false, so this refuses NaN along with
    // infinity and values that are too large.
    if (!(point.asVector().length() < kLargest))
        throw Failure("a coordinate is not finite");
}

void requireFinite(const Loop& loop)
{
    for (const Point3d& point : loop)
        requireFinite(point);
}

void requireFinite(const Plane& plane)
{
    // The nearest point is -d times the normal, so a bad number in either shows up in it. A zero
    // normal with a finite d would give the origin and pass, hence the second test.
    requireFinite(plane.pointNearestOrigin());
    if (plane.normal == Vector3d{})
        throw Failure("a plane has no normal");
}

Body::Body(Solid solid)
{
    // Without cells mSolid stays null, which is what isEmpty() tests; a solid that exists
    // therefore has at least one cell.
    if (solid.cells.empty())
        return;
    for (const SharedCell& cell : solid.cells)
        solid.extents.add(cell->extents());
    mSolid = std::make_shared<const Solid>(std::move(solid));
}

bool Body::isValid() const
{
    if (isEmpty())
        return true;
    // A failure is remembered with the tolerance it happened under, so recovery is tried again
    // only once gEpsAbs has changed.
    if (!mSolid->faces && mSolid->failedTolerance != gEpsAbs) {
        mSolid->faces = recoverFaces(mSolid->cells, mSolid->curvedSurfaces);
        if (!mSolid->faces)
            mSolid->failedTolerance = gEpsAbs;
    }
    return mSolid->faces.has_value();
}

const std::vector<Face>& Body::faces() const
{
    static const std::vector<Face> kNoFaces;
    if (!isValid())
        throw Failure("the faces of a body do not close");
    return isEmpty() ? kNoFaces : *mSolid->faces;
}

int Body::surfaceCount() const
{
    // Surfaces are numbered from 0, so a highest number of 5 means 6 surfaces.
    return isEmpty() ? 0 : std::ranges::max_element(faces(), {}, &Face::surface)->surface + 1;
}

Interval3d Body::interval() const
{
    return isEmpty() ? Interval3d{} : mSolid->extents;
}

double Body::volume() const
{
    // Needs no faces, so it also answers for a body that is not valid.
    double sum = 0;
    if (!isEmpty())
        for (const SharedCell& cell : mSolid->cells)
            sum += cell->volume();
    return sum;
}

Body Body::transformed(const Matrix3& matrix) const
{
    if (isEmpty() || matrix == Matrix3{})
        return *this;
    // An affine map keeps the body inside the image of its box, so checking the corners of the box
    // covers every point.
    for (const Point3d& corner : mSolid->extents.corners())
        requireFinite(matrix * corner);
    // Refuses a determinant of zero, and also one that is subnormal, infinite or NaN.
    if (!std::isnormal(matrix.determinant()))
        throw Failure("a matrix flattens a body");

    Solid image;
    image.cells.reserve(mSolid->cells.size());
    for (const SharedCell& cell : mSolid->cells)
        image.cells.push_back(share(cell->transformed(matrix)));
    for (const auto& surface : mSolid->curvedSurfaces)
        image.curvedSurfaces.push_back(transformedSurface(*surface, matrix));
    // Faces that are already known are carried over, which saves recovering them from the moved
    // cells.
    if (mSolid->faces) {
        image.faces.emplace().reserve(mSolid->faces->size());
        for (const Face& face : *mSolid->faces)
            image.faces->push_back(transformedFace(face, matrix));
    }
    return Body(std::move(image));
}

std::vector<Loop> Body::crossSection(const Plane& plane) const
{
    requireFinite(plane);
    if (isEmpty())
        return {};
    // The reversed plane keeps what lies in front, and its loops run clockwise about the plane's
    // normal until they are turned. For a box from z = 0 to 1 and an upward plane at z = 1 nothing
    // lies in front, so the sides just behind are taken instead.
    std::vector<Loop> loops = sidesAgainst(mSolid->cells, plane.reversed());
    for (Loop& loop : loops)
        turnAround(loop);
    return loops.empty() ? sidesAgainst(mSolid->cells, plane) : loops;
}

std::vector<Body> Body::decomposeIntoLumps() const
{
    std::vector<Body> lumps;
    for (Cells left = isEmpty() ? Cells{} : mSolid->cells; !left.empty();) {
        Cells lump{left.front()};
        left.erase(left.begin());
        // The lump grows while it is walked, so cells that join bring in their own neighbours: in
        // a chain A, B, C, cell A takes in B, and B then takes in C. An index survives that
        // growth, where an iterator might not.
        for (std::size_t i = 0; i < lump.size(); ++i)
            std::erase_if(left, [&](const SharedCell& cell) {
                const bool isJoined = shareASide(*lump[i], *cell);
                if (isJoined)
                    lump.push_back(cell);
                return isJoined;
            });
        // A body in one piece is returned as it is and so keeps the faces it already knows.
        const bool isAll = lump.size() == mSolid->cells.size();
        lumps.push_back(isAll ? *this : Body(Solid{std::move(lump), mSolid->curvedSurfaces}));
    }
    return lumps;
}

Point3d Body::closestPointOnBody(const Point3d& point) const
{
    if (isEmpty())
        throw Failure("an empty body has no closest point");
    // Any vertex will do as a start; it gives a finite distance that the boxes can be tested
    // against.
    Point3d closest = mSolid->cells[0]->vertices()[0];
    for (const SharedCell& cell : mSolid->cells) {
        // A cell whose box is farther away than the best point so far cannot hold a closer one.
        if (!cell->extents().overlaps({point, point}, closest.distanceTo(point)))
            continue;
        if (const Point3d onCell = cell->closestPointTo(point); onCell.distanceTo(point) < closest.distanceTo(point))
            closest = onCell;
    }
    return closest;
}

} // namespace Tessor
