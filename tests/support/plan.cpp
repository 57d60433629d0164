/*
 * Builds drawing files as JSON text and opens them as drawings. A plan keeps its head and its
 * elements as separate texts, each parsed, patched and written back on its own, and `text` joins
 * them. A placement other than the default is then applied by a walk through the whole tree, where
 * the key of a value decides how it changes. `files` serves the results by absolute path, and
 * `elementOf` finds entities in the drawing opened from them.
 */
#include "tests/support/plan.hpp"

#include "family/base/drawing_settings.hpp"
#include "host/database/block_record.hpp"
#include "host/entities/block_reference.hpp"
#include "system/text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

using Json = nlohmann::ordered_json;

namespace {

constexpr double kDeckThickness = 0.25;
/// Of the wall styles of the head, each the sum of its components.
const std::map<CString, double> kWallThicknesses{{"Outer", 0.3}, {"Inner", 0.2}, {"Stud", 0.1}};

// Holds no "elements", so that `text` fills them in. `shell` goes by the two constants above and
// not by this text, so a thickness changed here has to change there too.
constexpr std::string_view kStandardHead = R"({
    "units": "m",
    "precision": {"length": 6, "area": 6},
    "styles": {
        "Outer": {"type": "wall", "components": [{"material": "Plaster", "thickness": 0.02},
            {"material": "Brick", "thickness": 0.25, "core": true}, {"material": "Render", "thickness": 0.03}]},
        "Inner": {"type": "wall", "components": [{"material": "Plaster", "thickness": 0.02},
            {"material": "Block", "thickness": 0.16, "core": true}, {"material": "Plaster", "thickness": 0.02}]},
        "Stud": {"type": "wall", "components": [{"material": "Drywall", "thickness": 0.1}]},
        "Deck": {"type": "slab", "components": [{"material": "Concrete", "thickness": 0.25, "core": true}]},
        "Roof": {"type": "slab", "components": [{"material": "Timber", "thickness": 0.2, "core": true}]},
        "Steel": {"type": "member", "material": "Steel"},
        "Door": {"type": "door", "frameDepth": 0.08},
        "Window": {"type": "window", "frameDepth": 0.08},
        "Chair": {"type": "block", "size": [0.5, 0.5, 0.9], "description": "Stacking chair"},
        "Table": {"type": "block", "size": [1.6, 0.8, 0.75], "description": "Dining table"}
    }
})";

Json toJson(Point2 point)
{
    return {point.x, point.y};
}

KxArray<Point2> rectangle(double width, double depth, double margin)
{
    return {{-margin, -margin}, {width + margin, -margin}, {width + margin, depth + margin}, {-margin, depth + margin}};
}

const CStringArray kSides{"south", "east", "north", "west"};

// A flat point is placed from height 0 and stays flat, so the vertical part of the offset is
// dropped; the height of such an element moves with its "base" or "top".
void placePoint(Json& point, const Placement& placement)
{
    const bool isSpatial = point.size() > 2;
    const Point3 placed = placement.point({point[0], point[1], isSpatial ? point[2].get<double>() : 0});
    point = isSpatial ? Json{placed.x, placed.y, placed.z} : toJson(placed.xy());
}

// The key alone tells how a number changes, and one with any other key stays, such as those under
// "precision". Heights take the offset and lengths do not: at "inMillimetres" a base of 0 becomes
// -5000, while a height of 2.7 becomes 2700.
void placeNumber(Json& number, const CString& key, const Placement& placement)
{
    static const std::set<CString> lengths{"at",        "height",     "width", "depth",   "sill",       "lift",
                                           "thickness", "frameDepth", "size",  "spacing", "secondWidth"};
    if (key == "rotation")
        number = number.get<double>() + placement.degrees;
    else if (key == "base" || key == "top")
        number = placement.point({0, 0, number}).z;
    else if (lengths.contains(key))
        number = placement.length(number);
}

// Changes the tree in place. The items of an array go by the key of the array, so the numbers of a
// "size" are scaled one by one and each point of an "outline" is found. "at" is in both lists: a
// number under it is a length, an array of numbers a point.
void place(Json& value, const CString& key, const Placement& placement)
{
    static const std::set<CString> points{"from",      "to",         "at",     "outline", "holes",
                                          "underside", "undersides", "points", "faces"};
    if (value.is_object()) {
        const bool standsAtPoint = value.contains("at") && value["at"].is_array() && value["at"].size() == 3;
        // The loop visits only members that exist, so without this 0 the element would be moved
        // but not turned.
        if (standsAtPoint && !value.contains("rotation"))
            value["rotation"] = 0;
        for (auto& member : value.items())
            place(member.value(), member.key(), placement);
    } else if (value.is_number()) {
        placeNumber(value, key, placement);
    } else if (value.is_array() && points.contains(key) && value.size() > 1 && value[0].is_number()) {
        placePoint(value, placement);
    } else if (value.is_array()) {
        for (Json& item : value)
            place(item, key, placement);
    }
}

// In a merge patch null removes a member, objects merge member by member and arrays are replaced
// whole, so a changed "outline" has to list all its points.
std::string patched(const std::string& text, std::string_view members)
{
    Json value = Json::parse(text);
    value.merge_patch(Json::parse(members));
    return value.dump();
}

auto hasId(std::string_view id)
{
    return [id](const std::string& element) { return Json::parse(element).value("id", CString()) == id; };
}

} // namespace

Vector3 Placement::direction(const Vector3& drawn) const
{
    return Matrix3::rotation(degrees * kPi / 180) * drawn;
}

// Turned first, then moved, then scaled: the offset is in metres and has to be added before the
// scale. At "inMillimetres" the origin goes to (12000, 34000, -5000).
Point3 Placement::point(const Point3& drawn) const
{
    return kOrigin + (direction(drawn.asVector()) + offset) * perMetre;
}

std::ostream& operator<<(std::ostream& stream, const Placement& placement)
{
    return stream << placement.name;
}

Plan::Plan() : mHead(kStandardHead) {}

Plan& Plan::add(std::string_view elements)
{
    for (const Json& element : Json::parse('[' + std::string(elements) + ']'))
        mElements.push_back(element.dump());
    return *this;
}

Plan& Plan::change(std::string_view id, std::string_view members)
{
    std::string* element = mElements.findIf(hasId(id));
    if (!element)
        throw std::invalid_argument("the plan has no " + CString(id));
    *element = patched(*element, members);
    return *this;
}

Plan& Plan::remove(std::string_view id)
{
    mElements.removeIf(hasId(id));
    return *this;
}

// Patches the head alone. If the members include "elements", `text` takes those in place of the
// ones added to the plan.
Plan& Plan::set(std::string_view members)
{
    mHead = patched(mHead, members);
    return *this;
}

Plan& Plan::reverse()
{
    std::ranges::reverse(mElements);
    return *this;
}

std::array<Plan::InOrder, 2> Plan::inBothOrders() const
{
    return {InOrder{*this, "as listed"}, InOrder{Plan(*this).reverse(), "the elements in reverse"}};
}

std::string Beam::between(const Point3& from, const Point3& to) const
{
    return Json{{"id", id},
                {"type", "beam"},
                {"style", style},
                {"from", {from.x, from.y, from.z}},
                {"to", {to.x, to.y, to.z}},
                {"width", width},
                {"depth", depth}}
        .dump();
}

std::string Beam::alongX(double y, double from, double to, double top) const
{
    return between({from, y, top}, {to, y, top});
}

Plan& Plan::wall(std::string_view id, std::string_view style, Point2 from, Point2 to, double base, double height)
{
    return add(Json{
        {"id", id},
        {"type", "wall"},
        {"style", style},
        {"from", toJson(from)},
        {"to", toJson(to)},
        {"base", base},
        {"height",
         height}}.dump());
}

Plan& Plan::insert(std::string_view type, std::string_view id, std::string_view wallId, double at, double width,
                   double height, double sill)
{
    Json element{{"id", id},       {"type", type},     {"wall", wallId}, {"at", at},
                 {"width", width}, {"height", height}, {"sill", sill}};
    if (type != "opening")
        element["style"] = type == "door" ? "Door" : "Window";
    return add(element.dump());
}

Plan& Plan::space(std::string_view number, const KxArray<Point2>& corners, const CStringArray& boundedBy, double base)
{
    Json outline = Json::array();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Edge i starts at corner i. A list that is too short, or an empty name in it, leaves the
        // edge unbounded: {"south", "", "north"} on four corners binds edges 0 and 2.
        const bool isBounded = i < boundedBy.size() && !boundedBy[i].empty();
        outline.push_back(isBounded ? Json{{"at", toJson(corners[i])}, {"by", boundedBy[i]}} : toJson(corners[i]));
    }
    return add(Json{
        {"id", "room " + CString(number)},
        {"type", "space"},
        {"number", number},
        {"name", "Room " + CString(number)},
        {"base", base},
        {"height", kHeight},
        {"outline",
         outline}}.dump());
}

// The walls are drawn half a thickness outside the clear rectangle and the slabs reach a full one.
// With "Outer" around 5 by 4 the south wall runs from (-0.15, -0.15) to (5.15, -0.15), and the
// slabs span (-0.3, -0.3) to (5.3, 4.3). A style that is not in the table of thicknesses throws.
Plan& Plan::shell(double width, double depth, std::string_view walls)
{
    const double thickness = thicknessOf(walls);
    const auto corners = rectangle(width, depth, thickness / 2);
    for (std::size_t i = 0; i < kSides.size(); ++i)
        wall(kSides[i], walls, corners[i], corners[(i + 1) % corners.size()]);

    Json outline = Json::array();
    for (const Point2 corner : rectangle(width, depth, thickness))
        outline.push_back(toJson(corner));
    // A slab is given by its top: the ceiling's is at 2.7 + 0.25 = 2.95, so that its underside
    // meets the walls at 2.7.
    for (const auto& [id, top] : {std::pair{"floor", 0.0}, {"ceiling", kHeight + kDeckThickness}})
        add(Json{{"id", id}, {"type", "slab"}, {"style", "Deck"}, {"outline", outline}, {"top", top}}.dump());
    return *this;
}

Plan& Plan::room(double width, double depth, std::string_view walls)
{
    return shell(width, depth, walls).space("101", rectangle(width, depth, 0), kSides);
}

double Plan::thicknessOf(std::string_view wallStyle)
{
    return kWallThicknesses.at(CString(wallStyle));
}

Plan& Plan::file(const CString& path, const Plan& referenced, const Placement& placement)
{
    mFiles[absolutePath(path)] = referenced.text(placement);
    // The files of the referenced plan come along; `insert` keeps an entry that exists, so a path
    // already given to this plan wins.
    mFiles.insert(referenced.mFiles.begin(), referenced.mFiles.end());
    return *this;
}

std::string Plan::text(const Placement& placement) const
{
    Json drawing = Json::parse(mHead);
    if (!drawing.contains("elements"))
        drawing["elements"] = Json::parse('[' + join(mElements, ",") + ']');
    if (placement.degrees != 0 || placement.offset != Vector3{} || placement.perMetre != 1) {
        place(drawing, {}, placement);
        drawing["units"] = placement.units;
    }
    return drawing.dump(1);
}

app::Drawing::FileSource Plan::files(const Placement& placement) const
{
    auto texts = mFiles;
    texts[absolutePath(kPath)] = text(placement);
    // The source holds its own copy of the texts, so it may outlive the plan and does not see
    // later changes to it.
    return [texts](std::string_view path) -> std::optional<std::string> {
        const auto found = texts.find(absolutePath(path));
        return found == texts.end() ? std::nullopt : std::optional(found->second);
    };
}

// Resolves the name step by step. For "flat/south" it finds "flat" in the main file, follows its
// block to the database of the referenced file and looks up "south" there. Each step but the last
// has to name a block reference.
VyrDbObjectId elementOf(const app::Drawing& drawing, std::string_view name)
{
    const app::DrawingFile* file = &drawing.mainFile();
    KxDbObjectIdArray path;
    for (const CString& step : split(name, '/')) {
        if (!path.empty()) {
            const auto block =
                openForRead<KxDbBlockTableRecord>(openForRead<KxDbBlockReference>(path.back())->blockId());
            file = drawing.files().findIf([&](const auto& other) { return other.database == block->xrefDatabase(); });
        }
        if (!file || !file->elementIds.contains(step))
            throw std::invalid_argument("the drawing has no " + CString(name));
        path.push_back(file->elementIds.at(step));
    }
    // The last step is the element; what remains are the references that lead to it, outermost
    // first.
    const KxDbObjectId element = path.back();
    path.pop_back();
    return {element, path};
}

TestDrawing::TestDrawing(const Plan& plan, const Placement& placement) : Drawing(Plan::kPath, plan.files(placement)) {}

TestDrawing::TestDrawing(const std::string& text)
    : Drawing(Plan::kPath, [&](std::string_view path) { return path == Plan::kPath ? text : readFile(path); })
{
}

// The tolerances are not tied to one drawing, so those of other units would carry over into the
// next test.
TestDrawing::~TestDrawing()
{
    vyrSetTolerancesFor(VyrUnit::BuiltinUnits::metre);
}
