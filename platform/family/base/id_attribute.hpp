#pragma once

#include "family/base/object_id.hpp"
#include "family/profiles/segment.hpp"

/// Names the element that bounds a space along an edge of its outline, as seen from the space's own drawing.
class VyrAttributeVyrId : public VyrGeAttribute {
public:
    explicit VyrAttributeVyrId(const VyrDbObjectId& element) : mId(element) {}

    [[nodiscard]] const VyrDbObjectId& id() const { return mId; }

    /// Null for an edge that names no element.
    [[nodiscard]] static VyrDbObjectId idOf(const VyrGeSegment& edge)
    {
        const auto* attribute = edge.attributeAs<VyrAttributeVyrId>();
        return attribute ? attribute->id() : VyrDbObjectId::kNull;
    }

private:
    VyrDbObjectId mId;
};
