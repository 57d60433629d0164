#pragma once

#include "family/annotation/speciality.hpp"
#include "family/base/entity.hpp"
#include "host/annotation/text.hpp"
#include "host/geometry/primitives.hpp"

/// What one reference adds to one view entry of its definition.
struct VyrMvBlockViewEntryRef {
    KxDbObjectId blockId;
    KxArray<KxDbAttribute> attributes; ///< in the block's coordinates
};

/// A thing that is shown by other blocks in other views: a piece of furniture, a symbol or a tag. Its style is a
/// `VyrMvBlockDef`. The scale acts within its own coordinates, which thus keep their lengths.
class VyrDbMvBlockRef : public VyrDbStyledEntity {
    KX_DECLARE_CLASS(VyrDbMvBlockRef, VyrDbStyledEntity);

    /// Also gives the reference an entry, without attributes, for each view entry of the definition.
    ErrorStatus setDefinition(KxDbObjectId definitionId);

    [[nodiscard]] const KxArray<VyrMvBlockViewEntryRef>& viewBlockRefs() const { return mViews; }
    /// To every view entry.
    void addAttribute(const KxDbAttribute& attribute);

    [[nodiscard]] const KxGeScale3d& scale() const { return mScale; }
    void setScale(const KxGeScale3d& factors);

    /// Those of the model; a definition without one shows what it has.
    [[nodiscard]] KxArray<VyrShownBlock> shownBlocks() const override;
    [[nodiscard]] VyrRmCString localizedClassName() const override;

    /// Modules tell their symbols from the parts of the building through callbacks.
    static void addSpecialityCallback(VyrSpecialityCallback callback);
    static void removeSpecialityCallback(VyrSpecialityCallback callback);
    [[nodiscard]] bool isSpeciality() const { return hasSpeciality(0); }
    /// Whether the object is a reference that a callback declares special, with all of the flags.
    [[nodiscard]] static bool testSpeciality(KxDbObjectId id, int flags = 0);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    [[nodiscard]] bool hasSpeciality(int flags) const;

    KxGeScale3d mScale;
    KxArray<VyrMvBlockViewEntryRef> mViews;
};
