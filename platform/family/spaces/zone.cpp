/*
 * Keeps a zone's list of spaces and mirrors it in the element index, which didChange fills and
 * zonesContaining reads to get from a space back to its zones.
 */
#include "family/spaces/zone.hpp"

#include "family/base/texts.hpp"
#include "family/elements/element_index.hpp"

KX_DEFINE_CLASS(VyrDbZone);

KxArray<VyrDbObjectId> VyrDbZone::zonesContaining(const VyrDbObjectId& space)
{
    KxArray<VyrDbObjectId> zones;
    if (const VyrElementIndex* index = VyrElementIndex::of(space))
        for (const KxDbObjectId id : index->linkedTo(space))
            if (id.isLive() && id.isKindOf(desc()))
                zones.emplace_back(id, space.getPath());
    return zones;
}

void VyrDbZone::setSpaces(const KxDbObjectIdArray& spaces)
{
    assertWriteEnabled();
    mSpaces.assign(spaces.begin(), spaces.end());
}

VyrRmCString VyrDbZone::localizedClassName() const
{
    return vyrText(VyrArchText::zone);
}

void VyrDbZone::didChange()
{
    // An erased zone hands over an empty list, so that its spaces no longer link to it.
    if (VyrElementIndex* index = VyrElementIndex::of(objectId()))
        index->setLinks(objectId(),
                        isErased() ? KxDbObjectIdArray{} : KxDbObjectIdArray(mSpaces.begin(), mSpaces.end()));
}
