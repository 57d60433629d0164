/*
 * Builds walls, groups and pieces by hand and runs them through the steps of a calculation, so
 * that tests can choose each measure themselves. The free functions put a result together from the
 * inside out: a face becomes a piece, a piece a group, groups a face and faces a surface. Results
 * opens the drawing whose objects these pieces name, and recalculated() then totals, carries edits
 * over, numbers, merges and totals again.
 */
#include "tests/src/model/results/results_fixture.hpp"

#include "family/base/material.hpp"
#include "host/database/opened.hpp"
#include "model/results/containers.hpp"

namespace {

Plan furnishedRoom()
{
    Plan plan;
    // window() repeats these places by hand: the window at 1 with width 1 runs from 0.5 to 1.5.
    // Change both together.
    plan.room().insert("window", "left", "south", 1, 1, 1, 1).insert("window", "right", "south", 3, 1, 1, 1);
    plan.add(R"(
        {"id": "column", "type": "column", "style": "Steel", "outline": [[2, 0], [2.3, 0], [2.3, 0.3], [2, 0.3]],
         "base": 0, "height": 2},
        {"id": "chair 1", "type": "block", "style": "Chair", "at": [1, 1, 0]},
        {"id": "chair 2", "type": "block", "style": "Chair", "at": [2, 1, 0]},
        {"id": "chair 3", "type": "block", "style": "Chair", "at": [3, 1, 0]})");
    return plan;
}

} // namespace

VyrGeoFace3d upright(Point2 from, Point2 to, double y)
{
    return {.mPlane = KxGePlane({0, y, 0}, -kYAxis), .mProfile = VyrGeProfile(VyrGeRing::rectangle({from, to}))};
}

VyrGeoFace3d flat(VyrGeRing outline)
{
    return {.mProfile = VyrGeProfile(std::move(outline))};
}

VyrGeoFace3d flat(double width, double depth)
{
    return flat(VyrGeRing::rectangle({{0, 0}, {width, depth}}));
}

double areaOf(const CloningPtr<SubFace>& subFace)
{
    // The cast to a reference throws std::bad_cast when the sub face holds no area data.
    return dynamic_cast<const VyrRbkSubFaceAreaData&>(*subFace).mArea;
}

Group loneTotal(const SubFace& total)
{
    Group group{
        .mSurfaceType = total.mSurfaceType, .mCalculationType = total.mCalculationType, .mTotal = total.clone()};
    group.mTotal->mLevelType = eLevelType::groupTotal;
    return group;
}

Group deduction(const VyrDbObjectId& object, const VyrGeoFace3d& face, eSubAreaType kind)
{
    Side total = piece(object, {face}, eOperator::subtract);
    total.mSubAreaType = kind;
    return loneTotal(total);
}

Group numericalEntry(const VyrDbObjectId& object, double area)
{
    Side total = piece(object, {}, eOperator::subtract);
    total.mCalculationType = eCalculationType::numerical;
    // piece() was given no faces to measure, so the area comes from the argument alone.
    total.mArea = area;
    return loneTotal(total);
}

Face faceOf(const SubFace& main, CsArray<Group> more)
{
    // The main piece must be group 0; tests count the other groups from 1.
    more.insert(more.begin(), groupOf(main));
    return {.mSurfaceType = main.mSurfaceType, .mGroups = std::move(more)};
}

Surface surfaceOf(CsArray<Face> faces)
{
    // Needs at least one face. The reference points into the faces, so they are moved last, after
    // object and kind have been copied.
    const SubFace& main = *faces.front().getMainSubFace();
    return {.mObjectId = main.mObjectId, .mSurfaceType = main.mSurfaceType, .mFaces = std::move(faces)};
}

Surface surfaceOf(const SubFace& total)
{
    Surface surface{.mObjectId = total.mObjectId, .mSurfaceType = total.mSurfaceType, .mTotal = total.clone()};
    surface.mTotal->mLevelType = eLevelType::surfaceTotal;
    return surface;
}

void ignore(SubFace& subFace)
{
    // update() carries over only values that are marked as modified, so the flag alone would be
    // lost at the next recalculation.
    subFace.mIgnore = true;
    subFace.setIsModified(SubFace::eSubSurfaceIgnore);
}

void rename(SubFace& subFace, const VyrRmCString& name)
{
    subFace.mName = name;
    subFace.setIsModified(SubFace::eSubSurfaceName);
}

Results::Results()
{
    // The ids belong to this drawing. A test that opens another plan has to look its objects up
    // again.
    open(furnishedRoom());
    mSpace = id("room 101");
    mSouth = id("south");
    mColumn = id("column");
}

Room Results::calculated(CsArray<Surface> walls)
{
    return recalculated(std::move(walls), {});
}

Room Results::recalculated(CsArray<Surface> walls, Room stored)
{
    Room room;
    room.mSpaceId = mSpace;
    room.mSideSurfaces = std::move(walls);
    for (SubFace* subFace : allSubFacesOf(room))
        subFace->mRoomId = mSpace;
    room.totalize(false);

    stored.validate();
    // The stored room is a copy because carrying an edit over uses it up.
    Surface::updateAll(room.mSideSurfaces, stored.mSideSurfaces);
    // Runs after the update, so a piece that took over its stored ids keeps them and only new ones
    // count on.
    const auto number = [&](SubFace& subFace) {
        if (subFace.mQuantityIds.empty() && subFace.mCalculationType != eCalculationType::hidden)
            subFace.mQuantityIds.push_back(++mLastId);
    };
    for (Surface& surface : room.mSideSurfaces)
        for (Face& face : surface.mFaces)
            for (Group& group : face.mGroups) {
                number(*group.getMainSubFace());
                for (auto& member : group.mMembers)
                    number(*member);
            }

    // Merging joins the ids of the pieces, so each needs its own by now. The totals follow, since
    // edits and merging both change what is summed.
    room.group();
    room.totalize(true);
    room.formatDescription();
    return room;
}

Surface Results::southWith(CsArray<Group> groups) const
{
    return surfaceOf({faceOf(piece(mSouth, {upright({0, 0}, {5, 2.7})}), std::move(groups))});
}

Group Results::window(std::string_view name) const
{
    const double x = name == "left" ? 0.5 : 2.5;
    return deduction(id(name), upright({x, 1}, {x + 1, 2}));
}

KxDbObjectId Results::material(std::string_view name) const
{
    return VyrMaterialDictionary(database()).getOrAddRecord(name);
}

void Results::erase(std::string_view name) const
{
    openForWrite(id(name))->erase();
}
