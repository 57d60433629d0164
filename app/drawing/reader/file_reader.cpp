/*
 * Reads the styles, settings and elements of one file into its database. The elements are listed
 * first, which checks their ids, then created in the order of their stages, and only then
 * modified, so that a change can name any element of the file. `mFile.elementIds` ties the passes
 * together: `listElements` enters each id, `create` fills in the entity, and `elementNamed` looks
 * it up. Members that no pass has asked for are refused at the end.
 */
#include "app/drawing/reader/file_reader.hpp"

#include "family/base/material.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/spaces/space.hpp"

#include <fmt/format.h>

namespace app {
namespace {

/// A solid that cannot be made is the file's fault.
template <class Work>
void asElement(const Members& members, Work work)
try {
    // Only a `Tessor::Failure` is turned into a refusal that names the element; other exceptions
    // pass through.
    work();
} catch (const Tessor::Failure& failure) {
    members.refuse(failure.what());
}

} // namespace

// The file and its database are held by reference, so they must outlive the reader, and the
// database must be set.
FileReader::FileReader(DrawingFile& file, Referrer referrer)
    : mFile(file), mDatabase(*file.database), mReferrer(std::move(referrer))
{
}

void FileReader::read(Members& drawing)
{
    // Must come before the elements, since `styleOf` finds only what is in `mStyles`.
    if (const auto styles = drawing.find("styles"))
        readStyles(*styles);
    if (const auto settings = drawing.find("roomBook"))
        readSettings(Members(settings->about("roomBook")));

    KxArray<Element> elements = listElements(drawing["elements"]);
    // A door may be listed before its wall: the sort moves it behind all standing elements. Being
    // stable, it keeps the file's order within a stage.
    std::ranges::stable_sort(elements, {}, [](const Element& element) { return element.type.stage; });
    for (Element& element : elements)
        asElement(element.members, [&] { create(element); });

    for (Element& element : elements) {
        // Null for an entity that is not a `VyrDbElement`; its `overrides` or `interferences` then
        // stay unread and are refused below.
        if (const auto modified = openForWrite<VyrDbElement>(mFile.elementIds.at(element.id)))
            asElement(element.members, [&] { modify(*modified, element.members); });
        element.members.refuseUnknown();
    }
}

KxArray<FileReader::Element> FileReader::listElements(const Value& elements)
{
    KxArray<Element> listed;
    for (const Value& item : elements.items()) {
        // The name used in refusals grows with what is known: `element 3`, then `element "east"`,
        // then `wall "east"`.
        const CString id = Members(item.about(fmt::format("element {}", listed.size() + 1)))["id"].label();
        const Value type = Members(item.about("element " + inQuotes(id)))["type"];
        Element element{id, typeOf(type), Members(item.about(type.text() + ' ' + inQuotes(id)))};
        element.members.find("id");
        element.members.find("type");
        // Enters the id without an entity, so that `unnamedEdges` also accepts elements that are
        // created later.
        if (!mFile.elementIds.try_emplace(id).second)
            element.members.refuse("duplicate id");
        listed.push_back(std::move(element));
    }
    return listed;
}

FileReader::ElementType FileReader::typeOf(const Value& type)
{
    // A new type needs a row here. Its stage must come after that of the elements it looks up by
    // id, because only created ones have an entity.
    return type.choice<ElementType>({
        {"wall", {Stage::standing, &FileReader::readWall}},
        {"curtainWall", {Stage::standing, &FileReader::readCurtainWall}},
        {"curtainWallUnit", {Stage::standing, &FileReader::readCurtainWallUnit}},
        {"slab", {Stage::standing, &FileReader::readSlab}},
        {"roofSlab", {Stage::standing, &FileReader::readRoofSlab}},
        {"roof", {Stage::standing, &FileReader::readRoof}},
        {"column", {Stage::standing, &FileReader::readColumn}},
        {"beam", {Stage::standing, &FileReader::readBeam}},
        {"massElement", {Stage::standing, &FileReader::readMassElement}},
        {"block", {Stage::standing, &FileReader::readBlock}},
        {"multiInsertBlock", {Stage::standing, &FileReader::readMultiInsertBlock}},
        {"multiViewBlock", {Stage::standing, &FileReader::readMultiViewBlock}},
        {"reference", {Stage::standing, &FileReader::readReference}},
        {"door", {Stage::inserted, &FileReader::readDoor}},
        {"window", {Stage::inserted, &FileReader::readWindow}},
        {"opening", {Stage::inserted, &FileReader::readOpening}},
        {"windowAssembly", {Stage::inserted, &FileReader::readWindowAssembly}},
        {"cornerWindow", {Stage::inserted, &FileReader::readCornerWindow}},
        {"space", {Stage::space, &FileReader::readSpace}},
        {"zone", {Stage::zone, &FileReader::readZone}},
    });
}

void FileReader::create(Element& element)
{
    const auto entity = mDatabase.addToModelSpace((this->*element.type.read)(element.members));
    mFile.elementIds[element.id] = entity.id();
    describe(*entity, element.members);
}

void FileReader::describe(KxDbEntity& entity, Members& members)
{
    if (const auto notes = members.find("notes"))
        VyrDbEntity::setNotes(entity, notes->text());
    // Null for an entity of another class; a `description` is then not read, and `read` refuses it
    // as unknown.
    if (auto* styled = VyrDbStyledEntity::cast(&entity))
        styled->setDescription(members.get("description", &Value::text));
    if (const auto style = VyrDbSpace::cast(&entity) ? members.find("materialStyle") : std::nullopt)
        pickMaterialStyle(entity.objectId(), *style);
}

void FileReader::modify(VyrDbElement& element, Members& members)
{
    for (const Value& item : members.list("overrides", kMostParts)) {
        Members entry(item);
        const auto components = openForRead<VyrDbDictRecord>(element.styleId())->componentMaterials();
        const int count = components ? static_cast<int>(components->size()) : 0;
        // With several components the last cannot be chosen: four allow 1 to 3, stored as 0 to 2,
        // while a single one allows 1.
        const int layers = count > 1 ? count - 1 : count;
        element.addDisplayOverride({entry["component"].wholeNumber(1, layers) - 1, materialNamed(entry["material"])});
        entry.refuseUnknown();
    }

    auto* frame = VyrDbGridAssembly::cast(&element);
    // A grid assembly takes no modifiers: the key stays unread and is refused as unknown.
    for (const Value& item : frame ? KxArray<Value>{} : members.list("modifiers", kMostParts)) {
        using enum VyrBodyModifier::Kind;
        Members entry(item);
        const auto kind = entry["operation"].choice<VyrBodyModifier::Kind>(
            {{"add", additive}, {"addAndOpen", additiveCutOpenings}, {"merge", merging}, {"subtract", subtractive}});
        const Solid solid = readSolid(entry, unnamedEdges());
        // Takes the body from its own system into the drawing's and from there into the element's.
        element.addBodyModifier({kind, solid.body.transformed(element.ecs().inverse() * solid.system)});
        entry.refuseUnknown();
    }

    for (const Value& item : members.list("interferences", kMostParts)) {
        using enum VyrInterference::Kind;
        Members entry(item);
        const auto kind =
            frame ? entry["operation"].choice<VyrInterference::Kind>({{"add", additive}})
                  : entry["operation"].choice<VyrInterference::Kind>({{"add", additive}, {"subtract", subtractive}});
        const KxDbObjectId other = elementNamed(entry["with"], VyrDbEntity::desc(), "building element");
        if (other == element.objectId() || (frame && other.isKindOf(VyrDbGridAssembly::desc())))
            members.refuse(fmt::format("it cannot interfere with {}", inQuotes(entry["with"].label())));
        element.addInterference({kind, other});
        if (frame)
            frame->setIncludesInterferences(true);
        entry.refuseUnknown();
    }
}

KxDbObjectId FileReader::materialNamed(const Value& name) const
{
    // A name not met before makes a new material, so a misspelt one is not refused.
    return VyrMaterialDictionary(&mDatabase).getOrAddRecord(name.name());
}

KxDbObjectId FileReader::styleOf(const Value& name, std::string_view type) const
{
    const auto style = mStyles.find(name.text());
    if (style == mStyles.end())
        name.context().refuse(fmt::format("no style {}", inQuotes(name.text())));
    // An empty `type` accepts a style of any type.
    if (!type.empty() && style->second.type != type)
        name.context().refuse(
            fmt::format("style {} is of type {}, not {}", inQuotes(name.text()), style->second.type, type));
    return style->second.id;
}

KxDbObjectId FileReader::elementNamed(const Value& id, const KxRxClass* wanted, std::string_view what) const
{
    const auto element = mFile.elementIds.find(id.label());
    if (element == mFile.elementIds.end())
        id.context().refuse(fmt::format("no {} {}", what, inQuotes(id.label())));
    if (!element->second.isKindOf(wanted))
        id.context().refuse(fmt::format("{} is no {}", inQuotes(id.label()), what));
    return element->second;
}

EdgeNamer FileReader::unnamedEdges() const
{
    // The edge gets no name, but the id must still exist. The function holds `this` and must not
    // outlive the reader.
    return [this](const Value& by) {
        if (!mFile.elementIds.contains(by.label()))
            by.context().refuse(fmt::format("no element {}", inQuotes(by.label())));
        return nullptr;
    };
}

} // namespace app
