#pragma once

#include "family/base/object_id.hpp"
#include "host/runtime/rx_object.hpp"
#include "system/vectors.hpp"

/// Ties an entity to another object, so that it follows it. An anchor is a value that its entity holds, copies and
/// files; it needs a default constructor for that.
class VyrAnchor : public KxRxObject {
    KX_DECLARE_CLASS(VyrAnchor, KxRxObject);

    [[nodiscard]] virtual std::unique_ptr<VyrAnchor> clone() const = 0;

    /// The coordinate system in which the anchored entity's placement is given.
    [[nodiscard]] virtual Matrix3 frame() const = 0;

    [[nodiscard]] const VyrDbObjectId& referencedObject() const { return mReferenced; }
    void setReferencedObject(const VyrDbObjectId& id) { mReferenced = id; }

    virtual ErrorStatus dwgInFields(KxDbDwgFiler& filer) { return mReferenced.dwgIn(filer); }
    virtual ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const { return mReferenced.dwgOut(filer); }

private:
    VyrDbObjectId mReferenced;
};
