/*
 * Runs each manual correction in each building setting and checks that the written report changes
 * by exactly the expected difference. corrections() pairs an edit, made through RoomEditor, with
 * the sums it adds to uncorrected(). The fixture applies one edit to a calculated room, writes the
 * CSV report and reads it back through Report for comparison. The test then calculates again after
 * reopening, widening and moving the building, so the edit has to be found in the stored results
 * and count once. Corrections are chosen by index, so their order must not depend on the width.
 */
#include "tests/src/calculation/calculation_test.hpp"

#include "app/report.hpp"
#include "calculation/surfaces/ceiling_surfaces.hpp"
#include "calculation/surfaces/floor_surfaces.hpp"
#include "calculation/surfaces/furnishing_objects.hpp"
#include "calculation/surfaces/room_perimeter.hpp"
#include "calculation/surfaces/side_surfaces.hpp"
#include "tests/platform/commit_all.hpp"
#include "tests/src/calculation/room_editor.hpp"
#include "tests/support/saved_report.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <set>

using namespace testing;

namespace {

using eSurfaceType::ceiling, eSurfaceType::circumference, eSurfaceType::furnishing, eSurfaceType::side;

/// Figures of a report in metres, by what they are: "Walls Plaster", "Reveals", "Furniture".
using Sums = std::map<CString, double>;

constexpr double kWidth = 5;
constexpr double kLaterWidth = 8;
// Report counts the cells equal to this text, so nothing in the building may bear it as its own
// name.
const CString kName = "As agreed";

/// The living room is 4 deep and ends at x = 5, so its width moves only the wall "west" and the room's first corner.
/// It has two equal windows, a hole in its floor, a beam, two chairs, and a door to the bedroom of 4 by 4.
/// The terrace of 4 by 3 has no walls, but two openings and a hole. The rest stands outside, waiting to be picked.
Plan flat(double width)
{
    const double west = 5 - width;
    const auto slab = [&](const char* id, double top, const char* holes) {
        return fmt::format(R"({{"id": "{0}", "type": "slab", "style": "Deck", "top": {1}, "holes": [{2}],
                                "outline": [[{3}, -0.3], [9.5, -0.3], [9.5, 4.3], [{3}, 4.3]]}})",
                           id, top, holes, west - 0.3);
    };
    // Inserts are placed by their distance from the start of the wall, which moves with `west`, so
    // the distance makes up for it. At width 5 the first window is 1.15 from -0.15, at width 8 it
    // is 4.15 from -3.15: x = 1 both times.
    return Plan()
        .wall("south", "Outer", {west - 0.15, -0.15}, {9.35, -0.15})
        .wall("east", "Outer", {9.35, -0.15}, {9.35, 4.15})
        .wall("north", "Outer", {9.35, 4.15}, {west - 0.15, 4.15})
        .wall("west", "Outer", {west - 0.15, 4.15}, {west - 0.15, -0.15})
        .wall("partition", "Inner", {5.1, -0.15}, {5.1, 4.15})
        .wall("counter", "Stud", {0, 10}, {3, 10}, 0, 1)
        .insert("window", "window", "south", 1.15 - west, 1, 1, 1)
        .insert("window", "twin window", "south", 4.15 - west, 1, 1, 1)
        .insert("door", "door", "partition", 2, 1, 2)
        .add(slab("floor", 0, "[[1, 2], [2, 2], [2, 3], [1, 3]]"))
        .add(slab("ceiling", 2.95, ""))
        .space("living", {{west, 0}, {5, 0}, {5, 4}, {west, 4}})
        .space("bed", {{5.2, 0}, {9.2, 0}, {9.2, 4}, {5.2, 4}})
        .space("terrace", {{20, 0}, {24, 0}, {24, 3}, {20, 3}})
        .change("room terrace", R"({"bounded": false, "holes": [[[21, 1], [21, 2], [22, 2], [22, 1]]], "openings": [
            {"points": [[20.5, 0, 1], [21.5, 0, 1], [21.5, 0, 2], [20.5, 0, 2]]},
            {"points": [[22, 0, 0], [23, 0, 0], [23, 0, 2], [22, 0, 2]]}]})")
        .add(R"({"id": "beam", "type": "beam", "style": "Steel", "from": [2.5, -0.15, 2.7], "to": [2.5, 4.15, 2.7],
                 "width": 0.2, "depth": 0.3},
                {"id": "chair", "type": "block", "style": "Chair", "at": [3, 1, 0]},
                {"id": "second chair", "type": "block", "style": "Chair", "at": [4, 1, 0]},
                {"id": "spare chair", "type": "block", "style": "Chair", "at": [4, 8, 0]},
                {"id": "box", "type": "massElement", "style": "Steel", "at": [8, 8, 0], "size": [2, 1, 0.5]})");
}

// The box of 2 by 1 by 0.5 has two faces each of 2, 1 and 0.5, together 7. The corrections pick
// single faces by these areas.
constexpr double kBoxArea = 2 * (2 + 1 + 0.5);
// Four edges of 1, each 0.11 deep: 0.44 for one window.
constexpr double kWindowReveals = 4 * 0.11;
// Two jambs of 2 and a lintel of 1, each 0.06 deep: 0.3 on one side of the door. The bottom edge
// counts as a threshold instead.
constexpr double kDoorReveals = 5 * 0.06;
constexpr double kThreshold = 0.06;
constexpr double kBeamEnd = 0.2 * 0.3;
// One upright side across the room's depth of 4. Only the two sides add to the ceiling, since the
// underside replaces the strip of ceiling that it hides.
constexpr double kBeamSide = 4 * 0.3;

Sums uncorrected(double width)
{
    // At width 5 the plaster is (10 + 8 + 16) * 2.7 = 91.8, less 2 for the windows, 4 for the
    // door, which is deducted in both rooms, and 0.12 for the beam's ends: 85.68. The terrace
    // counts its outer edge of 14 and the edge of its hole of 4.
    return {{"Walls Plaster", (2 * width + 8 + 16) * 2.7 - 2 * 1 - 2 * 2 - 2 * kBeamEnd},
            {"Walls --", (14 + 4) * 2.7 - 1 - 2},
            {"Walls Windows", 2},
            {"Reveals", 2 * kWindowReveals + 2 * kDoorReveals},
            {"Floors Concrete", 4 * width - 1 + 16},
            {"Floors --", 11},
            {"Thresholds Concrete", kThreshold},
            {"Ceilings Concrete", 4 * width + 2 * kBeamSide + 16},
            {"Ceilings --", 11},
            {"Perimeters --", 2 * width + 8 + 16 + 14 + 4},
            {"Furniture", 2}};
}

struct Correction {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    CString name;
    // The room whose editor `make` receives, without the prefix "room ". The difference may reach
    // beyond it, as it does for a door between two rooms.
    CString room;
    std::function<void(RoomEditor&)> make;
    Sums difference; ///< to the uncorrected report; "Named" counts the cells with `kName`, which some rows repeat
};

using Corrections = KxArray<Correction>;

void expectOk(ErrorStatus status)
{
    EXPECT_EQ(status, ErrorStatus::ok);
}

/// One face of each kind of surface that has faces, as the corrections that apply to them all need to know it.
struct Target {
    CString name;
    eSurfaceType kind;
    CString room;
    CString element;
    // How many matches to pass over. For the terrace, 2 leads to a side of 4 by 2.7 without
    // openings.
    int skip;
    // Forms with `material` the key of the face's own total, such as "Walls Plaster".
    CString sheet;
    CString material;
    Sums share; ///< what the face contributes to the report

    // This and face() look the piece up at each call, so a correction need not hold a reference
    // across an edit that adds pieces.
    [[nodiscard]] VyrRbkSurfaceData& surface(RoomEditor& user) const { return user.surface(kind, element, skip); }
    [[nodiscard]] VyrRbkFaceData& face(RoomEditor& user) const { return user.face(kind, element, skip); }
};

// The new entry is the last group of the face. It starts as a deduction in the face's material, so
// a caller that wants an addition has to change its sign.
template <class Manual>
void typeDeduction(RoomEditor& user, VyrRbkFaceData& face, double area)
{
    expectOk(Manual::addNumericalFace(face));
    user.typeArea(*face.mGroups.back().mTotal, area);
}

// `Manual` is the algorithm class whose static functions add the manual pieces for this kind of
// surface. The target's share supplies the expected loss when it is ignored and the shift when its
// material changes.
template <class Manual>
Corrections correctionsOf(const Target& target)
{
    const CString own = target.sheet + ' ' + target.material;
    const CString steel = target.sheet + " Steel";
    const CString timber = target.sheet + " Timber";
    Sums without, inTimber;
    // A new material moves only the sums in the face's own material. For the south wall "Walls
    // Plaster" goes over to "Walls Timber", while "Walls Windows" and "Reveals" stay as they are;
    // ignoring the face takes away all three.
    for (const auto& [key, value] : target.share) {
        without[key] = -value;
        if (key.ends_with(target.material))
            inTimber.insert({{key, -value}, {key.substr(0, key.find(' ')) + " Timber", value}});
    }

    Corrections list;
    const auto add = [&](const char* name, const Sums& difference, auto make) {
        // Captures the target by value, because the correction is run long after the temporary
        // Target has gone.
        list.push_back({target.name + name, target.room, [=](RoomEditor& user) { make(user, target); }, difference});
    };
    add("Renamed", {{"Named", 2}}, [](RoomEditor& user, const Target& it) {
        user.rename(*it.surface(user).mTotal, kName);
        user.rename(*it.face(user).mTotal, kName);
    });
    add("InTimber", inTimber, [](RoomEditor& user, const Target& it) { user.chooseMaterial(it.face(user), "Timber"); });
    // The surface has this one face, so ignoring either of them, here or in the next correction,
    // must cost the same share.
    add("Ignored", without, [](RoomEditor& user, const Target& it) { user.clickIgnore(*it.surface(user).mTotal); });
    add("FaceIgnored", without, [](RoomEditor& user, const Target& it) { user.clickIgnore(*it.face(user).mTotal); });
    // The first entry stays a deduction of 1.5 from the face's own material. The second is turned
    // into an addition of 0.75 in timber, which must leave the first untouched.
    add("WithTypedAreas", {{own, -1.5}, {timber, 0.75}, {"Named", 2}}, [](RoomEditor& user, const Target& it) {
        typeDeduction<Manual>(user, it.face(user), 1.5);
        typeDeduction<Manual>(user, it.face(user), 0.75);
        VyrRbkSubFaceData& entry = *it.face(user).mGroups.back().mTotal;
        user.chooseSign(entry, "+");
        user.chooseMaterial(entry, "Timber");
        user.rename(entry, kName);
    });
    // Picked for the room, the box becomes a surface of its own in its own material: 7 less the
    // typed 0.25 gives 6.75 of steel.
    add("BesideAnObject", {{steel, kBoxArea - 0.25}, {"Named", 1}}, [](RoomEditor& user, const Target& it) {
        expectOk(Manual::addManualSelectedObjectForRoom(user.id("box"), user.room()));
        user.rename(*user.surface(it.kind, "box").mTotal, kName);
        typeDeduction<Manual>(user, user.face(it.kind, "box"), 0.25);
    });
    // Picked for a face, the box counts in the material of that face, so all 7 go to the face's
    // own total and none to steel.
    add("WithAnObject", {{own, kBoxArea}, {"Named", 1}}, [](RoomEditor& user, const Target& it) {
        expectOk(Manual::addManualSelectedObjectForFace(user.id("box"), it.face(user)));
        user.rename(*user.part(it.face(user), "box").mTotal, kName);
    });
    add("BesideTwoFaces", {{steel, 2 + 1}}, [](RoomEditor& user, const Target& it) {
        expectOk(Manual::addManualSelectedFaceForRoom(user.id("box"), user.pickFaces("box", {2, 1}), it.surface(user)));
    });
    add("LessAFace", {{own, -0.5}}, [](RoomEditor& user, const Target& it) {
        // Picked faces are held in a manual group for their element. The sign is changed on the
        // group's single member, so the 0.5 is deducted rather than added.
        auto& group = *it.face(user).getSubFaceGroupDataFor(user.id("box"), eCalculationType::manual, false);
        expectOk(Manual::addManualSelectedFaceForFace(user.id("box"), user.pickFaces("box", {0.5}), group));
        user.chooseSign(*group.mMembers.front(), "-");
    });
    return list;
}

using Walls = RbkAlgorithmComputeSideSurfaces;
using Floors = RbkAlgorithmComputeFloorSurfaces;
using Ceilings = RbkAlgorithmComputeCeilingSurfaces;
using Perimeters = RbkAlgorithmComputeRoomCircumference;
using Furniture = RbkAlgorithmComputeFurnishingObjects;

// An opening of a space without walls belongs to the space itself, so for the terrace both names
// are "room terrace".
VyrRbkSubFaceData& partOfWall(RoomEditor& user, std::string_view wall, std::string_view element)
{
    return *user.part(user.face(side, wall), element).mTotal;
}

VyrRbkSubFaceGroupData& beamUnderCeiling(RoomEditor& user)
{
    return user.part(user.face(ceiling, "ceiling"), "beam");
}

VyrRbkSubFaceData& sideOfBeam(RoomEditor& user)
{
    // Tells the sides from smaller pieces by size: a side has 4 * 0.3 = 1.2 square metres, whereas
    // the underside would have 4 * 0.2 = 0.8. The limit of one square metre is scaled because the
    // areas are in drawing units.
    return **beamUnderCeiling(user).mMembers.findIf([&](const auto& member) {
        return dynamic_cast<const VyrRbkSubFaceAreaData&>(*member).mArea > user.mPerMetre * user.mPerMetre;
    });
}

Corrections correctionsOfParts()
{
    // Without the beam the walls get back the two ends it covered, 0.12 in all, and the ceiling
    // loses both sides, 2.4. The same holds whether the beam is ignored at the ceiling or at a
    // wall.
    const Sums withoutBeam{{"Walls Plaster", 2 * kBeamEnd}, {"Ceilings Concrete", -2 * kBeamSide}};
    return {
        {"EqualWindowsIgnored",
         "living",
         [](RoomEditor& user) { user.clickIgnore(partOfWall(user, "south", "window")); },
         {{"Walls Plaster", 2}, {"Walls Windows", -2}, {"Reveals", -2 * kWindowReveals}}},
        {"EqualWindowsAddedInTimber",
         "living",
         [](RoomEditor& user) {
             // The two equal windows share one entry, so one edit changes both. The plaster gets
             // its deduction of 2 back and timber gains 2, while the window area and the reveals
             // stay.
             VyrRbkSubFaceData& windows = partOfWall(user, "south", "window");
             user.rename(windows, kName);
             user.chooseSign(windows, "+");
             user.chooseMaterial(windows, "Timber");
         },
         {{"Walls Plaster", 2}, {"Walls Timber", 2}, {"Named", 2}}},
        {"DoorIgnoredInBothRooms",
         "bed",
         [](RoomEditor& user) { user.clickIgnore(partOfWall(user, "partition", "door")); },
         {{"Walls Plaster", 2 * 2}, {"Reveals", -2 * kDoorReveals}}},
        {"DoorPickedBesideItsOwnDeduction",
         "living",
         [](RoomEditor& user) {
             // The manual group is separate from the calculated one, which goes on deducting the
             // opening. The picked face of 2 is therefore added to the wall and just offsets that
             // deduction.
             auto& group =
                 *user.face(side, "partition").getSubFaceGroupDataFor(user.id("door"), eCalculationType::manual, false);
             expectOk(Walls::addManualSelectedFaceForFace(user.id("door"), user.pickFaces("door", {2}), group));
         },
         {{"Walls Plaster", 2}}},
        {"HoleIgnored",
         "living",
         [](RoomEditor& user) {
             // The hole is a part of the floor that belongs to the same slab, hence the same name
             // twice. Ignoring it gives back its 1 by 1.
             user.clickIgnore(*user.part(user.face(eSurfaceType::floor, "floor"), "floor").mTotal);
         },
         {{"Floors Concrete", 1}}},
        {"HoleFilledWithTimber",
         "terrace",
         [](RoomEditor& user) {
             VyrRbkSubFaceData& hole =
                 *user.part(user.face(eSurfaceType::floor, "room terrace"), "room terrace").mTotal;
             // The new sign ends the deduction, which returns 1 to the floor's own material, and
             // the area counts once more, in timber.
             user.chooseSign(hole, "+");
             user.chooseMaterial(hole, "Timber");
         },
         {{"Floors --", 1}, {"Floors Timber", 1}}},
        {"OneOpeningOfASpaceIgnored",
         "terrace",
         [](RoomEditor& user) { user.clickIgnore(partOfWall(user, "room terrace", "room terrace")); },
         {{"Walls --", 1}}},
        {"BeamIgnored", "living", [](RoomEditor& user) { user.clickIgnore(*beamUnderCeiling(user).mTotal); },
         withoutBeam},
        {"BeamIgnoredFromAWall", "living",
         [](RoomEditor& user) { user.clickIgnore(partOfWall(user, "north", "beam")); }, withoutBeam},
        {"BeamTakenBackFromAWall",
         "living",
         [](RoomEditor& user) {
             // The beam's pieces share one ignored state: the click at the ceiling sets it for the
             // walls too, and the click at the north wall clears it everywhere. No difference may
             // remain.
             user.clickIgnore(*beamUnderCeiling(user).mTotal);
             user.clickIgnore(partOfWall(user, "north", "beam"));
         },
         {}},
        {"SideOfABeamDeductedInTimber",
         "living",
         [](RoomEditor& user) {
             VyrRbkSubFaceData& piece = sideOfBeam(user);
             user.rename(piece, kName);
             // The side changes from an addition in concrete to a deduction in timber, so both
             // totals drop by 1.2.
             user.chooseSign(piece, "-");
             user.chooseMaterial(piece, "Timber");
         },
         {{"Ceilings Concrete", -kBeamSide}, {"Ceilings Timber", -kBeamSide}, {"Named", 1}}},
    };
}

// Each call appends a new surface, even for an element that was picked before, and returns its
// entry so that it can be edited. The counter is 3 long.
VyrRbkSubFaceData& pickCounter(RoomEditor& user)
{
    expectOk(Perimeters::addManualSelectedObject(user.id("counter"), user.room()));
    return *user.room().mCircumferenceSurfaces.back().mTotal;
}

Corrections correctionsOfPerimetersAndFurniture(double width)
{
    // The outline of the living room: 2 * 5 + 8 = 18 at the first width and 24 at the later one.
    const double perimeter = 2 * width + 8;
    return {
        {"PerimeterInTimber",
         "living",
         [](RoomEditor& user) {
             user.rename(*user.surface(circumference, "room living").mTotal, kName);
             user.chooseMaterial(*user.surface(circumference, "room living").mTotal, "Timber");
         },
         {{"Perimeters --", -perimeter}, {"Perimeters Timber", perimeter}, {"Named", 1}}},
        {"PerimeterIgnored",
         "living",
         [](RoomEditor& user) { user.clickIgnore(*user.surface(circumference, "room living").mTotal); },
         {{"Perimeters --", -perimeter}}},
        {"InnerPerimeterIgnored",
         "terrace",
         [](RoomEditor& user) { user.clickIgnore(*user.surface(circumference, "room terrace", 1).mTotal); },
         {{"Perimeters --", -4}}},
        {"PerimeterPicked", "living", pickCounter, {{"Perimeters Drywall", 3}}},
        {"PerimeterPickedTwice",
         "living",
         [](RoomEditor& user) {
             // The first pick keeps its 3 in drywall while the second becomes -3 in timber, which
             // shows that repeated picks are not merged.
             pickCounter(user);
             VyrRbkSubFaceData& second = pickCounter(user);
             user.chooseSign(second, "-");
             user.chooseMaterial(second, "Timber");
         },
         {{"Perimeters Drywall", 3}, {"Perimeters Timber", -3}}},
        {"FurnitureRenamed",
         "living",
         [](RoomEditor& user) { user.rename(*user.surface(furnishing, "chair").mTotal, kName); },
         {{"Named", 2}}},
        {"FurnitureIgnored",
         "living",
         [](RoomEditor& user) { user.clickIgnore(*user.surface(furnishing, "chair").mTotal); },
         {{"Furniture", -2}}},
        {"FurniturePicked",
         "living",
         [](RoomEditor& user) {
             // An element picked twice counts twice: two spare chairs and one box make 3.
             for (const char* element : {"spare chair", "box", "spare chair"})
                 expectOk(Furniture::addManualSelectedObject(user.id(element), user.room()));
             user.rename(*user.surface(furnishing, "spare chair").mTotal, kName);
         },
         {{"Furniture", 3}, {"Named", 2}}},
    };
}

/// At 1.5 above the floor the windows are halved, and the door loses its lintel and a quarter of its jambs.
Corrections heightReductions(double width)
{
    // At width 5 the walls lose 18 * 1.2 = 21.6. Less is deducted in return: 0.5 for each window,
    // 0.5 for the door and 0.12 for the beam's ends, which lie above the cut. That makes -19.98.
    const double walls = -(2 * width + 8) * 1.2 + 2 * 0.5 + 0.5 + 2 * kBeamEnd;
    // Each window loses its lintel of 1 and half of both jambs, which is 2 of its 4 edges, so the
    // two together lose the reveals of one. The door loses 1 + 2 * 0.5 = 2 edges at 0.06.
    const double reveals = -kWindowReveals - 2 * 0.06;
    const auto addBoxAndEntry = [](RoomEditor& user) {
        expectOk(Walls::addManualSelectedObjectForRoom(user.id("box"), user.room()));
        typeDeduction<Walls>(user, user.face(side, "west"), 2);
    };
    return {
        {"HeightReduced",
         "living",
         [](RoomEditor& user) { user.reduceHeight(1.2); },
         {{"Walls Plaster", walls}, {"Walls Windows", -1}, {"Reveals", reveals}}},
        {"HeightOfASpaceReduced",
         "terrace",
         [](RoomEditor& user) { user.reduceHeight(1.2); },
         {{"Walls --", -(14 + 4) * 1.2 + 0.5 + 0.5}}},
        {"HeightReducedFromEachTop",
         "bed",
         [](RoomEditor& user) {
             // Each piece is cut from its own top here, so the box also shrinks, from 0.5 to 0.3
             // high. One horizontal face of 2 and the sides, 6 * 0.3, are left: 3.8.
             expectOk(Walls::addManualSelectedObjectForRoom(user.id("box"), user.room()));
             user.reduceHeight(0.2);
         },
         {{"Walls Plaster", -16 * 0.2}, {"Walls Steel", 2 + 6 * 0.3}}},
        {"HeightReducedFromTheCommonTopAfterOtherCorrections",
         "living",
         [=](RoomEditor& user) {
             // Measured from the common top the cut lies at 1.5, above the box, which keeps its 7.
             // The typed deduction of 2 is not reduced either. Ignoring the windows returns the 1
             // that the halved openings still deduct.
             addBoxAndEntry(user);
             user.clickIgnore(partOfWall(user, "south", "window"));
             user.reduceHeight(1.2, eHeightReductionType::commonTop);
         },
         {{"Walls Plaster", walls + 1 - 2},
          {"Walls Steel", kBoxArea},
          {"Walls Windows", -2},
          {"Reveals", reveals - kWindowReveals}}},
    };
}

Corrections corrections(double width)
{
    // At width 5 the south wall has 13.5, less 2 for the windows and 0.06 for the one end of the
    // beam that meets it: 11.44.
    const Sums south{
        {"Walls Plaster", width * 2.7 - 2 - kBeamEnd}, {"Walls Windows", 2}, {"Reveals", 2 * kWindowReveals}};
    const Sums ground{{"Floors Concrete", 4 * width - 1}, {"Thresholds Concrete", kThreshold}};
    const Sums top{{"Ceilings Concrete", 4 * width + 2 * kBeamSide}};

    // Corrections are addressed by their place in this list, so the order and the number of
    // entries have to be the same for every width.
    Corrections all = correctionsOf<Walls>({"Wall", side, "living", "south", 0, "Walls", "Plaster", south});
    all.appendAll(
        correctionsOf<Floors>({"Floor", eSurfaceType::floor, "living", "floor", 0, "Floors", "Concrete", ground}));
    all.appendAll(correctionsOf<Ceilings>({"Ceiling", ceiling, "living", "ceiling", 0, "Ceilings", "Concrete", top}));
    // The wall corrections must also work on a side that no wall stands behind, such as this one
    // of the terrace.
    all.appendAll(correctionsOf<Walls>(
        {"SideOfASpace", side, "terrace", "room terrace", 2, "Walls", "--", {{"Walls --", 4 * 2.7}}}));
    all.appendAll(correctionsOfParts());
    all.appendAll(correctionsOfPerimetersAndFurniture(width));
    all.appendAll(heightReductions(width));
    return all;
}

/// The sheets of a written report, in the order of `kReportSheets`.
class Report {
public:
    // The report is first written into a batch, and the files are read only after the batch is
    // committed. Every check therefore goes through the printed cells, not the style's figures in
    // memory.
    Report(const VyrRbkCalculationStyleData& style, const CString& path, double perMetre) : mPerMetre(perMetre)
    {
        ReplacementBatch outputs;
        app::writeCsvReport(style, path, outputs);
        EXPECT_EQ(commitAll(outputs), ErrorStatus::ok);
        for (const CString& file : app::csvFilesFor(path))
            mSheets.push_back(test::readCsv(file));
    }

    /// The last block of the totals sheet, and what only the other sheets show.
    [[nodiscard]] Sums totals() const
    {
        // The totals block has no column for reveals, so they come from the last row of the first
        // sheet.
        Sums sums{{"Reveals", std::stod(mSheets[0].back()[14])}};
        const test::Table& sheet = mSheets.back();
        for (auto row = totalRowOf(sheet); row != sheet.end(); ++row) {
            std::size_t column = 2;
            // Each kind has a pair of columns, key and amount, starting at index 2: walls at 2 and
            // 3, floors at 4 and 5, up to furniture at 12 and 13. The lists stand side by side and
            // differ in length, so a blank key only means that this kind has ended.
            for (const CString kind : {"Walls", "Floors", "Thresholds", "Ceilings", "Perimeters", "Furniture"}) {
                // Furniture is summed over all names into one count. Perimeters are printed in
                // drawing units and need converting, whereas the areas are already in square
                // metres.
                if (const CString& key = (*row)[column]; !key.empty())
                    sums[kind == "Furniture" ? kind : kind + ' ' + key] +=
                        std::stod((*row)[column + 1]) / (kind == "Perimeters" ? mPerMetre : 1);
                column += 2;
            }
        }
        // Stops before the last sheet, the totals, so that only rows of pieces are counted. A cell
        // counts only if it equals the name entirely.
        for (std::size_t index = 0; index + 1 < mSheets.size(); ++index)
            for (const auto& row : mSheets[index])
                sums["Named"] += static_cast<double>(std::ranges::count(row, kName));
        return sums;
    }

    /// What each of the other sheets adds up to.
    [[nodiscard]] Sums sheetSums() const
    {
        // A sheet without a total row stands for a room book without furniture, which counts as 0.
        const auto furniture = totalRowOf(mSheets[4]);
        return {{"Walls", std::stod(mSheets[0].back()[13])},
                {"Floors", std::stod(mSheets[1].back()[10])},
                {"Thresholds", std::stod(mSheets[1].back()[11])},
                {"Ceilings", std::stod(mSheets[2].back()[10])},
                {"Perimeters", std::stod(mSheets[3].back()[7]) / mPerMetre},
                {"Furniture", furniture == mSheets[4].end() ? 0 : std::stod((*furniture)[4])}};
    }

private:
    static test::Table::const_iterator totalRowOf(const test::Table& sheet)
    {
        return std::ranges::find_if(sheet, [](const auto& row) { return row.front() == "Total"; });
    }

    double mPerMetre;
    std::vector<test::Table> mSheets;
};

// `expected` is taken by value because looking up a key that it lacks inserts one with 0. An
// amount the test did not foresee is thus compared with 0 and fails.
void expectFigures(const Report& report, Sums expected)
{
    constexpr double kPrecision = 2e-6;
    Sums totals = report.totals();
    Sums bySheet;
    for (const auto& [key, value] : expected) {
        // Adds keys that are missing from the report as 0, so an expected amount that was never
        // printed is noticed too.
        totals.try_emplace(key);
        // Sums the materials of a kind into the figure its own sheet ends with. Window areas are
        // left out, as the total of the wall sheet does not contain them.
        if (key != "Walls Windows")
            bySheet[key.substr(0, key.find(' '))] += value;
    }
    for (const auto& [key, value] : totals)
        EXPECT_NEAR(value, expected[key], kPrecision) << key;
    for (const auto& [sheet, sum] : report.sheetSums())
        EXPECT_NEAR(sum, bySheet[sheet], kPrecision) << "the sheet of " << sheet;
}

/// Each id with enough to tell that it has stayed with its piece, whose place in the lists may change.
std::multiset<CString> idsIn(VyrRbkCalculationStyleData& style)
{
    SubFaceList pieces;
    style.collectAllSubFaces(pieces);
    // A multiset, so that an id given to two like pieces differs from an id given once.
    std::multiset<CString> ids;
    for (const VyrRbkSubFaceData* piece : pieces) {
        // Pieces without a touching face get a zero direction. The text holds no size or position,
        // because the test widens and moves the building and the ids must still match; rounding
        // the normal absorbs small deviations.
        const Vector3 facing = piece->mTouchingFaces.empty() ? Vector3{} : piece->mTouchingFaces[0].mPlane.normal();
        for (const std::uint32_t id : piece->mQuantityIds)
            ids.insert(fmt::format("{}: kind {}, level {}, facing {} {} {}", id, static_cast<int>(piece->mSurfaceType),
                                   static_cast<int>(piece->mLevelType), std::lround(facing.x), std::lround(facing.y),
                                   std::lround(facing.z)));
    }
    return ids;
}

/// Where the flat is, and when it is corrected.
struct Setting {
    // Appended to the correction's name to form the test's name, so it must differ between the
    // settings.
    const char* name;
    Placement placement;
    bool isStacked; ///< two turned references to it, of which the upper one is corrected, a day after its calculation

    [[nodiscard]] Plan building(double width) const
    {
        if (!isStacked)
            return flat(width);
        // Both references show the same flat, so the uncorrected report doubles, while the
        // correction in the upper one counts only once.
        return Plan().file("flat.json", flat(width), {"aside", 15, {3, 4, 0}}).add(R"(
            {"id": "lower", "type": "reference", "path": "flat.json", "at": [40, -7, 0], "rotation": 110},
            {"id": "upper", "type": "reference", "path": "flat.json", "at": [40, -7, 3.2], "rotation": 110})");
    }
};

constexpr std::array kSettings{Setting{"", kPlacements[0], false}, Setting{"Upstairs", kPlacements[2], true}};

class Corrected : public ModuleTest, public WithParamInterface<std::tuple<std::size_t, std::size_t>> {
protected:
    app::RoomBook correct()
    {
        // The first calculation is stored and the drawing reopened, so the edit below has to work
        // on results read back rather than on those just computed.
        if (mSetting.isStacked) {
            app::calculate();
            reopen();
        }
        app::Calculation calculation;
        if (!mSetting.isStacked)
            calculation.run();

        const auto element = [&](std::string_view name) {
            return id((mSetting.isStacked ? "upper/" : "") + CString(name));
        };
        const Correction correction = corrections(kWidth)[mIndex];
        // The editor gets the lookup as well, so the names used in a correction lead to the upper
        // flat when there are two.
        RoomEditor user(manager().getWorkingRoomQuantityDataFor(element("room " + correction.room)), element);
        // Has to be set before the correction runs, as sideOfBeam() scales its limit by it.
        user.mPerMetre = mSetting.placement.perMetre;
        // The totals are formed after the edit and within the same step, since the report is
        // written from them.
        calculation.edit([&] {
            correction.make(user);
            calculation.style().totalize(true);
        });
        return calculation.finish();
    }

    void expectReport(const app::RoomBook& book, double width)
    {
        // The difference is worked out for the width being checked: at width 8 an ignored south
        // wall costs more than at width 5. The uncorrected sums are added once for each flat in
        // the drawing.
        Sums expected = corrections(width)[mIndex].difference;
        for (const auto& [key, value] : uncorrected(width))
            expected[key] += value * (mSetting.isStacked ? 2 : 1);
        const Report report(book.style, scratchPath("report.csv"), mSetting.placement.perMetre);
        expectFigures(report, expected);
        EXPECT_THAT(book.warnings, IsEmpty());
    }

    const std::size_t mIndex = std::get<0>(GetParam());
    const Setting mSetting = kSettings[std::get<1>(GetParam())];
};

// The list is built here only for its length and its names, giving for instance "WallRenamed" and
// "WallRenamedUpstairs".
INSTANTIATE_TEST_SUITE_P(
    , Corrected, Combine(Range<std::size_t>(0, corrections(kWidth).size()), Range<std::size_t>(0, kSettings.size())),
    [](const auto& test) {
        return corrections(kWidth)[std::get<0>(test.param)].name + kSettings[std::get<1>(test.param)].name;
    });

TEST_P(Corrected, StandsExactlyOnceAndKeepsItsIds)
{
    open(mSetting.building(kWidth), mSetting.placement);
    auto book = correct();
    expectReport(book, kWidth);
    // Taken after the correction, so the ids of the manual pieces have to survive the later
    // calculations as well.
    const auto ids = idsIn(book.style);
    // The trace names the step in every failure message, as the same checks run four times.
    const auto recalculate = [&](double width, const char* when) {
        SCOPED_TRACE(when);
        book = app::calculate();
        expectReport(book, width);
        EXPECT_THAT(idsIn(book.style), ContainerEq(ids));
    };

    reopen();
    recalculate(kWidth, "opened again");
    // Runs without reopening, so a correction that is added to its own earlier result would show
    // up here as a double difference.
    recalculate(kWidth, "calculated twice");
    // Only the west wall and one corner move, so the building has the same pieces in new sizes,
    // and the set of ids must stay equal.
    reopen(mSetting.building(kLaterWidth), mSetting.placement);
    recalculate(kLaterWidth, "widened");

    Placement elsewhere = mSetting.placement;
    // Every coordinate shifts while the building stays the same, so corrections cannot be matched
    // by absolute position alone.
    elsewhere.offset.x += 3;
    reopen(mSetting.building(kLaterWidth), elsewhere);
    recalculate(kLaterWidth, "moved as a whole");
}

} // namespace
