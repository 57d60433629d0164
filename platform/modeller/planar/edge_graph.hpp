#pragma once

#include "modeller/planar/contour.hpp"

namespace Tessor {

/// How often each of the two operands of an overlay runs counter-clockwise around a point.
struct Winding {
    int first = 0;
    int second = 0;

    Winding operator+(Winding w) const { return {first + w.first, second + w.second}; }
    Winding operator*(int factor) const { return {first * factor, second * factor}; }
    bool operator==(const Winding&) const = default;
};

/// The edges of two sets of contours, snapped together until they meet at their ends only.
///
/// Vertices snap to vertices, then into edges; edges that then run over one another add up or cancel. Only what still
/// crosses after that is intersected, so near misses never become slivers. Vertices are numbered in the order of the
/// input, which keeps everything built on the graph independent of where the contours lie.
class EdgeGraph {
public:
    struct Edge {
        std::size_t from, to;
        /// The winding on its left less that on its right; never zero.
        Winding step;
        int tag;
    };

    /// Throws `Failure` for a point that is not finite, and when snapping does not come to rest.
    EdgeGraph(const std::vector<Contour>& first, const std::vector<Contour>& second, double tolerance);

    const std::vector<Point2>& vertices() const { return mVertices; }
    const std::vector<Edge>& edges() const { return mEdges; }
    /// The one given, unless the coordinates are too coarse for it.
    double tolerance() const { return mTolerance; }

    /// The winding on the left of each edge.
    std::vector<Winding> windings() const;

private:
    /// A vertex to be put into an edge.
    struct Cut {
        std::size_t edge, vertex;
    };

    void addContours(const std::vector<Contour>& contours, Winding step);
    std::vector<std::size_t> snapVertices() const;
    void addUpEdges();
    std::vector<Cut> verticesOnEdges() const;
    std::vector<Cut> addCrossings();
    void apply(std::vector<Cut> cuts);
    Winding windingLeftOf(const Edge& edge) const;

    std::vector<Point2> mVertices;
    std::vector<Edge> mEdges;
    double mTolerance;
};

} // namespace Tessor
