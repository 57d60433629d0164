#pragma once

#include "family/application/extension_record.hpp"
#include "host/database/opened.hpp"
#include "system/cloning_ptr.hpp"

class VyrDbSpace;
class VyrDbZone;

/// What is known about a space or zone beyond its shape.
class VyrExtensionData {
public:
    /// Records come back as plain `VyrExtensionRecord`s, from which their modules rebuild their own.
    ErrorStatus dwgInFields(KxDbDwgFiler& filer);
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const;

    CString mNumber; ///< a property: derived from the space or zone, and never filed
    KxArray<CloningPtr<VyrExtensionRecord>> mRecords;
};

class VyrDataSpaceEx : public VyrExtensionData {};
class VyrDataZoneEx : public VyrExtensionData {};

/// Holds extension data in the extension dictionary of its space or zone.
template <class Data>
class VyrDbDataExtension : public KxDbObject {
public:
    [[nodiscard]] const Data& data() const { return mData; }

    void setData(Data newData)
    {
        assertWriteEnabled();
        mData = std::move(newData);
    }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override
    {
        assertWriteEnabled();
        KxDbObject::dwgInFields(filer);
        return mData.dwgInFields(filer);
    }

    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override
    {
        KxDbObject::dwgOutFields(filer);
        return mData.dwgOutFields(filer);
    }

private:
    Data mData;
};

class VyrDbDataSpaceExtension : public VyrDbDataExtension<VyrDataSpaceEx> {
    KX_DECLARE_CLASS(VyrDbDataSpaceExtension, KxDbObject);
};

class VyrDbDataZoneExtension : public VyrDbDataExtension<VyrDataZoneEx> {
    KX_DECLARE_CLASS(VyrDbDataZoneExtension, KxDbObject);
};

/// The way to the extension data of spaces and zones.
class VyrDbExtensionDataManager {
public:
    static const VyrDbExtensionDataManager& instance();

    /// Opening for write creates what is missing; opening for read answers `notFound`.
    [[nodiscard]] Opened<VyrDbDataSpaceExtension> getDataSpace(const VyrDbSpace& space, OpenMode mode) const;
    [[nodiscard]] Opened<VyrDbDataZoneExtension> getDataZone(const VyrDbZone& zone, OpenMode mode) const;

    /// Fills in the properties that follow from the space or zone itself.
    void getDataSpaceProperty(const VyrDbSpace& space, VyrDataSpaceEx& data) const;
    void getDataZoneProperty(const VyrDbZone& zone, VyrDataZoneEx& data) const;
};
