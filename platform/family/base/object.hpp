#pragma once

#include "family/base/names.hpp"
#include "family/base/units.hpp"
#include "host/database/object.hpp"

#include <optional>

class VyrObjReferenceMap;

/// The root of the family's objects that are not drawn.
class VyrDbObject : public KxDbObject {
    KX_DECLARE_CLASS(VyrDbObject, KxDbObject);

    [[nodiscard]] const CString& description() const { return mDescription; }
    ErrorStatus setDescription(CString text);

    /// What the user calls objects of this class; empty when they have no name of their own.
    [[nodiscard]] virtual VyrRmCString displayName() const { return {}; }

    /// The object versions with which the class came into being, and with which it is filed now.
    [[nodiscard]] virtual std::int16_t VyrBirthVersion() const { return 1; }
    [[nodiscard]] virtual std::int16_t VyrCurrentVersion() const { return 1; }
    /// The version that the object was last read with; 0 when it has never been read.
    [[nodiscard]] std::int16_t readVersion() const { return mReadVersion; }
    [[nodiscard]] bool isBeingRead() const { return mReaders.value > 0; }

    /// Gives the object the content that a new one has in this drawing.
    virtual void setToStandard(KxDbDatabase* drawing);

    virtual void getReferencedObjects(VyrObjReferenceMap& references) const;

    /// For a change of the drawing's unit. The base class holds no lengths.
    virtual ErrorStatus scaleBy(const VyrScaleInfo& change);
    virtual ErrorStatus scaleBy(double factor);

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;
    ErrorStatus dxfInFields(KxDbDxfFiler& filer) override;
    ErrorStatus dxfOutFields(KxDbDxfFiler& filer) const override;

private:
    friend class VyrDwgFilingScope;
    friend class VyrDwgClassFilingScope;

    CString mDescription;
    std::int16_t mReadVersion = 0;
    Resident<int> mReaders;
};

/// What one part of an element is made of.
struct VyrComponentMaterial {
    int index = 0;
    CString name;
    KxDbObjectId materialId;
};

using VyrComponentMaterials = KxArray<VyrComponentMaterial>;

/// A style, or any other object that a family dictionary holds by name.
class VyrDbDictRecord : public VyrDbObject {
    KX_DECLARE_CLASS(VyrDbDictRecord, VyrDbObject);

    [[nodiscard]] CString name() const { return key(); }

    /// The materials that the style gives its elements; nothing when it leaves that to them.
    [[nodiscard]] virtual std::optional<VyrComponentMaterials> componentMaterials() const { return std::nullopt; }
};

/// Settings of which a drawing has one set.
class VyrDbVars : public VyrDbObject {
    KX_DECLARE_CLASS(VyrDbVars, VyrDbObject);
};

/// Marks an object as being read for as long as it lives.
class VyrDwgFilingScope {
public:
    explicit VyrDwgFilingScope(VyrDbObject& object) : mObject(object) { ++mObject.mReaders.value; }
    VyrDwgFilingScope(const VyrDwgFilingScope&) = delete;
    VyrDwgFilingScope& operator=(const VyrDwgFilingScope&) = delete;
    ~VyrDwgFilingScope() { --mObject.mReaders.value; }

private:
    VyrDbObject& mObject;
};

/// The reading of what one class has filed, which begins with its version.
class VyrDwgClassFilingScope {
public:
    VyrDwgClassFilingScope(KxDbDwgFiler& filer, VyrDbObject& object) : mFiler(filer), mObject(object) {}

    /// Reads the version, and keeps it as the object's `readVersion`.
    std::int16_t readVersion();

private:
    KxDbDwgFiler& mFiler;
    VyrDbObject& mObject;
};

/// The text that goes with a filer's refusal of an object's data.
[[nodiscard]] VyrRmCString vyrFilerErrorText();
