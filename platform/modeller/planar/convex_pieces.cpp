/*
 * Splits a region into convex polygons. While there are holes, an upright cut through one of them
 * divides the region, and each part goes through the same function again. An outline without holes
 * is returned as it is if convex; otherwise it is triangulated, and triangles are merged across
 * their shared diagonals. Merging has to come before the pieces are taken, because taking them
 * uses up the sides.
 */
#include "modeller/planar/convex_pieces.hpp"

#include "modeller/basics.hpp"
#include "modeller/planar/geos.hpp"
#include "modeller/planar/overlay.hpp"

#include <map>

namespace Tessor {
namespace {

/// The share of the tolerance by which a piece may be dented and still count as convex.
constexpr double kDent = 1e-3;

/// Triangles that grow into convex polygons as the diagonals between them are taken out.
class Mosaic {
public:
    explicit Mosaic(const Contour& contour)
    {
        std::map<std::pair<std::size_t, std::size_t>, std::size_t> sideBetween;
        for (const geos::Triangle& triangle : geos::triangulate(contour)) {
            const std::size_t base = mSides.size();
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t from = triangle[k], to = triangle[(k + 1) % 3];
                mSides.push_back({contour[from].point, base + (k + 2) % 3, base + (k + 1) % 3});
                sideBetween[{from, to}] = base + k;
                // An inner side turns up twice, once in each direction, and the second sighting
                // records the diagonal. A side of the outline has no reverse, so it is never up
                // for removal.
                if (const auto twin = sideBetween.find({to, from}); twin != sideBetween.end())
                    mDiagonals.emplace_back(twin->second, base + k);
            }
        }
    }

    void removeNeedlessDiagonals(double dent)
    {
        // Long ones first: they are the slanting ones that would cut up a body's faces most.
        std::ranges::stable_sort(mDiagonals, std::greater{}, [&](const auto& diagonal) {
            // The caller passes kDent * tolerance, so this is the length in whole tolerances. At a
            // tolerance of 0.01, lengths of 5.001 and 5.002 both give 500 and keep the order of
            // the triangles.
            return std::round(mSides[diagonal.first].start.distanceTo(mSides[diagonal.second].start) * kDent / dent);
        });
        for (const auto& [one, other] : mDiagonals)
            if (staysConvex(one, other, dent) && staysConvex(other, one, dent)) {
                bypass(one, other);
                bypass(other, one);
            }
    }

    std::vector<Contour> takePieces(double tolerance)
    {
        std::vector<Contour> pieces;
        for (Side& first : mSides) {
            Contour piece;
            // The flag also marks sides already taken, so each loop comes out once. Starting at a
            // side that is gone gives an empty piece, which is dropped below.
            for (Side* side = &first; !side->isGone; side = &mSides[side->next]) {
                piece.push_back({side->start});
                side->isGone = true;
            }
            if (piece = tidied(piece, tolerance); !piece.empty())
                pieces.push_back(std::move(piece));
        }
        return pieces;
    }

private:
    struct Side {
        Point2 start;
        std::size_t previous, next;
        bool isGone = false;
    };

    /// At the corner where `side` starts, once it and its twin are gone.
    bool staysConvex(std::size_t side, std::size_t twin, double dent) const
    {
        const Point2 before = mSides[mSides[side].previous].start, at = mSides[side].start;
        const Point2 after = mSides[mSides[mSides[twin].next].next].start;
        // Divided by the distance from before to after, the cross product is how far the corner
        // stands out from the line between them, so it may lie at most dent inside that line.
        return (at - before).cross(after - at) >= -dent * before.distanceTo(after);
    }

    void bypass(std::size_t side, std::size_t twin)
    {
        // Only the neighbours' links change. The removed side keeps its own, which the second call
        // for the same diagonal still reads.
        mSides[mSides[side].previous].next = mSides[twin].next;
        mSides[mSides[twin].next].previous = mSides[side].previous;
        mSides[side].isGone = true;
    }

    std::vector<Side> mSides;
    std::vector<std::pair<std::size_t, std::size_t>> mDiagonals;
};

/// An x that passes through the hole, as far as can be from all the region's corners.
double clearCutThrough(const Contour& hole, const Region& region, double tolerance)
{
    const Box2 box = extentsOf(hole);
    std::vector<double> xs;
    for (const Contour& contour : region)
        for (const Corner& corner : contour)
            if (box.min.x <= corner.point.x && corner.point.x <= box.max.x)
                xs.push_back(corner.point.x);
    std::ranges::sort(xs);
    // The hole's own corners supply at least two values. For 2, 3, 6 and 6 the gaps are 1, 3 and
    // 0, so the cut goes to 4.5. A later gap must be wider by more than the tolerance, so rounding
    // does not decide between equal ones.
    std::size_t widest = 1;
    for (std::size_t i = 2; i < xs.size(); ++i)
        if (xs[i] - xs[i - 1] > xs[widest] - xs[widest - 1] + tolerance)
            widest = i;
    return (xs[widest - 1] + xs[widest]) / 2;
}

/// Parts of the region with fewer holes. Triangulation is dependable only without any.
std::vector<Region> cutThroughAHole(const Region& region, double tolerance)
{
    const Box2 box = extentsOf(region[0]);
    // Keeps three sides of the cutting rectangle clear of the region, so that only the right one
    // cuts it.
    const double margin = box.size().length();
    const double left = box.min.x - margin, low = box.min.y - margin, high = box.max.y + margin;
    const double right = clearCutThrough(region[(region.size() + 1) / 2], region, tolerance);
    const Overlay overlay(region, {{{{left, low}}, {{right, low}}, {{right, high}}, {{left, high}}}}, tolerance);

    std::vector<Region> parts = overlay.regions(Overlay::inBoth);
    std::ranges::move(overlay.regions(Overlay::inFirstOnly), std::back_inserter(parts));
    // The recursion in convexPieces ends because every part has fewer contours than the region it
    // came from.
    if (std::ranges::any_of(parts, [&](const Region& part) { return part.size() >= region.size(); }))
        throw Failure("a hole cannot be opened");
    return parts;
}

} // namespace

std::vector<Contour> convexPieces(const Region& region, double tolerance)
{
    if (region.size() > 1) {
        std::vector<Contour> pieces;
        for (const Region& part : cutThroughAHole(region, tolerance))
            std::ranges::move(convexPieces(part, tolerance), std::back_inserter(pieces));
        return pieces;
    }
    if (isConvex(region[0]))
        return region;
    Mosaic mosaic(region[0]);
    mosaic.removeNeedlessDiagonals(kDent * tolerance);
    std::vector<Contour> pieces = mosaic.takePieces(tolerance);

    double area = 0, length = 0;
    for (const Contour& piece : pieces) {
        area += std::abs(areaOf(piece));
        length += lengthOf(piece);
    }
    // Tidying can move a border by about the tolerance, so the error allowed grows with the length
    // of the borders.
    if (std::abs(area - areaOf(region)) > tolerance * (length + lengthOf(region[0])))
        throw Failure("the triangles of a polygon do not cover it");
    return pieces;
}

} // namespace Tessor
