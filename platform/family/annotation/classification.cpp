/*
 * Stores classification definitions and their classes in a drawing. A definition holds just the
 * ids of its classes, which are database objects of their own, so a search by name opens them one
 * after another. Fields are read in the order in which they are written, after those of the parent
 * class.
 */
#include "family/annotation/classification.hpp"

#include "host/database/database.hpp"
#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(VyrClassification);
KX_DEFINE_CLASS(VyrClassificationDef);

ErrorStatus VyrClassification::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    filer.read(mName);
    return filer.status();
}

ErrorStatus VyrClassification::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.write(mName);
    return filer.status();
}

KxDbObjectId VyrClassificationDef::addClassification(CString title)
{
    // The class needs a database to live in; without one the list stays unchanged.
    if (!database())
        return {};
    assertWriteEnabled();
    return mClassifications.emplace_back(
        database()->addObject(std::make_unique<VyrClassification>(std::move(title)), objectId()).id());
}

KxDbObjectId VyrClassificationDef::findClassification(std::string_view title) const
{
    // Names are not checked for duplicates when added, so the earliest class of that name wins.
    // One that cannot be opened is skipped.
    for (const KxDbObjectId id : mClassifications)
        if (const auto classification = openForRead<VyrClassification>(id);
            classification && classification->name() == title)
            return id;
    return {};
}

ErrorStatus VyrClassificationDef::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    mClassifications.clear();
    filer.readList([&] { mClassifications.push_back(filer.readHardPointerId()); });
    return filer.status();
}

ErrorStatus VyrClassificationDef::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.writeList(mClassifications, [&](KxDbObjectId id) { filer.writeHardPointerId(id); });
    return filer.status();
}
