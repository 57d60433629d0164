#pragma once

#include "family/profiles/segment.hpp"

#include <vector>

/// A chain of segments, each starting where the last one ended. A closed ring runs counter-clockwise around an area
/// and clockwise around a hole; an open one is just a path.
class VyrGeRing {
public:
    VyrGeRing() = default;
    /// The closed polygon through the points.
    explicit VyrGeRing(const KxGePoint2dArray& corners);
    explicit VyrGeRing(KxArray<VyrGeSegment> segments) : mSegments(std::move(segments)) {}
    static VyrGeRing rectangle(const Box2& extents);
    static VyrGeRing circle(KxGePoint2d centre, double radius);

    const KxArray<VyrGeSegment>& segments() const { return mSegments; }
    KxArray<VyrGeSegment>& segments() { return mSegments; }
    void appendSegment(VyrGeSegment segment) { mSegments.push_back(std::move(segment)); }

    /// It has segments, and the last one ends where the first one starts.
    bool isClosed(const KxGeTol& tolerance = KxGeContext::gTol) const;
    /// Closed, and all of it arcs of one circle.
    bool isCircle() const;
    /// Negative for a hole. An open ring counts as closed by a line.
    double area() const;
    double length() const;
    Box2 getExtents() const;
    /// To the nearest segment; infinite when there is none.
    double distanceTo(KxGePoint2d point) const;
    /// How often the ring runs counter-clockwise around a point that is not on it.
    int windingAround(KxGePoint2d point) const;

    void reverse();
    /// Mirroring changes the sign of the area. Arcs that would become elliptic are faceted.
    void transformBy(const KxGeMatrix2d& matrix);

    /// Replaces every arc whose deviation is not 0 (there is one for each segment) by `facetCount` lines with its
    /// attribute. They lie that far to the right of the arc, outside the area, so that they reach into whatever
    /// bounds the area there however that is faceted; short lines join them to the neighbouring segments.
    [[nodiscard]] VyrGeRing facetArcs(const std::vector<double>& deviations) const;

    /// The same segments in the same order, whatever their attributes.
    bool isEqualTo(const VyrGeRing& other, const KxGeTol& tolerance = KxGeContext::gTol) const;

private:
    KxArray<VyrGeSegment> mSegments;
};
