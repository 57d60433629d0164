#include "modeller/planar/overlay.hpp"

#include "modeller/basics.hpp"

namespace Tessor {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

/// An edge that has the chosen area on its left and none of it on its right.
struct Border {
    std::size_t from, to;
    int tag;
    bool isWalked = false;
};

/// Joins borders into simple contours.
class Tracer {
public:
    Tracer(const EdgeGraph& graph, std::vector<Border> borders)
        : mGraph(graph), mBorders(std::move(borders)), mPlaceInPath(graph.vertices().size(), kNone)
    {
        std::ranges::sort(mBorders, {}, [](const Border& b) { return std::pair(b.from, b.to); });
        for (Border& border : mBorders)
            if (!border.isWalked)
                walkFrom(border);
    }

    std::vector<Contour> takeContours() { return std::move(mContours); }

private:
    /// Where the walk comes back to a vertex, as it does when a hole touches the outline, a contour is split off.
    void walkFrom(Border& first)
    {
        for (Border* border = &first; !border->isWalked; border = &successorOf(*border)) {
            border->isWalked = true;
            mPlaceInPath[border->from] = mPath.size();
            mPath.push_back(border);
            if (mPlaceInPath[border->to] != kNone)
                closePathAt(mPlaceInPath[border->to]);
        }
        if (!mPath.empty())
            throw Failure("the border of an area does not close");
    }

    /// The sharpest turn to the left, which keeps apart areas that meet in a point.
    Border& successorOf(const Border& border)
    {
        const auto leaving = std::ranges::equal_range(mBorders, border.to, {}, &Border::from);
        if (leaving.empty())
            throw Failure("the border of an area breaks off");
        if (leaving.size() == 1)
            return leaving.front();
        const Vector2 in = directionOf(border);
        return *std::ranges::max_element(leaving, {}, [&](const Border& next) {
            return std::atan2(in.cross(directionOf(next)), in.dot(directionOf(next)));
        });
    }

    Vector2 directionOf(const Border& border) const
    {
        return mGraph.vertices()[border.to] - mGraph.vertices()[border.from];
    }

    void closePathAt(std::size_t place)
    {
        Contour contour;
        contour.reserve(mPath.size() - place);
        for (std::size_t i = place; i < mPath.size(); ++i) {
            contour.push_back({mGraph.vertices()[mPath[i]->from], mPath[i]->tag});
            mPlaceInPath[mPath[i]->from] = kNone;
        }
        mPath.resize(place);
        if (contour = tidied(contour, mGraph.tolerance()); !contour.empty())
            mContours.push_back(std::move(contour));
    }

    const EdgeGraph& mGraph;
    std::vector<Border> mBorders;
    std::vector<const Border*> mPath;
    std::vector<std::size_t> mPlaceInPath;
    std::vector<Contour> mContours;
};

/// A point of the contour at which it touches no other: they can meet in a corner only.
Point2 pointOnLongestEdge(const Contour& contour)
{
    Point2 a = contour.back().point, b = contour.front().point;
    for (std::size_t i = 1; i < contour.size(); ++i)
        if ((contour[i].point - contour[i - 1].point).lengthSquared() > (b - a).lengthSquared()) {
            a = contour[i - 1].point;
            b = contour[i].point;
        }
    // Not the middle, where a neighbour's corner is likelier than anywhere else.
    return a + (b - a) * (1 / kPi);
}

Region* innermostAround(std::vector<Region>& regions, const Contour& hole)
{
    const Point2 point = pointOnLongestEdge(hole);
    Region* innermost = nullptr;
    for (Region& region : regions)
        if (windingAround(region[0], point) != 0 && (!innermost || areaOf(region[0]) < areaOf((*innermost)[0])))
            innermost = &region;
    return innermost;
}

std::vector<Region> nested(std::vector<Contour> contours)
{
    std::vector<Region> regions;
    std::vector<Contour> holes;
    for (Contour& contour : contours) {
        std::vector<Contour>& home = areaOf(contour) > 0 ? regions.emplace_back() : holes;
        home.push_back(std::move(contour));
    }
    for (Contour& hole : holes)
        if (Region* region = innermostAround(regions, hole))
            region->push_back(std::move(hole));
    return regions;
}

} // namespace

Overlay::Overlay(const std::vector<Contour>& first, const std::vector<Contour>& second, double tolerance)
    : mGraph(first, second, tolerance), mWindings(mGraph.windings())
{
}

std::vector<Region> Overlay::regions(Rule rule) const
{
    std::vector<Border> borders;
    for (std::size_t i = 0; i < mWindings.size(); ++i) {
        const auto& [from, to, step, tag] = mGraph.edges()[i];
        const bool left = rule(mWindings[i]), right = rule(mWindings[i] + step * -1);
        if (left != right)
            borders.push_back(left ? Border{from, to, tag} : Border{to, from, tag});
    }
    if (borders.empty())
        return {};
    return nested(Tracer(mGraph, std::move(borders)).takeContours());
}

} // namespace Tessor
