/*
 * Checks that what a calculation adds to a drawing survives saving and opening, and that damaged
 * or newer objects are refused. A saved file has two parts, the design and the list of filed
 * objects. The helpers take the list apart, count it by class, or put a changed list back in front
 * of the same design. The fixture works on one open drawing at a time, so a text or count needed
 * later is taken before the next drawing is opened.
 */
#include "app/drawing/store/json_text.hpp"
#include "app/settings.hpp"
#include "model/styles/variables.hpp"
#include "tests/support/module_test.hpp"

#include <fmt/core.h>

namespace app {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Makes the calculation place tags too, so that the saved file holds symbols and leaders as well
// as results.
constexpr std::string_view kAllTags = R"({"roomBook": {"quantityTags": true, "finishTags": true}})";

Plan furnishedRoom()
{
    return Plan()
        .room()
        .insert("door", "entrance", "south", 1.2, 0.9, 2.1)
        .insert("window", "view", "north", 2, 1.2, 1.2, 0.9)
        .add(R"({"id": "chair", "type": "block", "style": "Chair", "at": [2, 2, 0]})");
}

/// The same flat twice, one of them turned.
Plan twoFlats()
{
    return Plan().file("flats/flat.json", furnishedRoom()).add(R"(
        {"id": "lower", "type": "reference", "path": "flats/flat.json", "at": [0, 0, 0]},
        {"id": "upper", "type": "reference", "path": "flats/flat.json", "at": [20, 0, 4], "rotation": 30})");
}

KxArray<FiledObject> objectsIn(const std::string& file)
{
    KxArray<FiledObject> objects;
    const auto entries = itemsOf(splitDrawingFile(file).objects).value();
    for (const std::string_view entry : entries)
        objects.push_back(FiledObject::fromJson(entry));
    return objects;
}

// Cuts the design's opening brace and puts the objects in front: {"a": 1} becomes {"objects":
// [...], "a": 1}. The design must have at least one member, or a comma would be left before the
// closing brace.
std::string fileWith(const std::string& file, const KxArray<FiledObject>& objects)
{
    std::string entries;
    for (const FiledObject& object : objects)
        entries += (entries.empty() ? "" : ",") + object.toJson();
    return fmt::format(R"({{"objects": [{}], {})", entries, splitDrawingFile(file).design.substr(1));
}

std::map<CString, int> countsByClass(const std::string& file)
{
    std::map<CString, int> counts;
    for (const FiledObject& object : objectsIn(file))
        ++counts[object.className];
    return counts;
}

struct Saving : ModuleTest {
    // Opens the plan afresh, replacing the drawing that was open. The plan is a copy, so the tags
    // do not get into the caller's.
    std::string calculatedAndSaved(Plan plan)
    {
        open(plan.set(kAllTags));
        calculate(drawing());
        return savedText();
    }
};

TEST_F(Saving, LosesNothingAndGainsNothing)
{
    for (const Plan& plan : {furnishedRoom(), twoFlats()}) {
        const std::string first = calculatedAndSaved(plan);
        EXPECT_EQ(splitDrawingFile(first).design, drawing().mainFile().text);
        // Without tags in the file the comparisons below would prove little.
        EXPECT_GT(countsByClass(first)["VyrDbMvBlockRef"], 0);

        reopen();
        // EXPECT_TRUE keeps two whole files out of the message when they differ.
        EXPECT_TRUE(savedText() == first);

        // A second calculation must replace its tags. Were they added to the old ones, the counts
        // would grow.
        calculate(drawing());
        EXPECT_EQ(countsByClass(savedText()), countsByClass(first));
    }
}

TEST_F(Saving, KeepsNoTagsOfElementsThatAreGone)
{
    const Plan edited =
        twoFlats().remove("upper").file("flats/flat.json", furnishedRoom().remove("view")).set(kAllTags);
    // The yardstick: the edited plan calculated with nothing stored before.
    const auto fresh = countsByClass(calculatedAndSaved(edited));

    calculatedAndSaved(twoFlats());
    // Opens the edited plan in place of the one calculated with two flats and the window, whose
    // tags must now go.
    reopen(edited);
    EXPECT_EQ(calculate(drawing()).style.mRoomQuantityData.size(), 1U);

    const auto counts = countsByClass(savedText());
    // at() throws for a class that is missing, so at least one object of each must be left.
    for (const char* className : {"VyrDbMvBlockRef", "KxDbLeader", "KxDbXrecord", "VyrPropertySet"})
        EXPECT_EQ(counts.at(className), fresh.at(className)) << className;
}

TEST_F(Saving, AReferencedDrawingBringsItsOwnObjects)
{
    open(furnishedRoom());
    VyrDbVarsRoombook::get(OpenMode::write, true)->setLastQuantityId(41);
    const std::string flat = savedText();
    close();

    // Every path but house.json yields the saved flat, so the reference brings in a file with
    // stored objects.
    const Document house(host(), "house.json",
                         [&](std::string_view path) { return path == "house.json" ? twoFlats().text() : flat; });
    EXPECT_EQ(VyrDbVarsRoombook::get(OpenMode::read, false, house.files().back().database)->getLastQuantityId(), 41U);
    // The number 41 belongs to the referenced drawing. The main one has no such object, and false
    // keeps the query from making one.
    EXPECT_FALSE(VyrDbVarsRoombook::get(OpenMode::read, false));
}

TEST_F(Saving, RefusesAnObjectOfANewerVersion)
{
    const std::string file = calculatedAndSaved(furnishedRoom());
    for (const CString className : {"VyrDbRbkCalculationStyle", "VyrDbRbkSurfaceMaterialStyle", "VyrDbVarsRoombook"}) {
        KxArray<FiledObject> objects = objectsIn(file);
        // A reference into the list, so the change below ends up in the file that is put together.
        std::string& data =
            objects.findIf([&](const FiledObject& object) { return object.className == className; })->data;
        // Raises the first byte that equals the current version by one. at() throws if there is
        // none, so the test cannot pass on unchanged data.
        ++data.at(data.find(char{VyrDbVarsRoombook::kCurrentVersion}));

        EXPECT_THAT([&] { open(fileWith(file, objects)); },
                    ThrowsMessage<DrawingError>(testing::MatchesRegex("plan.json: object [0-9]+: this " + className +
                                                                      " was saved by a newer version")));
    }
}

TEST_F(Saving, RefusesAnObjectOfAnyClassThatIsCutShort)
{
    const std::string file = calculatedAndSaved(Plan().room());
    // The classes come from the file itself, and the list is read anew for each, so one object at
    // a time is damaged.
    for (const auto& [className, count] : countsByClass(file)) {
        KxArray<FiledObject> objects = objectsIn(file);
        std::string& data =
            objects.findIf([&](const FiledObject& object) { return object.className == className; })->data;
        // An object without data has nothing to cut off.
        if (data.empty())
            continue;
        data.resize(data.size() / 2);
        EXPECT_THAT([&] { open(fileWith(file, objects)); },
                    ThrowsMessage<DrawingError>(HasSubstr(className + " cannot be read")));
    }
}

} // namespace
} // namespace app
