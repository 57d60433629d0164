/*
 * Turns two sets of contours into one graph of edges and works out how often each set winds around
 * the two sides of an edge. Construction first merges close vertices, then repeats rounds of
 * adding up coinciding edges, finding vertices that lie on edges, or failing that crossings, and
 * splitting the edges there. Vertices are only ever appended, so their numbers stay valid
 * throughout; those no longer used simply have no edges. The windings are computed from the
 * finished edges, with one ray for each chain.
 */
#include "modeller/planar/edge_graph.hpp"

#include "modeller/basics.hpp"
#include "modeller/planar/geos.hpp"

#include <numeric>
#include <tuple>

namespace Tessor {
namespace {

/// Two or three rounds settle everything but a knot of edges that all pass within a few tolerances of one point.
constexpr int kMaxRounds = 32;

/// No tolerance can be finer than this share of the largest coordinate.
constexpr double kResolution = 64 * std::numeric_limits<double>::epsilon();

std::vector<std::size_t> indices(std::size_t count)
{
    std::vector<std::size_t> all(count);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

/// Some of the points, sorted so that those in a strip of x can be visited.
class Strips {
public:
    // Holds a reference to the points, which must outlive it and keep their x, or the binary
    // search would run on a broken order.
    Strips(const std::vector<Point2>& points, std::vector<std::size_t> chosen)
        : mPoints(points), mByX(std::move(chosen))
    {
        std::ranges::sort(mByX, {}, [&](std::size_t i) { return points[i].x; });
    }

    template <class Visit>
    void between(double low, double high, Visit visit) const
    {
        auto at = std::ranges::lower_bound(mByX, low, {}, [&](std::size_t i) { return mPoints[i].x; });
        for (; at != mByX.end() && mPoints[*at].x <= high; ++at)
            visit(*at);
    }

private:
    const std::vector<Point2>& mPoints;
    std::vector<std::size_t> mByX;
};

/// Both halves must be shorter than the whole, or three close vertices would go on splitting each other's edges.
bool liesInEdge(Point2 point, Point2 a, Point2 b, double tolerance)
{
    // The first test compares the distance from the line with the tolerance, squared to spare a
    // root and a division. The strict comparisons also rule out the edge's own ends: at a, the
    // distance to b equals the whole length.
    const double squared = (b - a).lengthSquared(), side = (b - a).cross(point - a);
    return side * side <= tolerance * tolerance * squared && (point - a).lengthSquared() < squared &&
           (point - b).lengthSquared() < squared;
}

bool liesAcross(Point2 a, Point2 b, Point2 c, Point2 d)
{
    // Touching the line gives a product of 0 and does not count.
    return (b - a).cross(c - a) * (b - a).cross(d - a) < 0;
}

Point2 transposed(Point2 p)
{
    return {p.y, p.x};
}

} // namespace

EdgeGraph::EdgeGraph(const std::vector<Contour>& first, const std::vector<Contour>& second, double tolerance)
    : mTolerance(tolerance)
{
    addContours(first, {1, 0});
    addContours(second, {0, 1});
    const std::vector<std::size_t> snapped = snapVertices();
    for (Edge& edge : mEdges)
        edge = {snapped[edge.from], snapped[edge.to], edge.step, edge.tag};

    // Crossings are sought only once no vertex lies on an edge, so that a near miss is settled as
    // a touch. The way out lies behind addUpEdges and a search without result, so the finished
    // edges are summed, distinct and not split any further.
    for (int round = 0; round < kMaxRounds; ++round) {
        addUpEdges();
        std::vector<Cut> cuts = verticesOnEdges();
        if (cuts.empty())
            cuts = addCrossings();
        if (cuts.empty())
            return;
        apply(std::move(cuts));
    }
    throw Failure("the edges of an overlay do not come to rest");
}

void EdgeGraph::addContours(const std::vector<Contour>& contours, Winding step)
{
    for (const Contour& contour : contours) {
        const std::size_t base = mVertices.size();
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const Point2 point = contour[i].point;
            // Testing the squared length also turns away finite coordinates whose square
            // overflows, such as 1e200.
            if (!std::isfinite(point.asVector().lengthSquared()))
                throw Failure("a corner is not finite");
            // A coordinate of 1e6 raises a tolerance of 1e-9 to about 1.4e-8. All contours must be
            // added before the first snapping, which needs the final value.
            mTolerance = std::max({mTolerance, kResolution * std::abs(point.x), kResolution * std::abs(point.y)});
            mVertices.push_back(point);
            mEdges.push_back({base + i, base + (i + 1) % contour.size(), step, contour[i].tag});
        }
    }
}

/// For each vertex the one that stands for it: the earliest within the tolerance that stands for itself.
std::vector<std::size_t> EdgeGraph::snapVertices() const
{
    std::vector<std::size_t> snapped = indices(mVertices.size());
    const Strips strips(mVertices, snapped);
    for (std::size_t i = 0; i < mVertices.size(); ++i) {
        // A vertex that has been snapped attracts no others, so chains do not creep. With a
        // tolerance of 1 and vertices at 0, 0.8 and 1.6, the second joins the first and the third
        // stays.
        if (snapped[i] != i)
            continue;
        const Point2 point = mVertices[i];
        strips.between(point.x - mTolerance, point.x + mTolerance, [&](std::size_t other) {
            if (other > i && snapped[other] == other &&
                (mVertices[other] - point).lengthSquared() <= mTolerance * mTolerance)
                snapped[other] = i;
        });
    }
    return snapped;
}

void EdgeGraph::addUpEdges()
{
    for (Edge& edge : mEdges)
        if (edge.from > edge.to)
            edge = {edge.to, edge.from, edge.step * -1, edge.tag};
    // The first operand's edges come first, so that their tags prevail.
    std::ranges::sort(mEdges, {}, [](const Edge& e) { return std::tuple(e.from, e.to, e.step.first == 0, e.tag); });

    std::size_t count = 0;
    for (std::size_t i = 0; i < mEdges.size();) {
        Edge sum = mEdges[i];
        while (++i < mEdges.size() && mEdges[i].from == sum.from && mEdges[i].to == sum.to)
            sum.step = sum.step + mEdges[i].step;
        // Writing in place is possible because count never overtakes i. Edges shrunk to a single
        // vertex by snapping or cutting are dropped here as well.
        if (sum.from != sum.to && sum.step != Winding{})
            mEdges[count++] = sum;
    }
    mEdges.resize(count);
}

std::vector<EdgeGraph::Cut> EdgeGraph::verticesOnEdges() const
{
    std::vector<char> isEnd(mVertices.size());
    // Vertices without edges must not cut anything, or those snapped away would come back as
    // corners.
    for (const Edge& edge : mEdges)
        isEnd[edge.from] = isEnd[edge.to] = true;
    std::vector<std::size_t> ends = indices(mVertices.size());
    std::erase_if(ends, [&](std::size_t vertex) { return !isEnd[vertex]; });
    const Strips strips(mVertices, std::move(ends));

    std::vector<Cut> cuts;
    for (std::size_t i = 0; i < mEdges.size(); ++i) {
        const Point2 a = mVertices[mEdges[i].from], b = mVertices[mEdges[i].to];
        strips.between(std::min(a.x, b.x) - mTolerance, std::max(a.x, b.x) + mTolerance, [&](std::size_t vertex) {
            if (liesInEdge(mVertices[vertex], a, b, mTolerance))
                cuts.push_back({i, vertex});
        });
    }
    return cuts;
}

std::vector<EdgeGraph::Cut> EdgeGraph::addCrossings()
{
    const auto left = [&](const Edge& e) { return std::min(mVertices[e.from].x, mVertices[e.to].x); };
    std::vector<std::size_t> order = indices(mEdges.size());
    std::ranges::sort(order, {}, [&](std::size_t i) { return left(mEdges[i]); });

    std::vector<std::tuple<std::size_t, std::size_t, Point2>> crossings;
    for (auto one = order.begin(); one != order.end(); ++one) {
        const Point2 a = mVertices[mEdges[*one].from], b = mVertices[mEdges[*one].to];
        // Edges are sorted by their left ends, so the first one that starts beyond the right end
        // of this one ends the search.
        for (auto other = one + 1; other != order.end() && left(mEdges[*other]) <= std::max(a.x, b.x); ++other) {
            const Point2 c = mVertices[mEdges[*other].from], d = mVertices[mEdges[*other].to];
            if (liesAcross(a, b, c, d) && liesAcross(c, d, a, b))
                if (const auto point = geos::crossing(a, b, c, d))
                    crossings.emplace_back(std::min(*one, *other), std::max(*one, *other), *point);
        }
    }
    if (crossings.empty())
        return {};

    // Numbering new vertices by edge pair rather than in sweep order matters because the lower
    // number wins when vertices snap together.
    std::ranges::sort(crossings, {}, [](const auto& c) { return std::pair(std::get<0>(c), std::get<1>(c)); });
    std::vector<Cut> cuts;
    for (const auto& [one, other, point] : crossings) {
        cuts.insert(cuts.end(), {{one, mVertices.size()}, {other, mVertices.size()}});
        mVertices.push_back(point);
    }
    // A vertex's result depends only on lower numbers, so those already in use still stand for
    // themselves and only the cuts need translating.
    const std::vector<std::size_t> snapped = snapVertices();
    for (Cut& cut : cuts)
        cut.vertex = snapped[cut.vertex];
    return cuts;
}

void EdgeGraph::apply(std::vector<Cut> cuts)
{
    // Sorting must be finished before any edge is shortened, since the keys are measured from each
    // edge's start. An edge from 0 to 9 cut at 4 and then 7 appends 0 to 4 and 4 to 7 and keeps 7
    // to 9 under its old number.
    std::ranges::sort(cuts, {}, [&](const Cut& cut) {
        const Point2 start = mVertices[mEdges[cut.edge].from];
        return std::tuple(cut.edge, (mVertices[cut.vertex] - start).dot(mVertices[mEdges[cut.edge].to] - start),
                          cut.vertex);
    });
    for (const auto& [edge, vertex] : cuts) {
        mEdges.push_back({mEdges[edge].from, vertex, mEdges[edge].step, mEdges[edge].tag});
        mEdges[edge].from = vertex;
    }
}

std::vector<Winding> EdgeGraph::windings() const
{
    struct Junction {
        int count = 0;
        /// Of the numbers of its edges: where there are two, each gives the other.
        std::size_t sum = 0;
    };
    std::vector<Junction> junctions(mVertices.size());
    for (std::size_t i = 0; i < mEdges.size(); ++i)
        for (const std::size_t end : {mEdges[i].from, mEdges[i].to})
            junctions[end] = {junctions[end].count + 1, junctions[end].sum + i};

    // A ray is dear, and one serves a whole chain of edges from which nothing branches off.
    std::vector<Winding> left(mEdges.size());
    std::vector<char> isKnown(mEdges.size());
    for (std::size_t first = 0; first < mEdges.size(); ++first) {
        if (isKnown[first])
            continue;
        const Winding leftOfChain = windingLeftOf(mEdges[first]);
        // With edges 3 and 8 at a vertex the sum is 11, so arriving by 3 leads on to 8. The
        // winding to the left of the walk stays the same until a vertex without exactly two edges;
        // an edge walked backwards has that side on its right, so its step is added.
        for (std::size_t i = first, vertex = mEdges[first].from; !isKnown[i]; i = junctions[vertex].sum - i) {
            const bool runsForwards = mEdges[i].from == vertex;
            left[i] = runsForwards ? leftOfChain : leftOfChain + mEdges[i].step;
            isKnown[i] = true;
            vertex = runsForwards ? mEdges[i].to : mEdges[i].from;
            if (junctions[vertex].count != 2)
                break;
        }
    }
    return left;
}

Winding EdgeGraph::windingLeftOf(const Edge& edge) const
{
    // The ray runs from the edge's middle along +x, or along +y where that is further from the edge's own direction.
    const Vector2 along = mVertices[edge.to] - mVertices[edge.from];
    const Point2 middle = mVertices[edge.from] + along / 2;
    const bool alongX = std::abs(along.y) >= std::abs(along.x);
    Winding winding;
    for (const Edge& other : mEdges) {
        const Point2 from = mVertices[other.from], to = mVertices[other.to];
        // Swapping x and y mirrors the plane and reverses every turn, hence the minus sign.
        const int step =
            alongX ? windingStep(from, to, middle) : -windingStep(transposed(from), transposed(to), transposed(middle));
        // The ray starts on the edge itself, where rounding would decide whether it counts. The
        // comparison is by address, so the argument must be an element of mEdges.
        if (step != 0 && &other != &edge)
            winding = winding + other.step * step;
    }
    const bool rayRunsLeft = alongX ? along.y < 0 : along.x > 0;
    // The sum holds for the side the ray leaves on. For the left side of a counter-clockwise unit
    // square, stored upwards with step -1, the ray runs right and meets the opposite side for 1;
    // adding the step gives 0, the outside.
    return rayRunsLeft ? winding : winding + edge.step;
}

} // namespace Tessor
