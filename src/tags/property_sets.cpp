/*
 * Stores tag properties in the drawing as property sets, each tied to a definition found by name.
 * getPropertySetDefinition looks a definition up or creates it, and setDataToPropertySet fills the
 * matching set in the extension dictionary of a tag. writeProperties joins the two: it lends the
 * context to the manager, gathers the values and writes them. Values are matched to definitions by
 * position, so both must be made from the same list.
 */
#include "tags/tag_manager.hpp"

#include "family/annotation/mv_block_reference.hpp"
#include "family/annotation/property_set.hpp"
#include "framework/drawing_utils.hpp"
#include "framework/room_book_utils.hpp"
#include "host/database/database.hpp"
#include "host/runtime/application.hpp"
#include "model/results/sub_face.hpp"

namespace {

// openOrAddSet recognises a set by its definition, so nothing here searches for this key.
constexpr std::string_view kAnonymousKey = "*";

/// Gives a variable a value for a scope, and afterwards its default.
template <class T>
class Lent {
public:
    Lent(T& variable, const T& value) : mVariable(variable) { mVariable = value; }
    // A copy would reset the variable as soon as it went out of scope, while the original still
    // counted on it.
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    // Resets to an empty value, not to the earlier one, so a nested loan of the same variable
    // would leave the outer scope with nothing.
    ~Lent() { mVariable = {}; }

private:
    T& mVariable;
};

Opened<VyrPropertySet> openOrAddSet(KxDbDictionary& sets, KxDbObjectId object, KxDbObjectId definition)
{
    // Opens each set for reading to compare it, and just the matching one for writing.
    for (const KxDbObjectId id : sets.ids())
        if (const auto set = openForRead<VyrPropertySet>(id); set && set->definitionId() == definition)
            return openForWrite<VyrPropertySet>(id);
    return sets.add(kAnonymousKey, std::make_unique<VyrPropertySet>(definition, object));
}

} // namespace

VyrRmCString VyrDbRbkIDtagManager::propertySetName(eFinishSymbolType type) const
{
    // Creation, lookup and erasure all build the name here. With another suffix, definitions made
    // under the old one are no longer found.
    return VyrDbRbkUtils::enumFinishSymbolTypeToStringProperty(type) + mPropertySetDefSuffix;
}

ErrorStatus VyrDbRbkIDtagManager::getPropertySetDefinition(eFinishSymbolType type, const PropDataList& properties,
                                                           KxDbObjectId& definition, bool create, bool totals) const
{
    definition = {};
    if (!workingDatabase())
        return ErrorStatus::missing;
    const VyrPropertySetDefinitionDictionary dictionary(workingDatabase());
    if (!dictionary.openDictionary())
        return ErrorStatus::unsuitable;

    // Totals of every type share a single definition.
    const eFinishSymbolType kind = totals ? eFinishSymbolType::totals : type;
    const VyrRmCString name = propertySetName(kind);
    // An existing definition is returned as it stands; the given properties count just when a new
    // one is made.
    definition = dictionary.getRecordId(name);
    if (definition || !create)
        return definition ? ErrorStatus::ok : ErrorStatus::notFound;

    const auto added = dictionary.addNewRecord(name, std::make_unique<VyrPropertySetDefinition>());
    if (!added)
        return added.status();
    definition = added.id();
    added->setAppliesTo({VyrDbMvBlockRef::className()});
    setMaterialIdXRecord(*added, 0, 0);
    ErrorStatus status = added->setDescription(VyrDbRbkUtils::enumFinishSymbolTypeToStringPropertyDesc(kind));
    for (const PropData& property : properties)
        status = added->addPropertyDef(createPropertyDef(property));
    return status;
}

void VyrDbRbkIDtagManager::eraseUnusedPropertySetDefinitions() const
{
    KxDbDatabase* drawing = workingDatabase();
    const VyrPropertySetDefinitionDictionary dictionary(drawing);
    if (!dictionary.isAvailable())
        return;
    KxDbObjectIdArray definitions;
    for (const eFinishSymbolType type : kTaggedFinishTypes)
        if (const KxDbObjectId id = dictionary.getRecordId(propertySetName(type)))
            definitions.push_back(id);
    // Cuts the list down to the definitions that nothing in the drawing refers to. It must come
    // before the loop, which erases whatever is left in the list.
    drawing->purge(definitions);
    for (const KxDbObjectId id : definitions)
        CsDbUtils::eraseObject(id);
}

VyrPropertyDef VyrDbRbkIDtagManager::createPropertyDef(const PropData& property)
{
    // The position, counted from 0, is the id by which createProperty addresses the value later;
    // the display order counts from 1. Position 8 thus becomes id 8 and order 9.
    return {.name = property.mName,
            .id = property.mPosition,
            .description = property.mName,
            .defaultValue = property.mDefault,
            .order = property.mPosition + 1};
}

VyrProperty VyrDbRbkIDtagManager::createProperty(const PropData& property)
{
    return {property.mPosition, property.mValue};
}

Opened<KxDbDictionary> VyrDbRbkIDtagManager::getVyrPropertySetsDictId(KxDbObjectId object)
{
    auto owner = openForRead(object);
    if (!owner)
        return ErrorStatus::missing;
    // Asks for write access just when a dictionary has to be created. If that is refused, the id
    // stays null and the next check reports it as missing.
    if (!owner->extensionDictionary() && succeeded(owner.upgrade()))
        owner->createExtensionDictionary();
    const auto extensions = openForWrite<KxDbDictionary>(owner->extensionDictionary());
    if (!extensions)
        return ErrorStatus::missing;
    if (extensions->has(kVyrPropertySetsKey))
        return extensions->openAt<KxDbDictionary>(kVyrPropertySetsKey, OpenMode::write);
    return extensions->add(kVyrPropertySetsKey, std::make_unique<KxDbDictionary>());
}

ErrorStatus VyrDbRbkIDtagManager::setDataToPropertySet(KxDbObjectId object, const PropDataList& properties,
                                                       KxDbObjectId definition)
{
    if (!definition)
        return ErrorStatus::nullId;
    const auto sets = getVyrPropertySetsDictId(object);
    if (!sets)
        return sets.status();
    const auto set = openOrAddSet(*sets, object, definition);
    if (set)
        for (const PropData& property : properties)
            set->setProperty(createProperty(property));
    // When the set could not be opened or added, the loop was skipped and this carries the reason.
    return set.status();
}

void VyrDbRbkIDtagManager::updateMaterialIDtagData(const KxDbObjectIdArray& tags, const Context& context)
{
    const VyrRbkSubFaceData* subFace = context.mpSubFace;
    if (!subFace)
        return;
    // Tags without a marker, or with an id from another piece, are left alone. The marker counts
    // materials from 1 and the values from 0, hence the subtraction: marker 1 reads the first
    // material.
    for (const KxDbObjectId tag : tags)
        if (const auto marker = getMaterialIdXRecord(tag); marker && subFace->mQuantityIds.contains(marker->quantityId))
            writeProperties(tag, context, finishSymbolTypeOf(subFace->mSurfaceType), marker->quantityId,
                            marker->materialIndex - 1, false);
}

void VyrDbRbkIDtagManager::writeProperties(KxDbObjectId tag, const Context& context, eFinishSymbolType type,
                                           QuantityId id, std::int32_t materialIndex, bool total)
{
    // getPropertyData reads the context from the member. The loan ends with this call, so no
    // pointers into the results stay behind in the manager.
    const Lent lent(mContext, context);
    KxDbObjectId definition;
    // Creation is off, so the empty property list has no effect, and a tag whose definition is
    // absent from the drawing stays unchanged.
    if (succeeded(getPropertySetDefinition(type, {}, definition, false, total)))
        setDataToPropertySet(tag, getPropertyData(type, id, materialIndex, total), definition);
}
