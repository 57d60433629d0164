#pragma once

#include "family/profiles/profile.hpp"
#include "modeller/planar/contour.hpp"

#include <map>

/// The two profiles of a boolean as polygons that lie to one another exactly as the profiles do, and the way back.
///
/// Arcs are faceted at shared breakpoints: wherever another edge meets them or comes close. So the polygons cross only
/// at true points of the arcs, and the facets that survive, known by their tags, fuse into true arcs again.
class VyrGeFacetedOperands {
public:
    VyrGeFacetedOperands(const VyrGeProfile& first, const VyrGeProfile& second, double tolerance);

    std::vector<Tessor::Contour> first() const { return contoursOf(0, mFirstRings); }
    std::vector<Tessor::Contour> second() const { return contoursOf(mFirstRings, mRingEnds.size()); }

    /// For a contour that an overlay of the two has given.
    VyrGeRing ringOf(Tessor::Contour contour) const;

private:
    struct Edge {
        const VyrGeSegment* segment;
        int tag;
        /// For an arc, its inner corners by their parameters.
        std::map<double, KxGePoint2d> breaks;
    };

    void addRings(const VyrGeProfile& profile);
    int tagOf(const VyrGeSegment& segment);
    void facetArcs();
    KxGePoint2dArray corners() const;
    void breakNear(Edge& arc, const KxGePoint2dArray& points, double depth) const;
    static void breakEvenly(Edge& arc);
    std::vector<Tessor::Contour> contoursOf(std::size_t fromRing, std::size_t toRing) const;

    double mTolerance;
    std::vector<Edge> mEdges;
    /// For each ring, where its edges end.
    std::vector<std::size_t> mRingEnds;
    std::size_t mFirstRings = 0;
    /// For each tag a segment that has it. Segments share a tag when they may be joined.
    std::vector<const VyrGeSegment*> mTagged;
};
