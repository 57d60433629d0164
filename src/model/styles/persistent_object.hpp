#pragma once

#include "family/base/object.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/dxf_filer.hpp"
#include "host/database/transaction.hpp"

/// How the room book's persistent classes are known to the host.
inline KxRxClassInfo persistentClassInfo()
{
    return {.dwgVersion = 33,
            .maintenanceVersion = 0,
            .proxyFlags = 1,
            .dxfName = R"(L"VyrRoomBookDb")", // the letter and the quotes are part of the stored name
            .applicationText = "VYRROOMBOOKDB|Product Desc: Room book|Company: Ruzerido|WEB Address: ruzerido.example"};
}

/// What the objects that the room book keeps in a drawing share: they file the data of their family base, a version,
/// then their content. The content never travels through DXF.
template <class Object, class FamilyBase>
class RbkPersistentObject : public FamilyBase {
public:
    static constexpr std::int16_t kBirthVersion = 1;
    static constexpr std::int16_t kCurrentVersion = 80;

    [[nodiscard]] static Opened<Object> open(KxDbObjectId id, OpenMode mode, Erased erased = Erased::excluded)
    {
        return {id, mode, erased};
    }

    /// `noTransaction` outside one.
    [[nodiscard]] static Opened<Object> openTrans(KxDbObjectId id, OpenMode mode, Erased erased = Erased::excluded)
    {
        return ::openTrans<Object>(id, mode, erased);
    }

    [[nodiscard]] std::int16_t VyrBirthVersion() const override { return kBirthVersion; }
    [[nodiscard]] std::int16_t VyrCurrentVersion() const override { return kCurrentVersion; }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override
    {
        this->assertWriteEnabled();
        const VyrDwgFilingScope filing(*this);
        VyrDwgClassFilingScope classFiling(filer, *this);
        if (const auto status = FamilyBase::dwgInFields(filer); failed(status))
            return status;

        const auto version = classFiling.readVersion();
        if (version > kCurrentVersion)
            return ErrorStatus::versionTooNew;
        if (version >= kFirstVersionWithFlag && version <= kLastVersionWithFlag)
            filer.readBool();
        readContent(filer);
        return filer.status();
    }

    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override
    {
        this->assertReadEnabled();
        if (const auto status = FamilyBase::dwgOutFields(filer); failed(status))
            return status;
        filer.writeInt16(kCurrentVersion);
        writeContent(filer);
        return filer.status();
    }

    ErrorStatus dxfInFields(KxDbDxfFiler& filer) override
    {
        if (filer.acceptsObjectData())
            return FamilyBase::dxfInFields(filer);
        filer.setError(ErrorStatus::dxfRefused, vyrFilerErrorText());
        return ErrorStatus::dxfRefused;
    }

    ErrorStatus dxfOutFields(KxDbDxfFiler& filer) const override
    {
        return filer.acceptsObjectData() ? FamilyBase::dxfOutFields(filer) : ErrorStatus::declined;
    }

    using FamilyBase::scaleBy;
    ErrorStatus scaleBy(const VyrScaleInfo& change) override
    {
        FamilyBase::scaleBy(change);
        return this->scaleBy(change.factor());
    }

private:
    // These versions filed a flag that means nothing any more.
    static constexpr std::int16_t kFirstVersionWithFlag = 20;
    static constexpr std::int16_t kLastVersionWithFlag = 29;

    virtual void readContent(KxDbDwgFiler& filer) = 0;
    virtual void writeContent(KxDbDwgFiler& filer) const = 0;
};

/// A named style that holds its data by value. The data's name and description mirror the record's.
template <class Style, class Data>
class RbkStyleObject : public RbkPersistentObject<Style, VyrDbDictRecord> {
public:
    [[nodiscard]] const Data& getStyleData() const
    {
        this->assertReadEnabled();
        if (auto key = this->name(); !key.empty())
            mData.mName = std::move(key);
        return mData;
    }

    void setStyleData(Data data)
    {
        this->assertWriteEnabled();
        mData = std::move(data);
    }

    /// From another drawing, takes the style's data alone.
    ErrorStatus copyFrom(const KxDbObject& source) override
    {
        this->assertWriteEnabled();
        const Style* style = Style::cast(&source);
        if (!style)
            return ErrorStatus::unsuitable;
        if (!this->database() || this->database() == source.database())
            return KxDbObject::copyFrom(source);
        mData = style->getStyleData();
        return ErrorStatus::ok;
    }

protected:
    mutable Data mData; ///< a record is not told when its dictionary names it, so the name is fetched on reading

private:
    void readContent(KxDbDwgFiler& filer) override
    {
        mData.mDescription = this->description();
        mData.dwgInFields(filer, this);
    }

    void writeContent(KxDbDwgFiler& filer) const override { mData.dwgOutFields(filer, this); }
};
