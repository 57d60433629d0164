/*
 * Makes the spaces of a drawing and the zones that group them. A space comes either from `faces`,
 * as a free form, or from an outline with a base and a height; after that both take their number,
 * name, finishes and openings through the same steps. Elements that bound a space are looked up by
 * label and must exist by then, and a zone in turn needs its spaces. Whether a space is bounded
 * decides if its curved walls are named and if it may have openings of its own.
 */
#include "app/drawing/reader/file_reader.hpp"

#include "app/drawing/reader/curved_boundaries.hpp"
#include "family/base/id_attribute.hpp"
#include "family/spaces/zone.hpp"

#include <set>

namespace app {
namespace {

void readNumberAndName(VyrDbNumberedEntity& entity, Members& members)
{
    entity.setNumber(members["number"].label());
    entity.setName(members["name"].text());
}

VyrSpaceEnums::SurfaceType readSurfaceType(const Value& kind)
{
    using enum VyrSpaceEnums::SurfaceType;
    return kind.choice<VyrSpaceEnums::SurfaceType>({{"wall", wall},
                                                    {"exteriorWall", exteriorWall},
                                                    {"interiorWall", interiorWall},
                                                    {"basementWall", basementWall},
                                                    {"openSide", openSide},
                                                    {"ceiling", ceiling},
                                                    {"roof", roof},
                                                    {"basementCeiling", basementCeiling},
                                                    {"floor", floor},
                                                    {"raisedFloor", raisedFloor},
                                                    {"groundSlab", groundSlab},
                                                    {"basementFloor", basementFloor},
                                                    {"shading", shading},
                                                    {"other", other}});
}

/// The holes lie within the outer ring and beside one another exactly when each takes its whole area away.
bool holesFit(const VyrGeProfile& outline)
{
    // Compares the area that is left with the one the profile claims. If an outer ring of 20 has
    // holes of 2 and 3, then 15 should remain; where the holes overlap by 1, only 4 is taken away
    // and 16 remains. A hole that reaches outside leaves too much in the same way.
    VyrGeProfile rest(outline.rings().front()), holes;
    for (std::size_t i = 1; i < outline.rings().size(); ++i) {
        holes.appendRing(outline.rings()[i]);
        // Turned round so that the hole counts as an area to take away, not as a gap.
        holes.rings().back().reverse();
    }
    const auto left = rest.subtract(holes);
    // A subtraction that fails counts as holes that do not fit. The tolerance grows with the
    // length of the outline, along which rounding adds up.
    return left && std::abs(left->area() - outline.area()) <= outline.length() * KxGeContext::gTol.point;
}

} // namespace

FileReader::Entity FileReader::readSpace(Members& space)
{
    const auto faces = space.find("faces");
    auto entity = faces ? readFreeFormSpace(*faces) : readOutlinedSpace(space);
    readNumberAndName(*entity, space);
    // Must be set before `readOwnOpenings`, which asks the space whether it is bounded.
    entity->setHasBoundingElements(space.get("bounded", &Value::flag, true));
    readFinishes(*entity, space);
    readOwnOpenings(*entity, space);
    return entity;
}

std::unique_ptr<VyrDbSpace> FileReader::readOutlinedSpace(Members& space) const
{
    // The `by` of an edge is resolved at once, and the edge carries the id of the bounding element
    // as its attribute.
    VyrGeProfile outline =
        readOutline(space, [&](const Value& by) { return std::make_shared<VyrAttributeVyrId>(boundingElement(by)); });
    const double base = space["base"].coordinate(), height = space["height"].size();
    // The default must match the one in `readSpace`, or a space that leaves `bounded` out would be
    // treated as bounded in one place and not in the other.
    if (space.get("bounded", &Value::flag, true))
        nameCurvedWalls(outline, {mDatabase.modelSpaceId(), base, base + height, space.context().millimetre()});

    using enum VyrDbSpace::GeometryType;
    auto entity = std::make_unique<VyrDbSpace>(std::move(outline), base, height,
                                               space.get("plain", &Value::flag) ? plain : extrusion);
    // Asks the entity for its profile because `outline` has been moved into it. A single ring has
    // no holes to test.
    if (entity->profile().rings().size() > 1 && !holesFit(entity->profile()))
        space.refuse("a hole crosses the outline or another hole, or lies outside");
    return entity;
}

std::unique_ptr<VyrDbSpace> FileReader::readFreeFormSpace(const Value& faces) const
{
    KxArray<VyrDbSpace::Face> read;
    for (const Value& item : faces.items(4, kMostParts)) {
        // A face is either a bare list of points, which gets no label, or an object with `points`
        // and the members of a label.
        if (!item.isObject()) {
            read.push_back({readPolygon(item)});
            continue;
        }
        Members face(item);
        read.push_back({readPolygon(face["points"]), readLabel(face)});
        face.refuseUnknown();
    }
    return std::make_unique<VyrDbSpace>(read);
}

VyrSpaceSurfaceLabel FileReader::readLabel(Members& surface) const
{
    // What is absent keeps its default, so a surface that says nothing gives a label equal to an
    // empty one. `readFinishes` relies on that.
    VyrSpaceSurfaceLabel label{.name = surface.get("name", &Value::text)};
    if (const auto kind = surface.find("kind"))
        label.type = readSurfaceType(*kind);
    if (const auto by = surface.find("by"))
        label.boundingElement = boundingElement(*by);
    return label;
}

KxDbObjectId FileReader::boundingElement(const Value& by) const
{
    const auto known = mFile.elementIds.find(by.label());
    if (known == mFile.elementIds.end())
        by.context().refuse("no element " + inQuotes(by.label()));
    // Spaces and zones are the ones that may not have been made yet.
    if (!known->second || known->second.isKindOf(VyrDbNumberedEntity::desc()))
        by.context().refuse(inQuotes(by.label()) + " cannot bound a space");
    return known->second;
}

void FileReader::readFinishes(VyrDbSpace& space, Members& members) const
{
    const auto readEnd = [&](Members& end, int index) {
        const bool isExtruded = space.geometryType() == VyrDbSpace::GeometryType::extrusion;
        // Only an extrusion takes labels for its ends. For other spaces the label's members are
        // not looked up, so `refuseUnknown` then refuses a `name`, `kind` or `by` given there.
        if (const auto label = isExtruded ? readLabel(end) : VyrSpaceSurfaceLabel{}; label != VyrSpaceSurfaceLabel{})
            space.labelSurface(index, label);
        const auto material = end.find("material");
        end.refuseUnknown();
        return material ? materialNamed(*material) : KxDbObjectId{};
    };

    VyrDbSpace::Finishes finishes;
    if (const auto value = members.find("floor")) {
        Members floor(*value);
        finishes.floorThickness = floor.get("thickness", &Value::size);
        // Set only when given, so that a missing `lift` stays apart from one with a value.
        if (const auto lift = floor.find("lift"))
            finishes.floorLift = lift->size();
        finishes.floorMaterial = readEnd(floor, VyrDbSpace::kBottomSurface);
    }
    if (const auto value = members.find("ceiling")) {
        Members ceiling(*value);
        finishes.ceilingMaterial = readEnd(ceiling, VyrDbSpace::kTopSurface);
    }
    // Compares whether each is missing, so it refuses exactly the case where one end has a
    // material and the other has none.
    if (finishes.floorMaterial.isNull() != finishes.ceilingMaterial.isNull())
        members.refuse("its floor and its ceiling need a material each, or neither");
    space.setFinishes(finishes);
}

void FileReader::readOwnOpenings(VyrDbSpace& space, Members& members) const
{
    for (const Value& item : members.list("openings", kMostParts)) {
        // Stands inside the loop, so a bounded space with an empty list of openings is accepted.
        if (space.hasBoundingElements())
            members.refuse(R"(only a space that is not "bounded" has "openings" of its own)");
        Members opening(item);
        const auto style = opening.find("style");
        const KxDbObjectId styleId = style ? styleOf(*style, {}) : KxDbObjectId{};
        const KxGePoint3dArray outline = readPolygon(opening["points"]);
        // The space itself finds the flat surface that the outline lies in, and the opening is
        // refused if there is none.
        if (!space.addOpening(opening.get("name", &Value::text), styleId, outline))
            members.refuse("an opening lies within none of its flat surfaces");
        opening.refuseUnknown();
    }
}

FileReader::Entity FileReader::readZone(Members& zone)
{
    auto entity = std::make_unique<VyrDbZone>();
    readNumberAndName(*entity, zone);

    KxDbObjectIdArray spaces;
    std::set<KxDbObjectId> seen;
    // The set only spots repeats, while the array keeps the order of the file: A, B, A gives A, B.
    for (const Value& id : zone["spaces"].items())
        if (const KxDbObjectId space = elementNamed(id, VyrDbSpace::desc(), "space"); seen.insert(space).second)
            spaces.push_back(space);
    entity->setSpaces(spaces);
    return entity;
}

} // namespace app
