/*
 * Turns the points, bulges and sizes of a drawing file into checked geometry: rings, profiles,
 * centre lines, planar polygons and solids. Rings and polygons go through one common check, which
 * splits arcs into short lines and looks for repeated points, crossings and missing area. That
 * check works in two dimensions, so a polygon in space is first laid into its own plane. Solids
 * are built from polygons, a size or an outline, and carry the matrix that places them in the
 * drawing.
 */
#include "app/drawing/reader/shapes.hpp"

#include "family/elements/plan_geometry.hpp"

namespace app {
namespace {

// Limits the points of a ring and also the lines its arcs are split into, which bounds the work of
// comparing them with one another.
constexpr std::size_t kMostCorners = 10'000;

KxGeCurve2d checkedEdge(const KxGeCurve2d& drawn, const Context& context)
{
    // An arc that is as good as straight becomes a line without bulge, so later steps need not
    // deal with an enormous radius.
    if (VyrGeSegment(drawn).isFlatArc())
        return {drawn.start, drawn.end};
    // The longest arc allowed is a full circle of the farthest radius. The comparison is negated
    // so that a length that is not a number is refused as well.
    if (!(drawn.length() <= 2 * kPi * context.farthest()))
        context.refuse("an arc reaches beyond 10,000 km");
    return drawn;
}

bool meet(const KxGeCurve2d& a, const KxGeCurve2d& b)
{
    // True when the ends of `other` lie strictly on opposite sides of the line through `line`. For
    // a line from (0,0) to (2,0) and another from (1,-1) to (1,1) the cross products are -2 and 2,
    // and their product is negative. An end exactly on the line gives 0 and is left to `touches`.
    const auto parts = [](const KxGeCurve2d& line, const KxGeCurve2d& other) {
        const Vector2 along = line.end - line.start;
        return along.cross(other.start - line.start) * along.cross(other.end - line.start) < 0;
    };
    const auto touches = [](const KxGeCurve2d& line, const KxGeCurve2d& other) {
        return areEqual(closestOnSegment(line.start, line.end, other.start), other.start) ||
               areEqual(closestOnSegment(line.start, line.end, other.end), other.end);
    };
    // Pieces of one straight line part each other by rounding alone, hence the boxes.
    return a.extents().overlaps(b.extents(), KxGeContext::gTol.point) &&
           ((parts(a, b) && parts(b, a)) || touches(a, b) || touches(b, a));
}

/// Whether a closed chain of lines crosses or touches itself. Neighbours are not compared: where one folds back on
/// the other, it ends on it, and so does the line beyond it.
bool meetsItself(const KxArray<KxGeCurve2d>& lines)
{
    const auto left = [&](std::size_t i) { return std::min(lines[i].start.x, lines[i].end.x); };
    KxArray<std::size_t> order;
    for (std::size_t i = 0; i < lines.size(); ++i)
        order.push_back(i);
    // Sorted by their left ends, the lines can be swept: each is compared only with those that
    // begin before it ends, and the first one beyond that ends the inner loop.
    std::ranges::sort(order, {}, left);

    for (auto one = order.begin(); one != order.end(); ++one) {
        const double right = std::max(lines[*one].start.x, lines[*one].end.x) + KxGeContext::gTol.point;
        for (auto other = one + 1; other != order.end() && left(*other) <= right; ++other) {
            // Neighbours are 1 apart, or `size - 1` for the pair that closes the chain: among five
            // lines, numbers 0 and 4 meet at the start.
            const std::size_t apart = std::max(*one, *other) - std::min(*one, *other);
            if (apart != 1 && apart != lines.size() - 1 && meet(lines[*one], lines[*other]))
                return true;
        }
    }
    return false;
}

void checkRing(VyrGeRing ring, const Value& points)
{
    // Moves the first point to the origin, since products of large coordinates would lose the
    // digits that the tests depend on. The ring is a copy, so the caller's stays where it was.
    ring.transformBy(Matrix2::translation(-ring.segments().front().start.asVector()));
    KxArray<KxGeCurve2d> lines;
    for (const VyrGeSegment& edge : ring.segments()) {
        if (areEqual(edge.start, edge.end))
            points.refuse("is degenerate: it repeats a point");
        const KxGePoint2dArray corners = facetPoints(edge);
        for (std::size_t i = 1; i < corners.size(); ++i)
            lines.push_back({corners[i - 1], corners[i]});
        // Tested after each edge, so that an outline with too many lines never reaches the
        // comparison below.
        if (lines.size() > kMostCorners)
            points.refuse("has too many arcs");
    }
    // Comes before the test of the area, because the halves of a figure of eight can cancel out,
    // and the crossing is then the better explanation.
    if (meetsItself(lines))
        points.refuse("crosses or touches itself");
    // Scaled by the length to catch slivers: a strip 10 long and w wide has an area of 10w and a
    // length of about 20, so it is refused once w is down to two tolerances.
    if (std::abs(ring.area()) <= ring.length() * KxGeContext::gTol.point)
        points.refuse("is degenerate: it has no area");
}

/// As yet without its end.
VyrGeSegment readEdge(const Value& point, const EdgeNamer& namer)
{
    if (!point.isObject())
        return KxGeCurve2d{point.point2()};

    Members members(point);
    // The bulge and the attribute belong to the edge that starts at this point, not to the one
    // that arrives there.
    VyrGeSegment edge = KxGeCurve2d{members["at"].point2(), {}, members.get("bulge", &Value::number)};
    if (const auto by = members.find("by"))
        edge.attribute = namer(*by);
    members.refuseUnknown();
    return edge;
}

Solid readPolyhedron(const Value& faces)
{
    std::vector<Tessor::Loop> polygons;
    for (const Value& face : faces.items(4, kMostParts))
        polygons.push_back(readPolygon(face));

    // Must be a copy, since the loop moves this corner too. With an origin of (100,50,0), the
    // corner (103,50,2) becomes (3,0,2), and the returned matrix puts the body back.
    const Point3 origin = polygons[0][0];
    for (Tessor::Loop& polygon : polygons)
        for (Point3& corner : polygon)
            corner = kOrigin + (corner - origin);
    return {VyrDbMassElement::ShapeKind::freeForm, Tessor::Body::polyhedron(polygons), {origin}};
}

} // namespace

VyrGeRing readRing(const Value& points, const EdgeNamer& namer)
{
    KxArray<VyrGeSegment> edges;
    // Two points are enough, because two arcs can enclose an area. Two straight edges are refused
    // later for having none.
    for (const Value& point : points.items(2, kMostCorners))
        edges.push_back(readEdge(point, namer));
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // Each edge ends where the next starts, and the last one at the first point. The check
        // needs that end, so it cannot be done in `readEdge`.
        edges[i].end = edges[(i + 1) % edges.size()].start;
        // Only the bulge is taken over, which keeps the edge's attribute.
        edges[i].bulge = checkedEdge(edges[i], points.context()).bulge;
    }

    VyrGeRing ring(std::move(edges));
    checkRing(ring, points);
    return ring;
}

KxArray<VyrGeRing> readHoles(Members& element, const EdgeNamer& namer)
{
    KxArray<VyrGeRing> holes;
    for (const Value& hole : element.list("holes", kMostParts))
        holes.push_back(readRing(hole, namer));
    return holes;
}

VyrGeProfile readOutline(Members& element, const EdgeNamer& namer)
{
    VyrGeProfile outline(readRing(element["outline"], namer));
    outline.rings().appendAll(readHoles(element, namer));
    return outline;
}

KxGeCurve2d readCentreLine(Members& element, double thickness)
{
    const KxGeCurve2d drawn{element["from"].point2(), element["to"].point2(), element.get("bulge", &Value::number)};
    if (areEqual(drawn.start, drawn.end))
        element.refuse("it has no length");
    const KxGeCurve2d line = checkedEdge(drawn, element.context());
    // The inner face must keep a radius of more than a millimetre. In metres, a thickness of 0.4
    // needs a centre line with a radius above 0.201.
    if (line.isArc() && line.radius() <= thickness / 2 + element.context().millimetre())
        element.refuse("it is curved too tightly for its thickness");
    return line;
}

KxGePoint3dArray readPolygon(const Value& points)
{
    KxGePoint3dArray polygon;
    for (const Value& point : points.items(3, kMostCorners))
        polygon.push_back(point.point3());

    const Vector3 normal = Tessor::areaVector(polygon);
    // A plane cannot be built on a normal of no length. Polygons that merely come close to having
    // no area are caught by `checkRing`.
    if (normal.lengthSquared() == 0)
        points.refuse("is degenerate: it has no area");
    const KxGePlane plane(polygon.front(), normal);
    KxGePoint2dArray flat;
    for (const Point3& corner : polygon) {
        if (std::abs(plane.signedDistanceTo(corner)) > points.context().millimetre())
            points.refuse("is not planar");
        flat.push_back(plane.coordinatesOf(corner));
    }
    // The flattened copy is what gets checked; the corners returned are those of the file, which
    // may be off the plane by up to a millimetre.
    checkRing(VyrGeRing(flat), points);
    return polygon;
}

Matrix3 readStand(Members& element)
{
    // Turns first and moves afterwards, so the element rotates about its own `at` and not about
    // the origin of the drawing.
    return Matrix3{element["at"].point3()} * Matrix3::rotation(element.get("rotation", &Value::angle));
}

Tessor::Body standingBox(const Vector3& size)
{
    return Tessor::Body::box({{-size.x / 2, -size.y / 2, 0}, {size.x / 2, size.y / 2, size.z}});
}

Solid readSolid(Members& element, const EdgeNamer& namer)
{
    // `faces` goes before `size`, and `size` before `outline`; the members of the forms not chosen
    // are left unread.
    if (const auto faces = element.find("faces"))
        return readPolyhedron(*faces);
    if (const auto size = element.find("size"))
        return {VyrDbMassElement::ShapeKind::box, standingBox(size->size3()), readStand(element)};

    VyrGeProfile outline(readRing(element["outline"], namer));
    // The system follows the outline's first edge at the height of the base. It has to be worked
    // out before the outline is moved from below.
    const Matrix3 system = VyrPlan::systemAlong(outline.rings()[0].segments()[0], element["base"].coordinate());
    return {VyrDbMassElement::ShapeKind::extrusion,
            VyrPlan::outlineIn(system, std::move(outline)).extrude(kZAxis * element["height"].size()), system};
}

} // namespace app
