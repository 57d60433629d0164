#pragma once

#include "family/base/anchor.hpp"
#include "family/base/object.hpp"
#include "host/database/opened.hpp"
#include "host/entities/entity.hpp"
#include "host/geometry/curve3d.hpp"
#include "modeller/body.hpp"
#include "system/cloning_ptr.hpp"

/// A display override: one component of one entity is of another material than its style says.
class VyrMaterialBase {
public:
    VyrMaterialBase(int component, KxDbObjectId material) : mComponent(component), mMaterial(material) {}

    [[nodiscard]] int componentIndex() const { return mComponent; }
    [[nodiscard]] KxDbObjectId materialId() const { return mMaterial; }

private:
    int mComponent;
    KxDbObjectId mMaterial;
};

/// A block that an entity shows, and where in the entity's own coordinates.
struct VyrShownBlock {
    KxDbObjectId blockId;
    Matrix3 transform;
};

/// The root of the family's drawn objects.
///
/// An entity keeps its shape in its own coordinates, near their origin however far from the drawing's it stands.
/// Bodies are always given in those, and `ecs()` carries them into the drawing; curves are given in the drawing's.
class VyrDbEntity : public KxDbEntity {
    KX_DECLARE_CLASS(VyrDbEntity, KxDbEntity);

    ErrorStatus eraseObject() { return erase(); }

    /// The entity's coordinate system within its anchor's frame; within the drawing when it has no anchor.
    [[nodiscard]] const Matrix3& placement() const { return mPlacement; }
    void setPlacement(const Matrix3& matrix);

    [[nodiscard]] Matrix3 ecs() const override { return mAnchor ? mAnchor->frame() * mPlacement : mPlacement; }
    [[nodiscard]] Point3 location() const { return ecs().origin; }
    [[nodiscard]] Vector3 normal() const { return ecs().zAxis.normalized(); }
    [[nodiscard]] Box3 geomExtents() const override;
    ErrorStatus transformBy(const Matrix3& matrix) override;

    /// Null for an entity that stands free.
    [[nodiscard]] const VyrAnchor* anchor() const { return mAnchor.get(); }
    /// The placement stays as it is, and from now on counts within the new anchor's frame.
    /// An entity that is only released stays where it was.
    void setAnchor(std::unique_ptr<VyrAnchor> newAnchor);

    /// Empty for an entity without volume.
    [[nodiscard]] virtual Tessor::Body body() const { return {}; }
    [[nodiscard]] virtual KxArray<VyrShownBlock> shownBlocks() const { return {}; }
    /// The line that the entity was drawn along, or its outline; empty when it has neither.
    [[nodiscard]] virtual KxGeSimpleCurves curve() const { return {}; }

    /// Whether a room that meets the entity sideways ends there.
    [[nodiscard]] virtual bool boundsSpaces() const { return false; }

    /// The entity's own materials, which count when its style gives none.
    [[nodiscard]] virtual VyrComponentMaterials componentMaterials() const { return {}; }
    [[nodiscard]] const KxArray<VyrMaterialBase>& displayOverrides() const { return mOverrides; }
    void addDisplayOverride(const VyrMaterialBase& material);

    /// Any entity can have notes, also one of the host's: they are kept in its extension dictionary.
    [[nodiscard]] static CString getNotes(const KxDbObject& entity);
    static ErrorStatus setNotes(KxDbObject& entity, const CString& text);

    /// An entity has at most one classification of each definition, which is the classification's owner.
    [[nodiscard]] const KxDbObjectIdArray& classifications() const { return mClassifications; }
    ErrorStatus setClassification(KxDbObjectId classificationId);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    void readAnchor(KxDbDwgFiler& filer);

    Matrix3 mPlacement;
    CloningPtr<VyrAnchor> mAnchor;
    KxArray<VyrMaterialBase> mOverrides;
    KxDbObjectIdArray mClassifications;
};

/// An entity that can have a style: every building element, space and zone is one.
class VyrDbStyledEntity : public VyrDbEntity {
    KX_DECLARE_CLASS(VyrDbStyledEntity, VyrDbEntity);

    [[nodiscard]] KxDbObjectId styleId() const { return mStyleId; }
    void setStyleId(KxDbObjectId id);

    [[nodiscard]] const CString& description() const { return mDescription; }
    void setDescription(CString text);

    /// What the user calls entities of this class.
    [[nodiscard]] virtual VyrRmCString localizedClassName() const { return {}; }

    [[nodiscard]] KxGeSimpleCurves baseCurve() const { return curve(); }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    KxDbObjectId mStyleId;
    CString mDescription;
};

/// An object that may bound a space.
class VyrDbObjectRef {
public:
    explicit VyrDbObjectRef(const VyrDbObjectId& object) : mId(object) {}

    [[nodiscard]] const VyrDbObjectId& id() const { return mId; }
    [[nodiscard]] KxDbObjectId hostId() const { return mId.hostId(); }

    /// True for walls, curtain walls and columns.
    [[nodiscard]] bool boundsSpaces() const;

private:
    VyrDbObjectId mId;
};
