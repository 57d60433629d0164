/*
 * Turns fuzzer input into runs of the whole program and checks how they end. Each target puts its
 * input in one place, be it the drawing, its stored objects, the configuration files or the
 * workbook template, and leaves the rest sound. All of them end in run(), which works in a scratch
 * folder, checks messages, drawing and figures, and throws through check() when a rule is broken.
 * The objects target first needs a successful run of the sound room, whose saved objects it then
 * damages.
 */
#include "fuzz/targets.hpp"

#include "app/drawing/store/filed_object.hpp"
#include "app/drawing/store/json_text.hpp"
#include "app/program.hpp"
#include "calculation/calculation_manager.hpp"
#include "framework/xml_filler.hpp"
#include "host/runtime/application.hpp"
#include "system/registry.hpp"
#include "system/text.hpp"
#include "tags/tag_manager.hpp"
#include "tests/platform/scratch_folder.hpp"

#include <cstring>
#include <sstream>

namespace fuzz {
namespace {

/// A room with a piece of every kind, and every kind of tag.
constexpr std::string_view kRoom = R"({"units": "m",
  "roomBook": {"finishTags": true, "materialStyles": {"Wet": {"floors": ["Tiles"]}}},
  "styles": {"Wall": {"type": "wall", "components": [{"material": "Plaster", "thickness": 0.2}]},
             "Slab": {"type": "slab", "components": [{"material": "Concrete", "thickness": 0.2}]},
             "Door": {"type": "door", "frameDepth": 0.1}, "Chair": {"type": "block", "size": [0.5, 0.5, 1]}},
  "elements": [
    {"id": "wall", "type": "wall", "style": "Wall", "from": [0, -0.1], "to": [4, -0.1], "base": 0, "height": 3},
    {"id": "door", "type": "door", "style": "Door", "wall": "wall", "at": 1, "width": 1, "height": 2},
    {"id": "floor", "type": "slab", "style": "Slab", "outline": [[0, -1], [4, -1], [4, 3], [0, 3]], "top": 0},
    {"id": "lid", "type": "slab", "style": "Slab", "outline": [[0, -1], [4, -1], [4, 3], [0, 3]], "top": 3},
    {"id": "chair", "type": "block", "style": "Chair", "at": [2, 2, 0]},
    {"id": "room", "type": "space", "number": "1", "name": "Bath", "base": 0, "height": 3, "materialStyle": "Wet",
     "outline": [[0, 0], [4, 0], [4, 3], [0, 3]]},
    {"id": "zone", "type": "zone", "number": "A", "name": "Flat", "spaces": ["room"]}]})";

void check(bool holds, const CString& what)
{
    if (!holds)
        throw std::logic_error(what);
}

void checkFigures(const ScratchFolder& folder)
{
    for (const CString& name : findFiles(folder.path(), "*.csv")) {
        const std::string rows = readFile(folder / name).value();
        // The commas on both sides make a figure match only as a whole field, so a text such as
        // "nano" is not taken for one.
        for (const char* figure : {",nan,", ",-nan,", ",inf,", ",-inf,"})
            check(rows.find(figure) == CString::npos, name + " has a figure that is not finite");
    }
}

/// The outputs are names in the folder; "room.json" is there to be referred to.
bool run(const app::Host& host, const ScratchFolder& folder, std::string_view text, app::Options options)
{
    folder.write("room.json", kRoom);
    options.drawing = folder.write("drawing.json", text);
    // Only outputs that the target has asked for get a path; the others stay unset.
    for (auto* output : {&options.workbook, &options.csv, &options.save})
        if (*output)
            *output = folder / **output;

    std::ostringstream out, errors;
    const app::ExitStatus status = app::runProgram(host, options, out, errors);

    CStringArray lines = split(errors.str(), '\n');
    // Warnings about the drawing are allowed in any number. What remains must be nothing after a
    // success and exactly one line after a failure.
    lines.removeIf(
        [&](const CString& line) { return line.empty() || line.starts_with(options.drawing + ": warning: "); });
    check(lines.size() == (status == app::kSuccess ? 0 : 1), "not one line for one error: " + errors.str());
    // Saving goes to another name, so the input file must still hold the same text, whether the
    // run succeeded or not.
    check(readFile(options.drawing) == text, "the drawing has changed");
    checkFigures(folder);
    return status == app::kSuccess;
}

// The layout is the input format: 1 + 1 + 2 + 8 = 12 bytes without padding, copied straight from
// the input. Any byte is a valid `kind`, because strike() takes the remainder by `count`, which is
// no blow itself.
struct Blow {
    enum class Kind : std::uint8_t { bytes, oneByte, cut, reference, owner, runtimeClass, key, removal, count };

    std::uint8_t kind;
    std::uint8_t object;
    std::uint16_t place;
    std::array<char, 8> value;
};

// Applies one blow. Indexes are reduced to the sizes at hand, so every input is usable, but the
// list must not be empty. The first byte of the value also picks the other object from which some
// kinds borrow.
void strike(KxArray<app::FiledObject>& objects, const Blow& blow)
{
    using Kind = Blow::Kind;
    app::FiledObject& object = objects[blow.object % objects.size()];
    const app::FiledObject& other = objects[static_cast<std::uint8_t>(blow.value[0]) % objects.size()];
    // May equal the size but never exceeds it: a replacement there appends, and a cut there
    // changes nothing.
    const std::size_t place = blow.place % (object.data.size() + 1);

    switch (static_cast<Kind>(blow.kind % static_cast<int>(Kind::count))) {
    // Near the end the data grows: with 10 bytes and place 7, three bytes give way to eight, which
    // makes 15.
    case Kind::bytes: object.data.replace(place, blow.value.size(), blow.value.data(), blow.value.size()); break;
    case Kind::oneByte: object.data.replace(place, 1, 1, blow.value[0]); break;
    case Kind::cut: object.data.resize(place); break;
    case Kind::reference:
        // An object without references is left alone, which also avoids a remainder by 0. The
        // second byte of the value decides between the other object's first reference and its own
        // number.
        if (!object.ids.empty())
            object.ids[blow.place % object.ids.size()] =
                blow.value[1] && !other.ids.empty() ? other.ids[0] : other.number;
        break;
    case Kind::owner: object.owner = blow.value[1] ? other.owner : other.number; break;
    case Kind::runtimeClass:
        // Class, data and references are taken over together, so the data still fits the class
        // while number, owner and key remain those of the old object.
        object.className = other.className;
        object.data = other.data;
        object.ids = other.ids;
        break;
    case Kind::key: object.key = other.key; break;
    // Stands for `removal`. The object stays in the list under another owner, so the indexes of
    // later blows keep their meaning.
    default: object.owner = "erased/1";
    }
}

KxArray<app::FiledObject> objectsOfSavedRoom(const app::Host& host)
{
    const ScratchFolder folder;
    check(run(host, folder, kRoom, {.save = "saved.json"}), "the room is refused");
    // The entries are read as views, so this text has to stay alive until the loop below has
    // turned them into objects.
    const std::string saved = readFile(folder / "saved.json").value();
    const auto entries = app::itemsOf(app::splitDrawingFile(saved).objects);

    KxArray<app::FiledObject> objects;
    for (const std::string_view entry : entries.value())
        objects.push_back(app::FiledObject::fromJson(entry));
    return objects;
}

} // namespace

bool drawing(const app::Host& host, std::string_view input)
{
    return run(host, ScratchFolder(), input, {.csv = "report.csv", .save = "saved.json"});
}

bool objects(const app::Host& host, std::string_view input)
{
    // Made once, at the first input, since it takes a whole run of the program. Each input then
    // damages a copy, so no damage carries over to the next.
    static const KxArray<app::FiledObject> kSound = objectsOfSavedRoom(host);

    KxArray<app::FiledObject> damaged = kSound;
    // Blows add up in the order of the input, and a rest shorter than a blow is ignored: 30 bytes
    // make two blows.
    for (Blow blow{}; input.size() >= sizeof blow; input.remove_prefix(sizeof blow)) {
        std::memcpy(&blow, input.data(), sizeof blow);
        strike(damaged, blow);
    }
    CStringArray entries;
    for (const app::FiledObject& object : damaged)
        entries.push_back(object.toJson());
    // Leaves out the opening brace of kRoom, so that its members follow the damaged objects within
    // one JSON object.
    return drawing(host, R"({"objects": [)" + join(entries, ",") + "]," + CString(kRoom.substr(1)));
}

bool configuration(const app::Host& host, std::string_view input)
{
    // Both files get the same input. They must be in place before the managers are dropped, so
    // that the next ones made read them.
    for (const char* name : {VyrDbXmlSettingsFiller::kConfigFile, VyrDbXmlSettingsFiller::kStandardsFile}) {
        const CString path = VyrDbXmlSettingsFiller(name).userPath();
        createFolders(folderOf(path));
        replaceFile(path, input);
    }
    // They read the configuration when they are made.
    VyrDbRbkCalculationManager::setInstance(nullptr);
    VyrDbRbkIDtagManager::setInstance(nullptr);
    return drawing(host, kRoom);
}

bool reportTemplate(const app::Host& host, std::string_view input)
{
    const ScratchFolder folder;
    folder.write("Ruzerido Templates/International/RoomBook_Standard.xlt", input);
    const CString profile = hostApplication().systemVariable("CPROFILE").value().as<CString>();
    // The scratch folder is new for each input, so the template path has to be set again before
    // every run.
    Registry::currentUser().writeText(hostApplication().productKey() + "\\Profiles\\" + profile + "\\General",
                                      "TemplatePath", folder.path());
    return run(host, folder, kRoom, {.workbook = "report.xlsx"});
}

} // namespace fuzz
