/*
 * Stores definitions of properties and the values that objects have for them. The two are linked
 * by the numeric id of a property, by which both kinds of list are searched. Each value is written
 * as its type followed by its content, so that the reader can prepare the right alternative before
 * it reads the content.
 */
#include "family/annotation/property_set.hpp"

#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(VyrPropertySetDefinition);
KX_DEFINE_CLASS(VyrPropertySet);

namespace {

void writeValue(KxDbDwgFiler& filer, const VyrPropertyValue& value)
{
    // The index of the alternative is stored as the type, so a new order of the variant or of the
    // enumeration would misread existing drawings.
    filer.write(static_cast<VyrPropertyType>(value.index()));
    std::visit([&](const auto& held) { filer.write(held); }, value);
}

VyrPropertyValue readValue(KxDbDwgFiler& filer)
{
    VyrPropertyType type{};
    filer.read(type);
    // A number outside the enumeration, such as 3, marks the stream as damaged. The function still
    // returns a value, an empty text, and the caller learns of the failure from the filer's
    // status.
    if (type < VyrPropertyType::integer || type > VyrPropertyType::text)
        filer.fail(ErrorStatus::damagedStream);
    VyrPropertyValue value = blankValueOf(type);
    // The blank value already holds the alternative of the stored type, so the visit reads exactly
    // that type.
    std::visit([&](auto& held) { filer.read(held); }, value);
    return value;
}

auto hasId(std::int32_t id)
{
    // Works for definitions and values alike, as both have an `id`. The id is captured by value
    // because the predicate outlives this call.
    return [id](const auto& property) { return property.id == id; };
}

} // namespace

VyrPropertyValue blankValueOf(VyrPropertyType type)
{
    switch (type) {
    // The type of the literal selects the alternative: 0 gives the integer and 0.0 the real,
    // although both are zero.
    case VyrPropertyType::integer: return 0;
    case VyrPropertyType::real: return 0.0;
    default: return CString();
    }
}

ErrorStatus VyrPropertySetDefinition::addPropertyDef(VyrPropertyDef property)
{
    // Only the id has to be unique; names are not compared. A refused property leaves the
    // definition untouched.
    if (mProperties.findIf(hasId(property.id)))
        return ErrorStatus::duplicate;
    assertWriteEnabled();
    mProperties.push_back(std::move(property));
    return ErrorStatus::ok;
}

ErrorStatus VyrPropertySetDefinition::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    mProperties.clear();
    filer.readList([&] {
        VyrPropertyDef& property = mProperties.emplace_back();
        filer.read(property.name, property.id, property.description, property.isVisible, property.order);
        property.defaultValue = readValue(filer);
    });
    return filer.status();
}

ErrorStatus VyrPropertySetDefinition::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.writeList(mProperties, [&](const VyrPropertyDef& property) {
        filer.write(property.name, property.id, property.description, property.isVisible, property.order);
        writeValue(filer, property.defaultValue);
    });
    return filer.status();
}

const VyrProperty* VyrPropertySet::findPropertyId(std::int32_t id) const
{
    // The pointer leads into the array, so it must not be kept across a `setProperty`, which may
    // move the elements.
    return mProperties.findIf(hasId(id));
}

void VyrPropertySet::setProperty(VyrProperty property)
{
    assertWriteEnabled();
    if (VyrProperty* existing = mProperties.findIf(hasId(property.id)))
        *existing = std::move(property);
    else
        mProperties.push_back(std::move(property));
}

ErrorStatus VyrPropertySet::dwgInFields(KxDbDwgFiler& filer)
{
    ParentClass::dwgInFields(filer);
    // The definition is read as a hard pointer but the described object as a plain id, just as
    // `dwgOutFields` writes them.
    mDefinitionId = filer.readHardPointerId();
    filer.read(mDescribedId);
    mProperties.clear();
    filer.readList([&] {
        // The id precedes the type and content that `readValue` takes from the stream.
        const std::int32_t id = filer.readInt32();
        mProperties.push_back({id, readValue(filer)});
    });
    return filer.status();
}

ErrorStatus VyrPropertySet::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.writeHardPointerId(mDefinitionId);
    filer.write(mDescribedId);
    filer.writeList(mProperties, [&](const VyrProperty& property) {
        filer.write(property.id);
        writeValue(filer, property.value);
    });
    return filer.status();
}
