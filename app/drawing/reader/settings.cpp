/*
 * Reads the settings of the room book into the drawing file's `roomBook`, and lets a space pick
 * one of the material styles found there. The settings are optional, and one that is absent leaves
 * the value in `roomBook` as it was. Lists of words for surfaces and tags are folded into a single
 * bit mask. The material styles must have been read before a space picks one, because the choice
 * is looked up among them by name.
 */
#include "app/drawing/reader/file_reader.hpp"

#include "framework/enums.hpp"
#include "system/files.hpp"
#include "system/text.hpp"

#include <array>
#include <set>
#include <span>

namespace app {
namespace {

using Kinds = RoomBookSettings::Kinds;

// Surface types and the finish symbol for the totals share one mask, so their bits must stay
// distinct.
constexpr Kinds kWalls = bitOf(eSurfaceType::side);
constexpr Kinds kFloors = bitOf(eSurfaceType::floor);
constexpr Kinds kCeilings = bitOf(eSurfaceType::ceiling);
constexpr Kinds kPerimeters = bitOf(eSurfaceType::circumference);
constexpr Kinds kFurniture = bitOf(eSurfaceType::furnishing);
constexpr Kinds kTotals = bitOf(eFinishSymbolType::totals);
constexpr Kinds kAllTags = kWalls | kFloors | kCeilings | kPerimeters | kFurniture | kTotals;

/// The totals are always reported, so only the tags may ask for them; they come last, to be left out of the surfaces.
constexpr std::array<std::pair<std::string_view, Kinds>, 6> kKindWords{{{"walls", kWalls},
                                                                        {"floors", kFloors},
                                                                        {"ceilings", kCeilings},
                                                                        {"perimeters", kPerimeters},
                                                                        {"furniture", kFurniture},
                                                                        {"totals", kTotals}}};

Kinds readKinds(const KxArray<Value>& words, bool withTotals)
{
    // Without the totals the span stops one entry short, which leaves five words to choose from.
    // This relies on the totals being last in the table.
    const std::span<const std::pair<std::string_view, Kinds>> accepted(kKindWords.begin(),
                                                                       kKindWords.end() - (withTotals ? 0 : 1));
    Kinds kinds = 0;
    // A word given twice changes nothing, and an empty list gives 0.
    for (const Value& word : words)
        kinds |= word.choice(accepted);
    return kinds;
}

Kinds readFinishTags(const Value& tags)
{
    // A plain flag stands for all kinds or none; anything else is read as a list of words, in
    // which the totals are allowed.
    if (tags.isFlag())
        return tags.flag() ? kAllTags : 0;
    return readKinds(tags.items(), true);
}

RoomBookSettings::MaterialStyle readMaterialStyle(const CString& name, Members members,
                                                  const std::function<KxDbObjectId(const Value&)>& materialNamed)
{
    RoomBookSettings::MaterialStyle style{name, members.get("description", &Value::text)};
    // Furniture and totals are not looked up here, so a style that gives materials for them is
    // refused below as having unknown members.
    for (const auto& [key, kind] :
         {std::pair{"walls", kWalls}, {"floors", kFloors}, {"ceilings", kCeilings}, {"perimeters", kPerimeters}})
        if (const auto materials = members.find(key)) {
            KxDbObjectIdArray& ids = style.materials[kind];
            // The list may be empty, and a material named twice is kept once, at its first place.
            for (const Value& material : materials->items(0, kMostParts))
                ids.appendUnique(materialNamed(material));
        }
    members.refuseUnknown();
    return style;
}

} // namespace

void FileReader::readSettings(Members settings)
{
    RoomBookSettings& read = mFile.roomBook;
    if (const auto surfaces = settings.find("surfaces")) {
        const KxArray<Value> words = surfaces->items(1);
        // Caught here for the sake of the message: `readKinds` would refuse the word too, but
        // without saying why.
        if (words.findIf([](const Value& word) { return word.text() == "totals"; }))
            surfaces->refuse("cannot hold the totals, which are always reported");
        read.surfaces = readKinds(words, false);
    }
    if (const auto collect = settings.find("collectMaterial"))
        read.collectAllMaterials = collect->choice<bool>({{"finishes", false}, {"all", true}});
    if (const auto tags = settings.find("quantityTags"))
        read.quantityTags = tags->flag();
    if (const auto tags = settings.find("finishTags"))
        read.finishTags = readFinishTags(*tags);
    if (const auto name = settings.find("template")) {
        read.templateName = name->name();
        // Whole parts of the path are compared, so `a/../b` is refused while a name such as `a..b`
        // passes.
        if (split(nativePath(*read.templateName), '/').contains(".."))
            name->refuse("leads out of the folder of templates");
    }

    std::set<CString> names;
    if (const auto styles = settings.find("materialStyles"))
        for (const auto& [name, value] : styles->entries()) {
            const Members style(value.about("material style " + inQuotes(name)));
            // Names are compared in lower case, so "Oak" and "OAK" cannot stand side by side,
            // though each style keeps its spelling.
            if (!names.insert(toLower(name)).second)
                style.refuse("its name differs from another only in letter case");
            read.materialStyles.push_back(
                readMaterialStyle(name, style, [&](const Value& material) { return materialNamed(material); }));
        }
    settings.refuseUnknown();
}

void FileReader::pickMaterialStyle(KxDbObjectId space, const Value& name)
{
    const auto& styles = mFile.roomBook.materialStyles;
    // A binary search needs the styles sorted by name. `readSettings` appends them in the order of
    // the entries, so anything that reorders or adds styles must keep them sorted.
    if (!std::ranges::binary_search(styles, name.text(), {}, &RoomBookSettings::MaterialStyle::name))
        name.context().refuse("no material style " + inQuotes(name.text()));
    // The space is remembered by its database id, so it must be in the database before this is
    // called. A second choice for the same space replaces the first.
    mFile.roomBook.materialStyleOfSpace[space] = name.text();
}

} // namespace app
