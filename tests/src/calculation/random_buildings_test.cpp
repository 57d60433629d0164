/// Random buildings on a 5 cm grid, measured by the module and counted cell by cell. The count knows nothing of the
/// module but the numbers of the drawing: it fills each room's clear plan up to the decks with cells of air, takes the
/// cells of walls, columns, beams and plinths away, and every face between a room's air and a solid cell is a piece of
/// finish. Where two rooms meet at an open edge their air touches, and nothing lies between them. A beam or a plinth
/// counts in the room in which it stands, whichever room's air it faces; a wall or a column, even one in a notch of the
/// next room's outline, in the room whose air it faces, as a pilaster that is measured with its wall does.
///
/// The face is a wall on a wall or a column, its top included; a floor on the floor slab and on all sides of a plinth;
/// a ceiling under a deck and all round a beam, but where a partition reaches up into the beam resting on it: what
/// they share is the wall's, so that the partition's face counts up to its top and the beam's side above. Beams under a
/// deck are that deck's; one that hangs free, or under a gap in the deck or a hole of it, is of its own material. Under
/// a gap the air ends at the top of the walls, with no finish there. Walls are compared as totals only: which finish a
/// column's sides take is for the material rules to say.
///
/// Where the room book rightly decides otherwise than a count of cells, the buildings stay out of it: every deck's
/// underside is at the top of the walls, so that each room reaches up to it; there are no doors or windows, whose
/// small reveals and deductions follow rules of their own; a partition parts walls only, so that no wall shows its end
/// at an open edge, but one that ends under the beam resting on it, where the rooms either side meet beyond its end on
/// its middle line and each sees half of it; no beam lies half in a partition, though one may rest on a partition
/// lower than the room, the partition's top under it or within it, and no two beams share volume but beams under the
/// decks that cross, where faces in one plane would be claimed by either; no plinth runs under a wall; columns that
/// touch stand in one notch or one hole, and never part a room's air; a room in a hole of another's outline is open
/// all round, off the columns and under the decks. Each building is checked for these before it is counted.
///
///     ROOMBOOK_RANDOM_BUILDINGS=1000 [ROOMBOOK_RANDOM_FROM=5000] test_calculation --gtest_filter='RandomBuildings*'
///
/// counts that many buildings more than the fixed ones, from that seed on.

#include "tests/src/calculation/calculation_test.hpp"

#include "model/styles/variables.hpp"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <sstream>

using namespace testing;
using Json = nlohmann::json;

namespace {

/// Lengths are in cells of 5 cm.
constexpr int kPerMetre = 20;
constexpr int kStorey = 54; ///< from the floor up to the undersides of all decks, 2.7
constexpr int kOuter = 6;   ///< the outer walls' thickness
constexpr int kInner = 4;   ///< a partition's
constexpr unsigned kFixedBuildings = 30;

double metres(int cells)
{
    return static_cast<double>(cells) / kPerMetre;
}

/// Cells from x0 up to x1, not including it; the same for y and z.
struct Box {
    int x0, y0, z0, x1, y1, z1;

    [[nodiscard]] bool contains(int x, int y, int z) const
    {
        return x0 <= x && x < x1 && y0 <= y && y < y1 && z0 <= z && z < z1;
    }
    /// Whether the plans of both share an area, when this one is grown by the margin.
    [[nodiscard]] bool overlapsInPlan(const Box& other, int margin = 0) const
    {
        return std::min(x1 + margin, other.x1) > std::max(x0 - margin, other.x0) &&
               std::min(y1 + margin, other.y1) > std::max(y0 - margin, other.y0);
    }
    /// Whether the plans of both meet along a line and share no area.
    [[nodiscard]] bool touchesInPlan(const Box& other) const
    {
        const int alongX = std::min(x1, other.x1) - std::max(x0, other.x0);
        const int alongY = std::min(y1, other.y1) - std::max(y0, other.y0);
        return (alongX == 0 && alongY > 0) || (alongY == 0 && alongX > 0);
    }
    [[nodiscard]] bool overlaps(const Box& other) const
    {
        return overlapsInPlan(other) && std::min(z1, other.z1) > std::max(z0, other.z0);
    }
};

Box plan(int x0, int y0, int x1, int y1)
{
    return {x0, y0, 0, x1, y1, kStorey};
}

struct Room {
    std::string number;
    Box clear;                    ///< between its walls and open edges, as if no column stood in it
    std::array<bool, 4> isOpen{}; ///< its south, east, north and west sides
    unsigned naming = 0;          ///< which edges of its outline name the column along them
    /// Beyond the end of a partition that stops short, from its face up to its middle, where the room meets the next.
    std::vector<Box> beyond;
    int inHoleOf = -1; ///< the room in a hole of whose outline it lies, open all round
};

struct Column {
    Box body;
    /// Where it was put: free in the room, in a hole that names it or not, or at the room's edge. A column that
    /// touches it is put alike.
    enum Ring { named, unnamed, notched } ring;
};

struct Deck {
    struct Kind {
        const char* style;
        const char* material;
        double thickness;
    };
    int from; ///< its west edge; the first deck's is the building's
    Kind kind;
    /// A stretch without a deck that is drawn as a hole across the deck before it, where there is one.
    bool isHole = false;

    /// A stretch without a deck: a beam under it hangs free, in its own finish.
    static constexpr Kind kNone{nullptr, "Steel", 0};
    [[nodiscard]] bool isGap() const { return kind.style == nullptr; }
};

/// What the count tells apart. A finish of the room's kind of surface, and the material that it is of.
enum class Surface { wall, floor, ceiling };
using Finish = std::pair<Surface, std::string>;

constexpr std::array kSurfaceNames{"walls", "floor", "ceiling"};

/// A building of one storey: outer walls round the clear width and depth, partitions, rooms, decks over all or with
/// gaps between them or holes across them, and what stands in the rooms.
struct Building {
    int width = 0, depth = 0;
    std::vector<Box> partitions;
    std::vector<Room> rooms;
    std::vector<Deck> decks;
    std::vector<Column> columns;
    std::vector<Box> beams;
    std::vector<Box> plinths;
    std::uint32_t order = 0; ///< of the elements in the file

    [[nodiscard]] const Deck& deckOver(int x) const
    {
        const auto above =
            std::upper_bound(decks.begin(), decks.end(), x, [](int at, const Deck& deck) { return at < deck.from; });
        return *std::prev(above);
    }

    [[nodiscard]] bool isOutside(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= depth; }
};

bool isAlongX(const Box& beam)
{
    return beam.x1 - beam.x0 > beam.y1 - beam.y0;
}

/// Whether two beams share volume that the drawing does not mean them to share: only beams under the decks cross.
/// Beams whose bodies overlap otherwise would have faces in one plane, which either may claim.
bool clash(const Box& beam, const Box& other)
{
    return beam.overlaps(other) && !(beam.z1 == kStorey && other.z1 == kStorey && isAlongX(beam) != isAlongX(other));
}

/// Whether a beam runs along all of a partition.
bool runsAlong(const Box& beam, const Box& wall)
{
    return isAlongX(beam) == isAlongX(wall) &&
           (isAlongX(wall) ? beam.x0 <= wall.x0 && wall.x1 <= beam.x1 : beam.y0 <= wall.y0 && wall.y1 <= beam.y1);
}

/// Whether a beam runs along a partition and lies partly in it: beside it, flush with it or above it is right, and so
/// is one that rests on it all along, the partition's top within it.
bool isHalfIn(const Box& beam, const Box& wall)
{
    return isAlongX(beam) == isAlongX(wall) && beam.overlapsInPlan(wall) && beam.z0 < wall.z1 &&
           !(runsAlong(beam, wall) && wall.z1 < beam.z1);
}

/// The room's plan: its clear box and what lies beyond the ends of partitions.
Box boundsOf(const Room& room)
{
    Box bounds = room.clear;
    for (const Box& box : room.beyond)
        bounds = {std::min(bounds.x0, box.x0), std::min(bounds.y0, box.y0), bounds.z0,
                  std::max(bounds.x1, box.x1), std::max(bounds.y1, box.y1), bounds.z1};
    return bounds;
}

/// Whether a cell of the plan is the room's: within its plan, and not in a room in a hole of its outline.
bool isOf(const Building& b, const Room& room, int x, int y)
{
    const auto has = [&](const Box& box) { return box.contains(x, y, 0); };
    return (has(room.clear) || std::any_of(room.beyond.begin(), room.beyond.end(), has)) &&
           std::none_of(b.rooms.begin(), b.rooms.end(), [&](const Room& other) {
               return other.inHoleOf >= 0 && &b.rooms[static_cast<std::size_t>(other.inHoleOf)] == &room &&
                      has(other.clear);
           });
}

/// The ring of corners round the cells of a box that are in the mask, counter-clockwise. The cells in it are
/// connected, and no two of them meet only at a corner.
std::vector<std::pair<int, int>> ringAround(const Box& box, const std::vector<bool>& mask)
{
    const int width = box.x1 - box.x0, depth = box.y1 - box.y0;
    const auto isIn = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < depth && mask[y * width + x]; };
    std::map<std::pair<int, int>, std::pair<int, int>> next;
    for (int y = 0; y < depth; ++y)
        for (int x = 0; x < width; ++x)
            if (isIn(x, y)) {
                if (!isIn(x, y - 1))
                    next[{x, y}] = {x + 1, y};
                if (!isIn(x + 1, y))
                    next[{x + 1, y}] = {x + 1, y + 1};
                if (!isIn(x, y + 1))
                    next[{x + 1, y + 1}] = {x, y + 1};
                if (!isIn(x - 1, y))
                    next[{x, y + 1}] = {x, y};
            }
    std::vector<std::pair<int, int>> corners;
    const auto start = next.begin()->first;
    auto at = start;
    do {
        const auto before = corners.empty() ? at : corners.back();
        const auto after = next.at(at);
        // A corner is where the way turns.
        if (corners.empty() || (before.first == at.first) != (at.first == after.first))
            corners.push_back(at);
        at = after;
    } while (at != start);
    // The start may lie within an edge.
    if (corners.size() > 2) {
        const auto& [a, b, c] = std::tuple{corners.back(), corners.front(), corners[1]};
        if ((a.first == b.first && b.first == c.first) || (a.second == b.second && b.second == c.second))
            corners.erase(corners.begin());
    }
    for (auto& [x, y] : corners) {
        x += box.x0;
        y += box.y0;
    }
    return corners;
}

std::string point(int x, int y, const char* by = nullptr)
{
    return by ? fmt::format(R"({{"at": [{}, {}], "by": "{}"}})", metres(x), metres(y), by)
              : fmt::format("[{}, {}]", metres(x), metres(y));
}

/// The cells of a box that are in the room's outline round the columns, or in one of the columns, for a hole without
/// a room.
std::vector<bool> maskOf(const Building& b, const Box& box, const std::vector<std::size_t>& columns, const Room* room)
{
    const int width = box.x1 - box.x0;
    std::vector<bool> mask(static_cast<std::size_t>(width * (box.y1 - box.y0)), false);
    if (room)
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x)
                mask[static_cast<std::size_t>((y - box.y0) * width + x - box.x0)] = isOf(b, *room, x, y);
    for (const std::size_t column : columns) {
        const Box& body = b.columns[column].body;
        for (int y = std::max(body.y0, box.y0); y < std::min(body.y1, box.y1); ++y)
            for (int x = std::max(body.x0, box.x0); x < std::min(body.x1, box.x1); ++x)
                mask[static_cast<std::size_t>((y - box.y0) * width + x - box.x0)] = room == nullptr;
    }
    return mask;
}

/// The columns in a room, in groups of those that touch one another: a group of which one reaches the room's edge is
/// in a notch of its outline, any other in a hole of its own.
struct Rings {
    std::vector<std::size_t> notches;
    std::vector<std::vector<std::size_t>> holes;
};

Rings ringsOf(const Building& b, const Room& room)
{
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < b.columns.size(); ++i) {
        const Box& body = b.columns[i].body;
        if (!body.overlapsInPlan(room.clear))
            continue;
        std::vector<std::size_t> group{i};
        std::erase_if(groups, [&](const std::vector<std::size_t>& other) {
            const bool touches = std::any_of(other.begin(), other.end(), [&](std::size_t column) {
                return b.columns[column].body.touchesInPlan(body);
            });
            if (touches)
                group.insert(group.end(), other.begin(), other.end());
            return touches;
        });
        groups.push_back(group);
    }
    Rings rings;
    const Box& clear = room.clear;
    for (std::vector<std::size_t>& group : groups) {
        std::sort(group.begin(), group.end());
        if (std::any_of(group.begin(), group.end(), [&](std::size_t column) {
                const Box& body = b.columns[column].body;
                return body.x0 <= clear.x0 || body.y0 <= clear.y0 || body.x1 >= clear.x1 || body.y1 >= clear.y1;
            }))
            rings.notches.insert(rings.notches.end(), group.begin(), group.end());
        else
            rings.holes.push_back(group);
    }
    return rings;
}

/// Whether the room's air round the columns in notches of its outline is one piece, with no two cells of it that
/// meet only at a corner: else its outline would leave some of it out.
bool isOnePiece(const Building& b, const Room& room)
{
    const Box clear = boundsOf(room);
    const int width = clear.x1 - clear.x0, depth = clear.y1 - clear.y0;
    const std::vector<bool> air = maskOf(b, clear, ringsOf(b, room).notches, &room);
    const auto isAir = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < depth && air[static_cast<std::size_t>(y * width + x)];
    };
    for (int y = 0; y + 1 < depth; ++y)
        for (int x = 0; x + 1 < width; ++x)
            if (isAir(x, y) == isAir(x + 1, y + 1) && isAir(x + 1, y) == isAir(x, y + 1) &&
                isAir(x, y) != isAir(x + 1, y))
                return false;
    std::vector<bool> reached(air.size(), false);
    std::vector<std::pair<int, int>> next;
    for (int cell = 0; cell < width * depth && next.empty(); ++cell)
        if (air[static_cast<std::size_t>(cell)])
            next.emplace_back(cell % width, cell / width);
    long count = 0;
    while (!next.empty()) {
        const auto [x, y] = next.back();
        next.pop_back();
        if (!isAir(x, y) || reached[static_cast<std::size_t>(y * width + x)])
            continue;
        reached[static_cast<std::size_t>(y * width + x)] = true;
        ++count;
        next.insert(next.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return count == std::count(air.begin(), air.end(), true);
}

class Generator {
public:
    explicit Generator(unsigned seed) : mRandom(seed) {}

    Building building()
    {
        mBuilding = {};
        mBuilding.width = between(80, 160);
        mBuilding.depth = between(60, 120);
        rooms();
        decks();
        gapsInTheDeck();
        for (int count = between(0, 3), tries = 0; count > 0 && tries < 50; ++tries)
            count -= column();
        if (!mBuilding.columns.empty() && chance(40))
            for (int tries = 0; tries < 20; ++tries)
                if (twinColumn())
                    break;
        for (int count = between(0, 4); count > 0; --count)
            beam();
        if (std::any_of(mBuilding.rooms.begin(), mBuilding.rooms.end(),
                        [](const Room& room) { return room.isOpen[1]; }) &&
            chance(40))
            beamsThatTouchAtTheEdge();
        for (int count = between(0, 2), tries = 0; count > 0 && tries < 20; ++tries)
            count -= plinth();
        mBuilding.order = static_cast<std::uint32_t>(mRandom());
        for (std::size_t i = 0; i < mBuilding.partitions.size(); ++i)
            if (chance(35))
                lowPartitionUnderABeam(i);
        holesInTheDeck();
        // Drawn after the holes, as they were after all else.
        for (std::size_t i = 0; i < mBuilding.partitions.size(); ++i)
            if (Box* beam = beamOn(mBuilding.partitions[i])) {
                if (chance(30))
                    mBuilding.partitions[i].z1 = between(beam->z0 + 1, beam->z1 - 1);
                if (chance(40))
                    partitionThatEnds(i, *beam);
            }
        for (int count = chance(30) ? between(1, 2) : 0, tries = 0; count > 0 && tries < 20; ++tries)
            count -= roomInAHole();
        return mBuilding;
    }

private:
    int between(int low, int high) { return low + static_cast<int>(mRandom() % static_cast<unsigned>(high - low + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class T>
    const T& oneOf(const std::vector<T>& choices)
    {
        return choices[static_cast<std::size_t>(between(0, static_cast<int>(choices.size()) - 1))];
    }

    /// Up to three strips from west to east, parted by partitions or open edges; one strip may be parted again into a
    /// south and a north room.
    void rooms()
    {
        Building& b = mBuilding;
        std::vector<int> cuts;
        for (int count = between(0, 2), tries = 0; static_cast<int>(cuts.size()) < count && tries < 20; ++tries) {
            const int at = between(34, b.width - 34);
            if (std::all_of(cuts.begin(), cuts.end(), [&](int other) { return std::abs(other - at) >= 34; }))
                cuts.push_back(at);
        }
        std::sort(cuts.begin(), cuts.end());
        if (cuts.empty() && chance(50))
            cuts.push_back(b.width / 2);
        std::vector<bool> isOpen;
        for (const int at : cuts) {
            isOpen.push_back(chance(50));
            if (!isOpen.back())
                b.partitions.push_back(plan(at - kInner / 2, 0, at + kInner / 2, b.depth));
        }
        const int parted = cuts.empty() || chance(50) ? between(0, static_cast<int>(cuts.size())) : -1;
        for (std::size_t strip = 0; strip <= cuts.size(); ++strip) {
            const bool openWest = strip > 0 && isOpen[strip - 1], openEast = strip < cuts.size() && isOpen[strip];
            const int west = strip == 0 ? 0 : cuts[strip - 1] + (openWest ? 0 : kInner / 2);
            const int east = strip == cuts.size() ? b.width : cuts[strip] - (openEast ? 0 : kInner / 2);
            if (static_cast<int>(strip) != parted) {
                addRoom(plan(west, 0, east, b.depth), {false, openEast, false, openWest});
                continue;
            }
            // A partition from west to east would end at an open edge and show its end there: only between walls.
            const int at = between(30, b.depth - 30);
            const bool open = openWest || openEast || chance(50);
            const int half = open ? 0 : kInner / 2;
            if (!open)
                b.partitions.push_back(plan(west, at - half, east, at + half));
            addRoom(plan(west, 0, east, at - half), {false, openEast, open, openWest});
            addRoom(plan(west, at + half, east, b.depth), {open, openEast, false, openWest});
        }
    }

    void addRoom(const Box& clear, std::array<bool, 4> isOpen)
    {
        mBuilding.rooms.push_back(
            {std::to_string(101 + mBuilding.rooms.size()), clear, isOpen, static_cast<unsigned>(mRandom())});
    }

    /// One to three decks side by side, each of its own material; their joints lie on an open edge, on a partition's
    /// face or middle, or anywhere in a room.
    void decks()
    {
        Building& b = mBuilding;
        std::vector<int> joints;
        std::vector<int> edges;
        for (const Room& room : b.rooms)
            if (room.isOpen[1])
                edges.push_back(room.clear.x1);
        for (const Box& wall : b.partitions)
            if (wall.y1 - wall.y0 == b.depth)
                for (const int x : {wall.x0, wall.x0 + kInner / 2, wall.x1})
                    edges.push_back(x);
        for (int count = between(0, 2), tries = 0; static_cast<int>(joints.size()) < count && tries < 20; ++tries) {
            const int at = !edges.empty() && chance(60) ? oneOf(edges) : between(10, b.width - 10);
            if (std::all_of(joints.begin(), joints.end(), [&](int other) { return std::abs(other - at) >= 4; }))
                joints.push_back(at);
        }
        std::sort(joints.begin(), joints.end());
        joints.insert(joints.begin(), -kOuter);
        std::vector<Deck::Kind> kinds{{"Deck", "Concrete", 0.25}, {"Roof", "Timber", 0.2}, {"Boards", "Pine", 0.25}};
        std::shuffle(kinds.begin(), kinds.end(), mRandom);
        for (std::size_t i = 0; i < joints.size(); ++i)
            b.decks.push_back({joints[i], kinds[i]});
    }

    /// Some stretches may have no deck: one between two joints or beyond one, over a room or a part of it, and one
    /// 0.1 wide at a joint.
    void gapsInTheDeck()
    {
        Building& b = mBuilding;
        if (chance(30))
            b.decks[static_cast<std::size_t>(between(0, static_cast<int>(b.decks.size()) - 1))].kind = Deck::kNone;
        if (b.decks.size() > 1 && chance(20)) {
            const auto joint = b.decks.begin() + between(1, static_cast<int>(b.decks.size()) - 1);
            const Deck narrow{joint->from - 2, Deck::kNone};
            b.decks.insert(joint, narrow);
        }
    }

    /// A stretch without a deck may be a hole across the deck to the west of it. Drawn last, so that the buildings
    /// drawn before holes were are drawn as they were.
    void holesInTheDeck()
    {
        std::vector<Deck>& decks = mBuilding.decks;
        for (std::size_t i = 1; i < decks.size(); ++i)
            decks[i].isHole = decks[i].isGap() && !decks[i - 1].isGap() && chance(50);
    }

    /// Full or low, free in a room (in a hole of its outline that names it or not), against a wall or at an open
    /// edge (in a notch of the outline), or across an open edge. False if it found no place.
    bool column()
    {
        Building& b = mBuilding;
        const Room& room = oneOf(b.rooms);
        const Box& clear = room.clear;
        const int sizeX = between(4, 12), sizeY = between(4, 12);
        Box body{0, 0, 0, 0, 0, chance(50) ? kStorey : between(20, 40)};
        const int side = between(0, 4);
        if (side == 4) {
            body.x0 = between(clear.x0 + 2, clear.x1 - 2 - sizeX);
            body.y0 = between(clear.y0 + 2, clear.y1 - 2 - sizeY);
        } else {
            // Against that side, into a wall by up to 0.1, or across an open edge.
            const bool alongX = side % 2 == 0;
            const int size = alongX ? sizeY : sizeX;
            const int into = room.isOpen[side] ? between(0, 1) * between(1, size - 1) : between(0, kInner / 2);
            const int along =
                alongX ? between(clear.x0 - 2, clear.x1 - sizeX + 2) : between(clear.y0 - 2, clear.y1 - sizeY + 2);
            const int across = side == 0   ? clear.y0 - into
                               : side == 1 ? clear.x1 + into - size
                               : side == 2 ? clear.y1 + into - size
                                           : clear.x0 - into;
            body.x0 = alongX ? std::clamp(along, clear.x0, clear.x1 - sizeX) : across;
            body.y0 = alongX ? across : std::clamp(along, clear.y0, clear.y1 - sizeY);
        }
        body.x1 = body.x0 + sizeX;
        body.y1 = body.y0 + sizeY;
        if (std::any_of(b.columns.begin(), b.columns.end(),
                        [&](const Column& other) { return other.body.overlapsInPlan(body, 2); }))
            return false;
        const auto ring = side == 4 ? (chance(50) ? Column::named : Column::unnamed) : Column::notched;
        return addColumn({body, ring});
    }

    /// Unless it parts a room's air.
    bool addColumn(const Column& column)
    {
        Building& b = mBuilding;
        b.columns.push_back(column);
        if (std::all_of(b.rooms.begin(), b.rooms.end(), [&](const Room& room) {
                return !room.clear.overlapsInPlan(column.body) || isOnePiece(b, room);
            }))
            return true;
        b.columns.pop_back();
        return false;
    }

    /// One touching a column drawn before, full or low: in the same notch, beyond an open edge in the next room's, or
    /// in the same hole. False if it found no place.
    bool twinColumn()
    {
        Building& b = mBuilding;
        const auto twin = static_cast<std::size_t>(between(0, static_cast<int>(b.columns.size()) - 1));
        const Box other = b.columns[twin].body;
        const Column::Ring ring = b.columns[twin].ring;
        Box body = besideOf(other, between(4, 12), between(4, 12), between(0, 3));
        body.z1 = chance(50) ? kStorey : between(20, 40);
        // In a hole, 0.1 off the room's edges; in a notch, within the building.
        const auto room = std::find_if(b.rooms.begin(), b.rooms.end(),
                                       [&](const Room& each) { return each.clear.overlapsInPlan(other); });
        const Box within = ring == Column::notched
                               ? plan(0, 0, b.width, b.depth)
                               : plan(room->clear.x0 + 2, room->clear.y0 + 2, room->clear.x1 - 2, room->clear.y1 - 2);
        if (body.x0 < within.x0 || body.y0 < within.y0 || body.x1 > within.x1 || body.y1 > within.y1 ||
            std::any_of(b.partitions.begin(), b.partitions.end(),
                        [&](const Box& wall) { return wall.overlapsInPlan(body); }))
            return false;
        for (std::size_t i = 0; i < b.columns.size(); ++i)
            if (b.columns[i].body.overlapsInPlan(body, i == twin ? 0 : 2))
                return false;
        return addColumn({body, ring});
    }

    /// Along x or y, 0.1 to 0.3 wide, under the decks or hanging below them; from wall to wall or ending in a room,
    /// at an open edge, in a partition or on the side of a full column.
    void beam()
    {
        Building& b = mBuilding;
        const bool alongX = chance(50);
        const int length = alongX ? b.width : b.depth, breadth = alongX ? b.depth : b.width;
        std::vector<int> stops{-kOuter / 2, length + kOuter / 2};
        for (const Room& room : b.rooms)
            for (const int side : alongX ? std::array{1, 3} : std::array{0, 2})
                if (room.isOpen[side])
                    stops.push_back(side == 0   ? room.clear.y0
                                    : side == 1 ? room.clear.x1
                                    : side == 2 ? room.clear.y1
                                                : room.clear.x0);
        for (const Box& wall : b.partitions)
            if ((alongX ? wall.y1 - wall.y0 : wall.x1 - wall.x0) > kInner)
                stops.push_back(alongX ? wall.x0 + kInner / 2 : wall.y0 + kInner / 2);
        int from = chance(70) ? oneOf(stops) : between(0, length);
        int to = chance(70) ? oneOf(stops) : between(0, length);
        if (from > to)
            std::swap(from, to);
        int width = 2 * between(1, 3);
        int at = between(0, breadth - width);
        // Or from the face of a full column away from it, no wider than the column.
        std::vector<Box> full;
        for (const Column& column : b.columns)
            if (column.body.z1 == kStorey)
                full.push_back(column.body);
        if (!full.empty() && chance(30)) {
            const Box& column = oneOf(full);
            const int low = alongX ? column.y0 : column.x0, high = alongX ? column.y1 : column.x1;
            width = std::min(width, (high - low) / 2 * 2);
            at = between(low, high - width);
            if (chance(50)) {
                to = alongX ? column.x0 : column.y0;
                from = from < to ? from : -kOuter / 2;
            } else {
                from = alongX ? column.x1 : column.y1;
                to = to > from ? to : length + kOuter / 2;
            }
        }
        if (to - from < 10)
            return;
        int top = chance(70) ? kStorey : kStorey - between(2, 6);
        const int depth = between(4, 8);
        Box body =
            alongX ? Box{from, at, top - depth, to, at + width, top} : Box{at, from, top - depth, at + width, to, top};
        // One that hangs free bears on the beams under the decks that it crosses.
        if (top < kStorey)
            for (const Box& other : b.beams)
                if (other.z1 == kStorey && other.overlapsInPlan(body))
                    top = std::min(top, other.z0);
        body.z1 = top;
        body.z0 = top - depth;
        if (body.z0 >= 42)
            addBeam(body);
    }

    /// Unless it would share volume with another beam or lie half in a partition.
    void addBeam(const Box& body)
    {
        Building& b = mBuilding;
        if (std::none_of(b.beams.begin(), b.beams.end(), [&](const Box& other) { return clash(body, other); }) &&
            std::none_of(b.partitions.begin(), b.partitions.end(),
                         [&](const Box& wall) { return isHalfIn(body, wall); }))
            b.beams.push_back(body);
    }

    /// Lowers the partition to the underside of a beam that rests on it all along, under the decks or hanging free: as
    /// wide as the partition, wider or narrower, flush with its faces or not. Unless a column stands in it or the beam
    /// would share volume with another.
    void lowPartitionUnderABeam(std::size_t index)
    {
        Building& b = mBuilding;
        Box& wall = b.partitions[index];
        if (std::any_of(b.columns.begin(), b.columns.end(),
                        [&](const Column& column) { return column.body.overlapsInPlan(wall); }))
            return;
        const int width = 2 * between(1, 3), off = (kInner - width) / 2 + between(-1, 1);
        Box body = wall;
        (isAlongX(wall) ? body.y0 : body.x0) += off;
        (isAlongX(wall) ? body.y1 : body.x1) = (isAlongX(wall) ? body.y0 : body.x0) + width;
        body.z1 = chance(70) ? kStorey : kStorey - between(2, 6);
        body.z0 = body.z1 - between(4, 8);
        const int height = wall.z1;
        wall.z1 = body.z0;
        const std::size_t count = b.beams.size();
        addBeam(body);
        if (b.beams.size() == count)
            wall.z1 = height;
    }

    /// The beam that rests on the partition all along, if one does.
    Box* beamOn(const Box& wall)
    {
        const auto found = std::find_if(mBuilding.beams.begin(), mBuilding.beams.end(), [&](const Box& beam) {
            return beam.z0 == wall.z1 && runsAlong(beam, wall) && beam.overlapsInPlan(wall);
        });
        return found == mBuilding.beams.end() ? nullptr : &*found;
    }

    /// Lets a partition on which a beam rests stop short of the wall at one of its ends, 0.5 or more off the rooms'
    /// ends: beyond it the rooms either side meet on its middle line, and the beam runs on over them, as far as it ran
    /// or less. Unless a column stands near what goes.
    void partitionThatEnds(std::size_t index, Box& beam)
    {
        Building& b = mBuilding;
        Box& wall = b.partitions[index];
        const bool alongX = isAlongX(wall);
        int Box::*const from = alongX ? &Box::x0 : &Box::y0;
        int Box::*const to = alongX ? &Box::x1 : &Box::y1;
        int Box::*const low = alongX ? &Box::y0 : &Box::x0;
        int Box::*const high = alongX ? &Box::y1 : &Box::x1;
        const int end = between(wall.*from + 10, wall.*to - 10);
        const bool keepsStart = chance(50);
        Box gone = wall;
        (keepsStart ? gone.*from : gone.*to) = end;
        if (std::any_of(b.columns.begin(), b.columns.end(),
                        [&](const Column& column) { return gone.overlapsInPlan(column.body, 3); }))
            return;
        const auto reaches = [&](const Room& room) {
            return room.inHoleOf < 0 && room.clear.*from + 10 <= end && end + 10 <= room.clear.*to &&
                   room.clear.*from <= gone.*from && gone.*to <= room.clear.*to;
        };
        const auto before = std::find_if(b.rooms.begin(), b.rooms.end(), [&](const Room& room) {
            return reaches(room) && room.clear.*high == wall.*low;
        });
        const auto after = std::find_if(b.rooms.begin(), b.rooms.end(), [&](const Room& room) {
            return reaches(room) && room.clear.*low == wall.*high;
        });
        if (before == b.rooms.end() || after == b.rooms.end())
            return;
        const int middle = (wall.*low + wall.*high) / 2;
        before->beyond.push_back(gone);
        before->beyond.back().*high = middle;
        after->beyond.push_back(gone);
        after->beyond.back().*low = middle;
        (keepsStart ? wall.*to : wall.*from) = end;
        if (chance(40))
            (keepsStart ? beam.*to : beam.*from) =
                keepsStart ? between(end + 4, beam.*to) : between(beam.*from, end - 4);
    }

    /// A room in a hole of another's outline, open all round, 0.2 or more off its edges and 0.1 off the columns, under
    /// the decks. False if it found no place.
    bool roomInAHole()
    {
        Building& b = mBuilding;
        const auto hall = static_cast<std::size_t>(between(0, static_cast<int>(b.rooms.size()) - 1));
        const Box clear = b.rooms[hall].clear;
        const int sizeX = between(10, 30), sizeY = between(10, 30);
        if (b.rooms[hall].inHoleOf >= 0 || clear.x1 - clear.x0 < sizeX + 8 || clear.y1 - clear.y0 < sizeY + 8)
            return false;
        const int x0 = between(clear.x0 + 4, clear.x1 - 4 - sizeX), y0 = between(clear.y0 + 4, clear.y1 - 4 - sizeY);
        const Box body = plan(x0, y0, x0 + sizeX, y0 + sizeY);
        if (std::any_of(b.columns.begin(), b.columns.end(),
                        [&](const Column& column) { return body.overlapsInPlan(column.body, 2); }) ||
            std::any_of(b.rooms.begin(), b.rooms.end(),
                        [&](const Room& other) { return other.inHoleOf >= 0 && body.overlapsInPlan(other.clear, 4); }))
            return false;
        for (int x = body.x0; x < body.x1; ++x)
            if (b.deckOver(x).isGap())
                return false;
        addRoom(body, {true, true, true, true});
        b.rooms.back().inHoleOf = static_cast<int>(hall);
        return true;
    }

    /// Two beams end to end on an open edge, or side by side, flush with it from either side.
    void beamsThatTouchAtTheEdge()
    {
        Building& b = mBuilding;
        std::vector<int> edges;
        for (const Room& room : b.rooms)
            if (room.isOpen[1])
                edges.push_back(room.clear.x1);
        const int edge = oneOf(edges);
        const int width = 2 * between(1, 3), depth = between(4, 6);
        if (chance(50)) {
            const int at = between(0, b.depth - width);
            addBeam({-kOuter / 2, at, kStorey - depth, edge, at + width, kStorey});
            addBeam({edge, at, kStorey - depth, b.width + kOuter / 2, at + width, kStorey});
        } else {
            addBeam({edge - width, -kOuter / 2, kStorey - depth, edge, b.depth + kOuter / 2, kStorey});
            addBeam({edge, -kOuter / 2, kStorey - depth, edge + width, b.depth + kOuter / 2, kStorey});
        }
    }

    /// A box on the floor, 0.1 to 0.3 high, against walls, across open edges and round columns, or flush with a
    /// column's side or with an open edge, from one side or from both; never under a wall. False if it found no place.
    bool plinth()
    {
        Building& b = mBuilding;
        const int sizeX = between(10, 40), sizeY = between(10, 40);
        Box body{between(0, b.width - sizeX), between(0, b.depth - sizeY), 0, 0, 0, 0};
        std::vector<std::pair<bool, int>> edges;
        for (const Room& room : b.rooms)
            for (const int side : {1, 2})
                if (room.isOpen[side])
                    edges.emplace_back(side == 1, side == 1 ? room.clear.x1 : room.clear.y1);
        int beyond = -1; ///< the side of it on the edge, where another stands beyond it
        if (const int where = between(0, 3); where == 1 && !b.columns.empty()) {
            body = besideOf(oneOf(b.columns).body, sizeX, sizeY, between(0, 3));
        } else if (where == 2 && !edges.empty()) {
            const auto [isAlongY, at] = oneOf(edges);
            const bool isBefore = chance(50);
            (isAlongY ? body.x0 : body.y0) = isBefore ? at - (isAlongY ? sizeX : sizeY) : at;
            if (chance(50))
                beyond = isAlongY ? (isBefore ? 1 : 3) : (isBefore ? 2 : 0);
        }
        body.x1 = body.x0 + sizeX;
        body.y1 = body.y0 + sizeY;
        if (!addPlinth(body))
            return false;
        if (beyond >= 0)
            addPlinth(besideOf(body, between(10, 40), between(10, 40), beyond));
        return true;
    }

    bool addPlinth(Box body)
    {
        Building& b = mBuilding;
        body.z1 = between(2, 6);
        if (body.x0 < 0 || body.y0 < 0 || body.x1 > b.width || body.y1 > b.depth ||
            std::any_of(b.partitions.begin(), b.partitions.end(),
                        [&](const Box& wall) { return wall.overlapsInPlan(body); }))
            return false;
        b.plinths.push_back(body);
        return true;
    }

    /// A plan of that size beside that side of another's (south, east, north or west), sharing at least a cell of it.
    Box besideOf(const Box& other, int sizeX, int sizeY, int side)
    {
        const int x0 = side == 1   ? other.x1
                       : side == 3 ? other.x0 - sizeX
                                   : between(other.x0 - sizeX + 1, other.x1 - 1);
        const int y0 = side == 2   ? other.y1
                       : side == 0 ? other.y0 - sizeY
                                   : between(other.y0 - sizeY + 1, other.y1 - 1);
        return {x0, y0, 0, x0 + sizeX, y0 + sizeY, 0};
    }

    std::mt19937 mRandom;
    Building mBuilding;
};

std::string columnId(std::size_t index)
{
    return fmt::format("column {}", index + 1);
}

/// The corners of a ring round the cells of a box that are in it, when it is the room's outline, or in one of the
/// columns, when it is a hole's without a room. Each corner has the id of the column along the edge that starts there
/// if one column runs along all of that edge and the ring names it.
std::string ringOf(const Building& b, const Box& box, const std::vector<std::size_t>& columns, const Room* room,
                   const std::function<bool()>& names)
{
    std::string ring;
    const auto corners = ringAround(box, maskOf(b, box, columns, room));
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [x, y] = corners[i];
        const auto [nextX, nextY] = corners[(i + 1) % corners.size()];
        const auto along = std::find_if(columns.begin(), columns.end(), [&](std::size_t column) {
            const Box& body = b.columns[column].body;
            return body.x0 <= x && x <= body.x1 && body.y0 <= y && y <= body.y1 && body.x0 <= nextX &&
                   nextX <= body.x1 && body.y0 <= nextY && nextY <= body.y1;
        });
        const std::string id = along != columns.end() && names() ? columnId(*along) : "";
        ring += (ring.empty() ? "" : ", ") + point(x, y, id.empty() ? nullptr : id.c_str());
    }
    return ring;
}

/// The outline names some of the columns along it; a hole, all of them or none, as the first of its columns says. A
/// room in a hole of the outline is the hole's outline.
std::string space(const Building& b, const Room& room)
{
    const auto [notches, holes] = ringsOf(b, room);
    std::mt19937 naming(room.naming);
    const std::string outline = ringOf(b, boundsOf(room), notches, &room, [&] { return naming() % 2 == 0; });
    std::string rings;
    for (const Room& other : b.rooms)
        if (other.inHoleOf >= 0 && &b.rooms[static_cast<std::size_t>(other.inHoleOf)] == &room)
            rings += fmt::format("{}[{}]", rings.empty() ? "" : ", ",
                                 ringOf(b, other.clear, {}, &other, [] { return false; }));
    for (const std::vector<std::size_t>& hole : holes) {
        Box around = b.columns[hole.front()].body;
        for (const std::size_t column : hole) {
            const Box& body = b.columns[column].body;
            around = {std::min(around.x0, body.x0), std::min(around.y0, body.y0), 0,
                      std::max(around.x1, body.x1), std::max(around.y1, body.y1), 0};
        }
        const bool named = b.columns[hole.front()].ring == Column::named;
        rings +=
            fmt::format("{}[{}]", rings.empty() ? "" : ", ", ringOf(b, around, hole, nullptr, [&] { return named; }));
    }
    return fmt::format(R"({{"id": "room {0}", "type": "space", "number": "{0}", "name": "Room {0}", "base": 0,
                           "height": 2.7, "outline": [{1}], "holes": [{2}]}})",
                       room.number, outline, rings);
}

std::string wall(const std::string& id, const char* style, std::pair<int, int> from, std::pair<int, int> to,
                 int height = kStorey)
{
    return fmt::format(R"({{"id": "{}", "type": "wall", "style": "{}", "from": [{}, {}], "to": [{}, {}], "base": 0,
                           "height": {}}})",
                       id, style, metres(from.first), metres(from.second), metres(to.first), metres(to.second),
                       metres(height));
}

/// The elements of the drawing, in an order of the building's.
std::vector<std::string> elementsOf(const Building& b)
{
    std::vector<std::string> elements;
    const int w = b.width, d = b.depth, half = kOuter / 2;
    const std::array<std::pair<int, int>, 4> corners{
        {{-half, -half}, {w + half, -half}, {w + half, d + half}, {-half, d + half}}};
    const std::array sides{"south", "east", "north", "west"};
    for (std::size_t i = 0; i < sides.size(); ++i)
        elements.push_back(wall(sides[i], "Outer", corners[i], corners[(i + 1) % corners.size()]));
    // A partition ends in the middle of the walls that it meets, or where it stops short of them.
    for (std::size_t i = 0; i < b.partitions.size(); ++i) {
        const Box& body = b.partitions[i];
        const std::string id = fmt::format("partition {}", i + 1);
        if (!isAlongX(body)) {
            const int x = body.x0 + kInner / 2;
            elements.push_back(wall(id, "Inner", {x, body.y0 == 0 ? -half : body.y0},
                                    {x, body.y1 == d ? d + half : body.y1}, body.z1));
            continue;
        }
        const int y = body.y0 + kInner / 2;
        const auto meetsOne = [&](int x, bool isWest) {
            return std::any_of(b.partitions.begin(), b.partitions.end(), [&](const Box& other) {
                return !isAlongX(other) && (isWest ? other.x1 : other.x0) == x && other.y0 <= y && y < other.y1;
            });
        };
        const auto endAt = [&](int x, bool isWest) {
            const int outward = isWest ? -1 : 1;
            return x == (isWest ? 0 : w) ? x + outward * half : meetsOne(x, isWest) ? x + outward * kInner / 2 : x;
        };
        elements.push_back(wall(id, "Inner", {endAt(body.x0, true), y}, {endAt(body.x1, false), y}, body.z1));
    }
    const auto endOf = [&](std::size_t i) { return i + 1 < b.decks.size() ? b.decks[i + 1].from : w + kOuter; };
    for (std::size_t i = 0; i < b.decks.size(); ++i) {
        const Deck& deck = b.decks[i];
        if (deck.isGap())
            continue;
        // A hole runs across the rooms, within the deck's outline.
        int to = endOf(i);
        std::string holes;
        if (i + 1 < b.decks.size() && b.decks[i + 1].isHole) {
            const int from = b.decks[i + 1].from;
            to = endOf(i + 1);
            const int end = std::min(to, w + half);
            holes = fmt::format(R"(, "holes": [[{}, {}, {}, {}]])", point(from, -half), point(end, -half),
                                point(end, d + half), point(from, d + half));
        }
        elements.push_back(fmt::format(
            R"({{"id": "deck {}", "type": "slab", "style": "{}", "top": {}, "outline": [{}, {}, {}, {}]{}}})", i + 1,
            deck.kind.style, Plan::kHeight + deck.kind.thickness, point(deck.from, -kOuter), point(to, -kOuter),
            point(to, d + kOuter), point(deck.from, d + kOuter), holes));
    }
    std::string modifiers;
    for (const Box& plinth : b.plinths)
        modifiers +=
            fmt::format(R"({}{{"operation": "add", "at": [{}, {}, 0], "size": [{}, {}, {}]}})",
                        modifiers.empty() ? "" : ", ", static_cast<double>(plinth.x0 + plinth.x1) / (2 * kPerMetre),
                        static_cast<double>(plinth.y0 + plinth.y1) / (2 * kPerMetre), metres(plinth.x1 - plinth.x0),
                        metres(plinth.y1 - plinth.y0), metres(plinth.z1));
    elements.push_back(fmt::format(
        R"({{"id": "floor", "type": "slab", "style": "Deck", "top": 0, "outline": [{}, {}, {}, {}], "modifiers": [{}]}})",
        point(-kOuter, -kOuter), point(w + kOuter, -kOuter), point(w + kOuter, d + kOuter), point(-kOuter, d + kOuter),
        modifiers));
    for (std::size_t i = 0; i < b.columns.size(); ++i) {
        const Box& body = b.columns[i].body;
        elements.push_back(fmt::format(
            R"({{"id": "{}", "type": "column", "style": "Steel", "base": 0, "height": {}, "outline": [{}, {}, {}, {}]}})",
            columnId(i), metres(body.z1), point(body.x0, body.y0), point(body.x1, body.y0), point(body.x1, body.y1),
            point(body.x0, body.y1)));
    }
    for (std::size_t i = 0; i < b.beams.size(); ++i) {
        const Box& body = b.beams[i];
        const bool alongX = isAlongX(body);
        const double middle = static_cast<double>(alongX ? body.y0 + body.y1 : body.x0 + body.x1) / (2 * kPerMetre);
        const double top = metres(body.z1);
        const std::string id = fmt::format("beam {}", i + 1);
        elements.push_back(Beam{.id = id,
                                .width = metres(alongX ? body.y1 - body.y0 : body.x1 - body.x0),
                                .depth = metres(body.z1 - body.z0)}
                               .between({alongX ? metres(body.x0) : middle, alongX ? middle : metres(body.y0), top},
                                        {alongX ? metres(body.x1) : middle, alongX ? middle : metres(body.y1), top}));
    }
    for (const Room& room : b.rooms)
        elements.push_back(space(b, room));
    // By a hash of each element's id, so that the others keep their order when one is left out.
    const auto rank = [&](const std::string& element) {
        std::uint32_t hash = 2166136261u ^ b.order;
        for (const char c : Json::parse(element).at("id").get<std::string>())
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    };
    std::sort(elements.begin(), elements.end(),
              [&](const std::string& one, const std::string& other) { return rank(one) < rank(other); });
    return elements;
}

Plan drawingOf(const Building& b)
{
    Plan plan;
    plan.set(R"({"styles": {"Boards": {"type": "slab", "components": [
                    {"material": "Pine", "thickness": 0.25, "core": true}]}}})");
    for (const std::string& element : elementsOf(b))
        plan.add(element);
    return plan;
}

using Areas = std::map<Finish, double>;

/// The count: square metres of each finish by the room's number.
std::map<std::string, Areas> countCells(const Building& b)
{
    constexpr int kMargin = kOuter + 1;
    const int sizeX = b.width + 2 * kMargin, sizeY = b.depth + 2 * kMargin, sizeZ = kStorey;
    const auto index = [&](int x, int y, int z) {
        return static_cast<std::size_t>(((z * sizeY) + y + kMargin) * sizeX + x + kMargin);
    };
    constexpr std::uint8_t kAir = 0, kWall = 1, kColumn = 2, kBeam = 4, kHangingBeam = 8, kPlinth = 16;
    std::vector<std::uint8_t> solid(static_cast<std::size_t>(sizeX * sizeY * sizeZ), kAir);
    std::vector<std::int8_t> roomAt(solid.size(), -1);
    const auto fill = [&](const Box& box, std::uint8_t kind) {
        for (int z = std::max(box.z0, 0); z < std::min(box.z1, sizeZ); ++z)
            for (int y = std::max(box.y0, -kMargin); y < std::min(box.y1, b.depth + kMargin); ++y)
                for (int x = std::max(box.x0, -kMargin); x < std::min(box.x1, b.width + kMargin); ++x)
                    solid[index(x, y, z)] |= kind;
    };
    for (int y = -kMargin; y < b.depth + kMargin; ++y)
        for (int x = -kMargin; x < b.width + kMargin; ++x)
            if (b.isOutside(x, y))
                fill({x, y, 0, x + 1, y + 1, sizeZ}, kWall);
    for (const Box& wall : b.partitions)
        fill(wall, kWall);
    for (const Column& column : b.columns)
        fill(column.body, kColumn);
    for (const Box& beam : b.beams)
        fill(beam, beam.z1 == kStorey ? kBeam : kHangingBeam);
    for (const Box& plinth : b.plinths)
        fill(plinth, kPlinth);
    // A room in a hole of another's outline comes after it.
    for (std::size_t i = 0; i < b.rooms.size(); ++i) {
        std::vector<Box> boxes{b.rooms[i].clear};
        boxes.insert(boxes.end(), b.rooms[i].beyond.begin(), b.rooms[i].beyond.end());
        for (const Box& box : boxes)
            for (int z = 0; z < sizeZ; ++z)
                for (int y = box.y0; y < box.y1; ++y)
                    for (int x = box.x0; x < box.x1; ++x)
                        roomAt[index(x, y, z)] = static_cast<std::int8_t>(i);
    }

    // Faces by room, surface and material: the walls' under none, and then those of the decks, the floor and the
    // beams that hang free.
    std::vector<const char*> materials{"", "Concrete", "Timber", "Pine", "Steel"};
    const auto materialOf = [&](const char* name) {
        return static_cast<std::size_t>(std::find_if(materials.begin(), materials.end(),
                                                     [&](const char* each) { return std::string_view(each) == name; }) -
                                        materials.begin());
    };
    std::vector<std::size_t> deckAt;
    for (int x = 0; x < b.width; ++x)
        deckAt.push_back(materialOf(b.deckOver(x).kind.material));
    const std::size_t concrete = materialOf("Concrete"), steel = materialOf("Steel");
    std::vector<long> faces(b.rooms.size() * kSurfaceNames.size() * materials.size());
    const auto count = [&](std::size_t room, Surface surface, std::size_t material) {
        ++faces[(room * kSurfaceNames.size() + static_cast<std::size_t>(surface)) * materials.size() + material];
    };
    const std::array<std::ptrdiff_t, 6> steps{1, -1, sizeX, -sizeX, sizeX * sizeY, -sizeX * sizeY};
    for (int z = 0; z < sizeZ; ++z)
        for (int y = 0; y < b.depth; ++y)
            for (int x = 0; x < b.width; ++x) {
                const std::size_t here = index(x, y, z);
                if (solid[here] != kAir || roomAt[here] < 0)
                    continue;
                for (std::size_t step = 0; step < steps.size(); ++step) {
                    const auto room = static_cast<std::size_t>(roomAt[here]);
                    if (step == 5 && z == 0) {
                        count(room, Surface::floor, concrete);
                        continue;
                    }
                    if (step == 4 && z == sizeZ - 1) {
                        if (!b.deckOver(x).isGap())
                            count(room, Surface::ceiling, deckAt[static_cast<std::size_t>(x)]);
                        continue;
                    }
                    const auto there = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(here) + steps[step]);
                    const std::uint8_t kind = solid[there];
                    if (kind == kAir)
                        continue;
                    // A beam or a plinth is the room's in which it stands, whichever room's air it faces; a wall or a
                    // column bounds the room whose air it faces. A column's top is a side of it, as its upright faces
                    // are. A beam under a deck is that deck's ceiling; one that hangs free is a piece of its own.
                    const bool standsIn = roomAt[there] >= 0 && !(kind & (kWall | kColumn));
                    const auto owner = standsIn ? static_cast<std::size_t>(roomAt[there]) : room;
                    if (kind & (kWall | kColumn))
                        count(owner, Surface::wall, 0);
                    else if (kind & kBeam)
                        count(owner, Surface::ceiling, deckAt[static_cast<std::size_t>(x + (step == 0) - (step == 1))]);
                    else if (kind & kHangingBeam)
                        count(owner, Surface::ceiling, steel);
                    else
                        count(owner, Surface::floor, concrete);
                }
            }
    std::map<std::string, Areas> areas;
    for (std::size_t room = 0; room < b.rooms.size(); ++room)
        for (std::size_t surface = 0; surface < kSurfaceNames.size(); ++surface)
            for (std::size_t material = 0; material < materials.size(); ++material) {
                const double area =
                    static_cast<double>(faces[(room * kSurfaceNames.size() + surface) * materials.size() + material]) /
                    (kPerMetre * kPerMetre);
                Areas& figures = areas[b.rooms[room].number];
                figures[{static_cast<Surface>(surface), ""}] += area;
                if (material > 0 && area > 0)
                    figures[{static_cast<Surface>(surface), materials[material]}] += area;
            }
    return areas;
}

/// What the generator keeps out of the buildings: beams that share volume but where they cross under the decks,
/// beams half in a partition, plinths under a wall, columns that share volume, rooms that columns part. One line for
/// each.
std::string conflictsOf(const Building& b)
{
    std::string lines;
    const auto pairs = [&](const auto& items, const char* kind, auto&& isConflict) {
        for (std::size_t i = 0; i < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j)
                if (isConflict(items[i], items[j]))
                    lines += fmt::format("  {} {} and {} share volume\n", kind, i + 1, j + 1);
    };
    pairs(b.beams, "beams", clash);
    pairs(b.columns, "columns", [](const Column& one, const Column& other) { return one.body.overlaps(other.body); });
    for (std::size_t i = 0; i < b.beams.size(); ++i)
        for (std::size_t wall = 0; wall < b.partitions.size(); ++wall)
            if (isHalfIn(b.beams[i], b.partitions[wall]))
                lines += fmt::format("  beam {} lies half in partition {}\n", i + 1, wall + 1);
    for (std::size_t i = 0; i < b.plinths.size(); ++i) {
        const Box& plinth = b.plinths[i];
        if (plinth.x0 < 0 || plinth.y0 < 0 || plinth.x1 > b.width || plinth.y1 > b.depth ||
            std::any_of(b.partitions.begin(), b.partitions.end(),
                        [&](const Box& wall) { return wall.overlapsInPlan(plinth); }))
            lines += fmt::format("  plinth {} runs under a wall\n", i + 1);
    }
    for (const Room& room : b.rooms)
        if (!isOnePiece(b, room))
            lines += fmt::format("  room {} is not one piece round its columns\n", room.number);
    return lines;
}

/// A room without a deck, and without a beam, rightly has no ceiling to measure; one in a hole of another's outline,
/// no wall.
bool isForeseen(const CString& warning, const std::map<std::string, Areas>& counted)
{
    return std::any_of(counted.begin(), counted.end(), [&](const auto& room) {
        const auto& [number, areas] = room;
        std::vector<std::string> missing;
        for (const Surface surface : {Surface::wall, Surface::floor, Surface::ceiling})
            if (const auto found = areas.find({surface, ""}); found == areas.end() || found->second == 0)
                missing.emplace_back(surface == Surface::wall ? "wall"
                                                              : kSurfaceNames[static_cast<std::size_t>(surface)]);
        return !missing.empty() &&
               warning == fmt::format(R"(room {0} "Room {0}" has no {1} surface)", number, fmt::join(missing, " or "));
    });
}

class RandomBuildings : public ModuleTest {
protected:
    /// The module's figures by the room's number: the totals of each surface (under the material "") and of each
    /// material.
    std::map<std::string, Areas> measure(const Plan& plan, const Placement& placement, CStringArray& warnings)
    {
        open(plan, placement);
        VyrRbkSettingsData settings;
        settings.mBodyModifierSubAreas = true;
        VyrDbVarsRoombook::get(OpenMode::write, true)->setSettingsData(settings);
        app::RoomBook book = app::calculate();
        warnings = book.warnings;
        std::map<std::string, Areas> areas;
        for (const VyrRbkRoomQuantityData& room : book.style.mRoomQuantityData) {
            Areas& figures = areas[std::string(room.mRoomNumber)];
            const Figures totals(room, placement);
            figures[{Surface::wall, ""}] = totals.walls;
            figures[{Surface::floor, ""}] = totals.floor;
            figures[{Surface::ceiling, ""}] = totals.ceiling;
            for (const auto& [surface, kind] : {std::pair{Surface::floor, eFinishSymbolType::floor},
                                                {Surface::ceiling, eFinishSymbolType::ceiling}}) {
                TotalsPerMaterial totalsPerMaterial;
                room.getTotalPerMaterial(kind, totalsPerMaterial);
                for (const auto& [name, total] : totalsPerMaterial)
                    figures[{surface, std::string(name)}] =
                        dynamic_cast<const VyrRbkSubFaceAreaData&>(*total).mArea / placement.area(1);
            }
        }
        return areas;
    }

    /// The lines on which the module and the count differ.
    std::string differences(const Building& building, const Placement& placement)
    {
        CStringArray warnings;
        const std::map<std::string, Areas> measured = measure(drawingOf(building), placement, warnings);
        const std::map<std::string, Areas> counted = countCells(building);
        std::string lines;
        for (const CString& warning : warnings)
            if (!isForeseen(warning, counted))
                lines += fmt::format("  warning: {}\n", warning);
        for (const auto& [number, areas] : counted) {
            const auto found = measured.find(number);
            if (found == measured.end()) {
                lines += fmt::format("  room {}: not measured\n", number);
                continue;
            }
            std::map<Finish, std::pair<double, double>> both;
            for (const auto& [finish, area] : areas)
                both[finish].second = area;
            for (const auto& [finish, area] : found->second)
                both[finish].first = area;
            for (const auto& [finish, pair] : both) {
                const auto [module, count] = pair;
                if (std::abs(module - count) > 1e-6)
                    lines +=
                        fmt::format("  room {}, {}{}{}: {:.4f} for {:.4f} ({:+.4f})\n", number,
                                    kSurfaceNames[static_cast<std::size_t>(finish.first)],
                                    finish.second.empty() ? "" : " ", finish.second, module, count, module - count);
            }
        }
        return lines;
    }

    /// Takes beams, columns, plinths, joints of the decks and rooms in holes away for as long as the figure on the
    /// first line of the differences still differs the same way.
    Building smallest(Building building, const Placement& placement, const std::string& lines)
    {
        const std::string first = lines.substr(0, lines.find('\n'));
        const std::string figure = first.substr(0, first.find(':') + 1), sign = first.substr(first.rfind('(') + 1, 1);
        const auto differsAlike = [&](const Building& less) {
            std::istringstream others(differences(less, placement));
            for (std::string line; std::getline(others, line);)
                if (line.starts_with(figure) && line.substr(line.rfind('(') + 1, 1) == sign)
                    return true;
            return false;
        };
        const auto lessOf = [&](auto items, std::size_t from = 0) {
            for (std::size_t i = from; i < (building.*items).size(); ++i) {
                Building less = building;
                auto& fewer = less.*items;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
                if (differsAlike(less)) {
                    building = less;
                    return true;
                }
            }
            return false;
        };
        // Rooms in holes come last, and none is a hall of another.
        const auto inHoles = [&] {
            return static_cast<std::size_t>(std::find_if(building.rooms.begin(), building.rooms.end(),
                                                         [](const Room& room) { return room.inHoleOf >= 0; }) -
                                            building.rooms.begin());
        };
        while (lessOf(&Building::beams) || lessOf(&Building::columns) || lessOf(&Building::plinths) ||
               lessOf(&Building::decks, 1) || lessOf(&Building::rooms, inHoles())) {
        }
        return building;
    }

    void check(unsigned seed)
    {
        const Building building = Generator(seed).building();
        if (const std::string conflicts = conflictsOf(building); !conflicts.empty()) {
            ADD_FAILURE() << fmt::format("seed {} draws what the count cannot judge:\n{}", seed, conflicts);
            return;
        }
        const Placement& placement = kPlacements[seed % kPlacements.size()];
        const std::string lines = differences(building, placement);
        if (lines.empty())
            return;
        const Building small = smallest(building, placement, lines);
        std::string elements;
        for (const std::string& element : elementsOf(small))
            elements += fmt::format("    {},\n", Json::parse(element).dump());
        ADD_FAILURE() << fmt::format("seed {} at {} (ROOMBOOK_RANDOM_FROM={} ROOMBOOK_RANDOM_BUILDINGS=1 repeats "
                                     "it):\n{}The smallest part of it that differs:\n{}Its elements as drawn, in the "
                                     "styles of Plan and Boards (Pine 0.25):\n{}",
                                     seed, placement.name, seed, lines, differences(small, placement), elements);
    }
};

unsigned fromEnvironment(const char* name, unsigned otherwise)
{
    const char* value = std::getenv(name);
    return value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : otherwise;
}

TEST_F(RandomBuildings, AreMeasuredAsTheirCellsAreCounted)
{
    for (unsigned seed = 1; seed <= kFixedBuildings; ++seed)
        check(seed);
    const unsigned from = fromEnvironment("ROOMBOOK_RANDOM_FROM", kFixedBuildings + 1);
    for (unsigned seed = from; seed < from + fromEnvironment("ROOMBOOK_RANDOM_BUILDINGS", 0); ++seed)
        check(seed);
}

} // namespace
