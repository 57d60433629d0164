#pragma once

#include "modeller/planar/edge_graph.hpp"

namespace Tessor {

/// Two sets of contours laid over one another. They divide the plane into areas, each with a winding, from which a
/// rule picks: every boolean of polygons, and the faces of a body in one plane, are such a pick.
class Overlay {
public:
    using Rule = bool (*)(Winding);

    Overlay(const std::vector<Contour>& first, const std::vector<Contour>& second, double tolerance);

    /// The areas whose winding passes the rule, joined where they share an edge, their contours simple and tidied.
    std::vector<Region> regions(Rule rule) const;

    static bool isPositive(Winding w) { return w.first > 0; }
    static bool isNegative(Winding w) { return w.first < 0; }
    static bool inEither(Winding w) { return w.first != 0 || w.second != 0; }
    static bool inBoth(Winding w) { return w.first != 0 && w.second != 0; }
    static bool inFirstOnly(Winding w) { return w.first != 0 && w.second == 0; }

private:
    EdgeGraph mGraph;
    /// On the left of each edge.
    std::vector<Winding> mWindings;
};

} // namespace Tessor
