/*
 * Measures closed polygons and strips them of corners they do not need. The loops pair the last
 * corner with the first, so a contour is closed without repeating a corner. Tidying ends by
 * weighing area against length, and so rests on the measures defined before it.
 */
#include "modeller/planar/contour.hpp"

namespace Tessor {
namespace {

bool runsStraightOn(const Corner& before, const Corner& at, const Corner& after, double tolerance)
{
    return before.tag == at.tag &&
           (closestOnSegment(before.point, after.point, at.point) - at.point).lengthSquared() <= tolerance * tolerance;
}

} // namespace

double areaOf(const Contour& contour)
{
    double sum = 0;
    for (std::size_t i = 2; i < contour.size(); ++i)
        sum += (contour[i - 1].point - contour[0].point).cross(contour[i].point - contour[0].point);
    return sum / 2;
}

double areaOf(const std::vector<Contour>& contours)
{
    double sum = 0;
    for (const Contour& contour : contours)
        sum += areaOf(contour);
    return sum;
}

double lengthOf(const Contour& contour)
{
    double sum = 0;
    for (std::size_t i = 0, before = contour.size() - 1; i < contour.size(); before = i++)
        sum += contour[before].point.distanceTo(contour[i].point);
    return sum;
}

Box2 extentsOf(const Contour& contour)
{
    Box2 box;
    for (const Corner& corner : contour)
        box.add(corner.point);
    return box;
}

int windingStep(Point2 from, Point2 to, Point2 point)
{
    // An end level with the point counts as below it, so a ray through a vertex is counted once:
    // around (0, 1), the edge from (1, 0) to (1, 1) gives 0 and the one from (1, 1) to (1, 2)
    // gives 1.
    const bool upwards = from.y <= point.y;
    if (upwards == (to.y <= point.y))
        return 0;
    const double side = (to - from).cross(point - from);
    return upwards ? side > 0 : -(side < 0);
}

int windingAround(const Contour& contour, Point2 point)
{
    int winding = 0;
    for (std::size_t i = 0, before = contour.size() - 1; i < contour.size(); before = i++)
        winding += windingStep(contour[before].point, contour[i].point, point);
    return winding;
}

bool isConvex(const Contour& contour)
{
    const std::size_t count = contour.size();
    int rounds = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 in = contour[i].point - contour[(i + count - 1) % count].point;
        const Vector2 out = contour[(i + 1) % count].point - contour[i].point;
        if (!(in.cross(out) > 0))
            return false;
        // Left turns alone would let a five-pointed star drawn in one stroke pass. It stops
        // descending twice on its way round, so it ends with 2.
        rounds += in.y < 0 && out.y >= 0;
    }
    return rounds == 1;
}

Contour tidied(const Contour& contour, double tolerance)
{
    Contour kept;
    kept.reserve(contour.size());
    for (const Corner& corner : contour) {
        while (kept.size() >= 2 && runsStraightOn(kept[kept.size() - 2], kept.back(), corner, tolerance))
            kept.pop_back();
        kept.push_back(corner);
    }
    while (kept.size() >= 3) {
        if (runsStraightOn(kept[kept.size() - 2], kept.back(), kept[0], tolerance))
            kept.pop_back();
        else if (runsStraightOn(kept.back(), kept[0], kept[1], tolerance))
            kept.erase(kept.begin());
        else
            break;
    }
    // A strip of length L and width w has area L * w and a border of about 2 * L, so this asks for
    // a w above the tolerance. Fewer than three corners have no area and are cleared too.
    if (!(std::abs(areaOf(kept)) > tolerance * lengthOf(kept) / 2))
        kept.clear();
    return kept;
}

} // namespace Tessor
