/*
 * Makes the doors, windows, openings and window assemblies that sit in a wall, and checks that
 * their holes fit it. Those kinds share one template, which looks up the wall, measures the hole,
 * makes the entity and anchors it at a distance along the wall. A window around a corner takes a
 * path of its own: it needs two walls, checks one part of its width against each, and is anchored
 * in the first. Walls are looked up by id and opened for reading, so they have to be made before
 * anything here is read.
 */
#include "app/drawing/reader/file_reader.hpp"

#include "family/elements/grid_assemblies.hpp"
#include "family/elements/wall.hpp"

namespace app {
namespace {

/// Walls that bend by less make no corner: the sine of the angle.
constexpr double kLeastBend = 0.1;

bool liesWithin(double from, double to, double length)
{
    // Both ends get the point tolerance, so that a hole which starts or stops exactly at the
    // wall's end is not refused for rounding.
    return from >= -KxGeContext::gTol.point && to <= length + KxGeContext::gTol.point;
}

void requireRoom(const Members& insert, const VyrDbWall& wall, const VyrWallVoid& hole)
{
    const KxGeCurve2d& line = wall.centreLine();
    // In a curved wall the hole must be narrower than the diameter of the inner face. With a
    // centre line of radius 3 and a thickness of 0.4, that face has radius 2.8, so the width must
    // stay below 5.6.
    const bool fitsCurve = !line.isArc() || hole.width < 2 * line.radius() - wall.thickness();
    if (!fitsCurve || !liesWithin(hole.middle - hole.width / 2, hole.middle + hole.width / 2, wall.length()) ||
        !liesWithin(hole.sill, hole.sill + hole.height, wall.height()))
        insert.refuse("it lies outside its wall");
}

std::unique_ptr<VyrAnchor> anchorIn(const VyrDbWall& wall, double distance, double sill, Members& insert)
{
    const auto outer = insert.find("outer");
    // Without `outer` the right side is taken.
    const bool isRight = !outer || outer->choice<bool>({{"left", false}, {"right", true}});
    return std::make_unique<VyrDbWallOpeningAnchor>(wall.objectId(), VyrDbCurveAnchor::Seat{distance, sill, isRight});
}

std::optional<VyrCornerWindowData> cornerOf(const VyrDbWall& first, const VyrDbWall& second)
{
    const auto end = [](const VyrDbWall& wall, bool start) {
        return (start ? wall.startPoint() : wall.endPoint()).xy();
    };
    // The bend limit of 0.1 is an angle of about 5.7 degrees. It rules out walls that run on
    // nearly in line as well as those that fold back on each other.
    if (first.centreLine().isArc() || second.centreLine().isArc() ||
        first.ecs().xAxis.cross(second.ecs().xAxis).length() < kLeastBend)
        return std::nullopt;
    // Tries the four pairings of ends and takes the first that coincide. Only the plan is
    // compared, so walls that stand at different heights can still share a corner.
    for (const bool firstStarts : {true, false})
        for (const bool secondStarts : {true, false})
            if (areEqual(end(first, firstStarts), end(second, secondStarts)))
                return VyrCornerWindowData{first.objectId(), second.objectId(), firstStarts, secondStarts};
    return std::nullopt;
}

} // namespace

Opened<VyrDbWall> FileReader::wallNamed(const Value& id) const
{
    return openForRead<VyrDbWall>(elementNamed(id, VyrDbWall::desc(), "wall"));
}

template <class Insert>
FileReader::Entity FileReader::readInsert(Members& insert, KxDbObjectId style)
{
    const auto wall = wallNamed(insert["wall"]);
    const VyrWallVoid hole{insert["at"].coordinate(), insert["width"].size(), insert.get("sill", &Value::coordinate),
                           insert["height"].size()};
    requireRoom(insert, *wall, hole);

    auto entity = std::make_unique<Insert>(style, VyrWallFilling::Size{hole.width, hole.height});
    entity->setAnchor(anchorIn(*wall, hole.middle, hole.sill, insert));
    return entity;
}

FileReader::Entity FileReader::readDoor(Members& door)
{
    return readInsert<VyrDbDoor>(door, styleOf(door["style"], "door"));
}

FileReader::Entity FileReader::readWindow(Members& window)
{
    return readInsert<VyrDbWindow>(window, styleOf(window["style"], "window"));
}

FileReader::Entity FileReader::readOpening(Members& opening)
{
    return readInsert<VyrDbOpening>(opening, {});
}

FileReader::Entity FileReader::readWindowAssembly(Members& assembly)
{
    return readInsert<VyrDbWindowAssembly>(assembly, styleOf(assembly["style"], "window"));
}

FileReader::Entity FileReader::readCornerWindow(Members& window)
{
    const KxDbObjectId style = styleOf(window["style"], "window");
    const auto first = wallNamed(window["wall"]), second = wallNamed(window["secondWall"]);
    auto corner = cornerOf(*first, *second);
    if (!corner)
        window.refuse("its walls must be straight and make a corner at a shared end");

    const double width = window["width"].size(), secondWidth = window["secondWidth"].size();
    const double height = window["height"].size(), sill = window.get("sill", &Value::coordinate);
    // The middle lies at half the width, so the hole runs from 0 to `width`. Both walls are
    // straight here, so this tests the fit equally well when the corner is at the wall's end.
    requireRoom(window, *first, {width / 2, width, sill, height});
    // The sill counts from the base of the first wall and is converted for the second. With bases
    // at 3.0 and 2.8, a sill of 0.9 becomes 1.1.
    requireRoom(window, *second,
                {secondWidth / 2, secondWidth, sill + first->location().z - second->location().z, height});

    auto entity = std::make_unique<VyrDbWindow>(style, VyrWallFilling::Size{width + secondWidth, height});
    // The window is as wide as both parts together, and this tells where it turns: widths of 1.2
    // and 0.8 give a size of 2.0 with the corner at 1.2.
    corner->cornerDistance = width;
    entity->setCornerWindowData(*corner);
    // The seat is the corner itself, not the middle of the window as for the other inserts.
    entity->setAnchor(anchorIn(*first, corner->firstStartsAtCorner ? 0 : first->length(), sill, window));
    return entity;
}

} // namespace app
