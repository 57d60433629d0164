#pragma once

#include "host/geometry/curve2d.hpp"

#include <memory>
#include <utility>

/// Something that an edge of a profile says about itself, such as the element that bounds a room there.
class VyrGeAttribute {
public:
    virtual ~VyrGeAttribute() = default;
};

/// An edge of a profile: a line or an arc, and perhaps an attribute, which its copies and pieces share.
struct VyrGeSegment : KxGeCurve2d {
    using Attribute = std::shared_ptr<const VyrGeAttribute>;

    Attribute attribute;

    VyrGeSegment() = default;
    VyrGeSegment(const KxGeCurve2d& curve, Attribute itsAttribute = {})
        : KxGeCurve2d(curve), attribute(std::move(itsAttribute))
    {
    }

    const KxGeCurve2d& curve() const { return *this; }
    /// An arc that stays within the point tolerance of its chord.
    bool isFlatArc() const;
    /// An arc that is not flat.
    bool isCurved() const { return isArc() && !isFlatArc(); }
    /// Both are curved and have one centre and radius.
    bool sharesCircleWith(const VyrGeSegment& other) const;

    /// Null when there is no attribute of that class.
    template <class T>
    const T* attributeAs() const
    {
        return dynamic_cast<const T*>(attribute.get());
    }
};

/// Into how many equal facets the family divides a curve: enough for areas within 0.1 %. 1 for a line.
int facetCount(const KxGeCurve2d& curve);
/// The corners of that many facets, from the curve's start to its end, both included.
KxGePoint2dArray facetPoints(const KxGeCurve2d& curve);
