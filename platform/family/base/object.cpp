/*
 * Files the description that the family's undrawn objects share, and gives them neutral defaults
 * for references and scaling. Each filing method runs the host's part first and the description
 * second, so reading and writing must keep the same order. The filer's status is what the caller
 * gets back.
 */
#include "family/base/object.hpp"

#include "family/base/texts.hpp"
#include "host/database/dwg_filer.hpp"
#include "host/database/dxf_filer.hpp"

KX_DEFINE_CLASS(VyrDbObject);
KX_DEFINE_CLASS(VyrDbDictRecord);
KX_DEFINE_CLASS(VyrDbVars);

namespace {

constexpr std::int16_t kDescriptionCode = 3;

} // namespace

ErrorStatus VyrDbObject::setDescription(CString text)
{
    assertWriteEnabled();
    mDescription = std::move(text);
    return ErrorStatus::ok;
}

void VyrDbObject::setToStandard(KxDbDatabase* /*drawing*/)
{
    // Goes through the setter, so the object must be open for writing here too.
    setDescription({});
}

void VyrDbObject::getReferencedObjects(VyrObjReferenceMap& /*references*/) const
{
    assertReadEnabled();
}

ErrorStatus VyrDbObject::scaleBy(const VyrScaleInfo& /*change*/)
{
    return ErrorStatus::ok;
}

ErrorStatus VyrDbObject::scaleBy(double /*factor*/)
{
    return ErrorStatus::ok;
}

ErrorStatus VyrDbObject::dwgInFields(KxDbDwgFiler& filer)
{
    assertWriteEnabled();
    KxDbObject::dwgInFields(filer);
    filer.read(mDescription);
    return filer.status();
}

ErrorStatus VyrDbObject::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbObject::dwgOutFields(filer);
    filer.write(mDescription);
    return filer.status();
}

ErrorStatus VyrDbObject::dxfInFields(KxDbDxfFiler& filer)
{
    assertWriteEnabled();
    KxDbObject::dxfInFields(filer);
    const resbuf item = filer.read(kDescriptionCode);
    // An item that holds no text leaves the description as it was.
    if (const auto* text = std::get_if<CString>(&item.value))
        mDescription = *text;
    return filer.status();
}

ErrorStatus VyrDbObject::dxfOutFields(KxDbDxfFiler& filer) const
{
    KxDbObject::dxfOutFields(filer);
    filer.write(kDescriptionCode, mDescription);
    return filer.status();
}

std::int16_t VyrDwgClassFilingScope::readVersion()
{
    // The version goes to the caller and into the object in one step, so the two agree. It comes
    // off the filer at its current position, so call this before reading the fields that follow
    // it.
    return mObject.mReadVersion = mFiler.readInt16();
}

VyrRmCString vyrFilerErrorText()
{
    return vyrText(VyrBaseText::filerRefusesData);
}
