#pragma once

#include "family/spaces/space.hpp"

/// A group of spaces of one drawing, such as a flat.
class VyrDbZone : public VyrDbNumberedEntity {
    KX_DECLARE_CLASS(VyrDbZone, VyrDbNumberedEntity);

    /// In the order of their creation, and along the same path as the space.
    [[nodiscard]] static KxArray<VyrDbObjectId> zonesContaining(const VyrDbObjectId& space);

    /// As seen from the zone's own drawing.
    [[nodiscard]] const KxArray<VyrDbObjectId>& getSpaceRefs() const { return mSpaces; }
    void setSpaces(const KxDbObjectIdArray& spaces);

    [[nodiscard]] VyrRmCString localizedClassName() const override;

protected:
    void didChange() override;

private:
    KxArray<VyrDbObjectId> mSpaces;
};
