/*
 * Fills the cache of each room in four passes over the rooms: ceilings, floors, walls, and last
 * the quantity id with the closed shells. Each pass chooses a source per space. One with bounding
 * elements that is not free-form is matched against candidate lists, a free-form one is read from
 * its surfaces, and one without bounding elements gets no elements. The passes hand their results
 * on through the room caches, so their order matters.
 */
#include "calculation/detection/detect_room_elements.hpp"

#include "calculation/current_calculation.hpp"
#include "calculation/detection/phases.hpp"
#include "family/elements/grid_assemblies.hpp"
#include "family/elements/member.hpp"
#include "family/elements/slabs.hpp"
#include "family/elements/wall.hpp"
#include "family/spaces/space.hpp"
#include "model/styles/calculation_style.hpp"
#include "tags/tag_manager.hpp"

#include <unordered_map>

using namespace detection;

namespace {

/// The elements of a free-form space are those that its surfaces name.
bool searchesDrawing(const VyrDbSpace& space)
{
    // False covers two cases, a free-form space and one without bounding elements, so callers that
    // take named elements ask hasBoundingElements() again.
    return space.hasBoundingElements() && space.geometryType() != VyrDbSpace::GeometryType::freeForm;
}

/// The quantity ids that spaces have from earlier calculations, whether or not the latest one covered them.
std::unordered_map<VyrDbObjectId, QuantityId> knownRoomIds()
{
    std::unordered_map<VyrDbObjectId, QuantityId> ids;
    // The first id entered for a space stays, since try_emplace leaves an existing key alone. An
    // id of 0 means none yet and is skipped, or it would block a real one from the stored style.
    const auto enter = [&](const VyrRbkCalculationStyleData& style) {
        for (const auto& room : style.mRoomQuantityData)
            if (room.mRoomQuantityId != 0)
                ids.try_emplace(room.mSpaceId, room.mRoomQuantityId);
    };
    // The working style goes first so that it wins: a space with 7 here and 4 in the stored style
    // keeps 7.
    enter(workingStyle());
    const KxDbObjectId styleId = VyrDbRbkCalculationManager::instance().getWorkingCalculationStyle();
    if (const auto stored = openForRead<VyrDbRbkCalculationStyle>(styleId))
        enter(stored->getStyleData());
    return ids;
}

void takeShapeOfSpace(CsDbCacheDataRoom& room, const VyrDbSpace& space)
{
    // Nothing is cut from this body, so the original and the working shell start out the same.
    room.mBodyClosedShellWorking = room.mBodyClosedShellOriginal = space.body();
    room.mProfileWorking = room.profileOriginal();
}

} // namespace

ErrorStatus RbkAlgorithmDetectRoomElements::init()
{
    CsDbCacheDataEntity::initCache();
    return RbkRoomAlgorithm::init();
}

ErrorStatus RbkAlgorithmDetectRoomElements::run()
{
    // Ceilings must come before floors, because the floor phase also takes over some of the
    // entries in mCeilingCaches.
    detectCeilingElements();
    detectFloorElements();
    detectWallElements();
    return buildRoomWorkingGeometry();
}

bool RbkAlgorithmDetectRoomElements::advancesFor(const VyrDbSpace& space) const
{
    return space.hasBoundingElements();
}

ErrorStatus RbkAlgorithmDetectRoomElements::detectCeilingElements()
{
    const Candidates slabsAndRoofs{VyrDbSlab::desc(), VyrDbRoofSlab::desc(), VyrDbRoof::desc()};
    const Candidates members{VyrDbStructuralMember::desc()};
    // A space without bounding elements passes both branches, and its ceilings stay as they were.
    return forEachRoom([&](const VyrRbkRoomQuantityData& room, const VyrDbSpace& space) {
        if (searchesDrawing(space))
            findCeilings(cacheOf(room), slabsAndRoofs, members);
        else if (space.hasBoundingElements())
            takeNamedCeilings(cacheOf(room), space);
    });
}

ErrorStatus RbkAlgorithmDetectRoomElements::detectFloorElements()
{
    const Candidates slabs{VyrDbSlab::desc()};
    return forEachRoom([&](const VyrRbkRoomQuantityData& room, const VyrDbSpace& space) {
        if (searchesDrawing(space))
            findFloors(cacheOf(room), slabs);
        else if (space.hasBoundingElements())
            takeNamedFloors(cacheOf(room), space);
    });
}

ErrorStatus RbkAlgorithmDetectRoomElements::detectWallElements()
{
    const Candidates walls{VyrDbWall::desc(), VyrDbCurtainWall::desc(), VyrDbStructuralMember::desc()};
    return forEachRoom([&](const VyrRbkRoomQuantityData& room, const VyrDbSpace& space) {
        if (searchesDrawing(space))
            findWalls(cacheOf(room), walls);
        else if (space.hasBoundingElements())
            takeNamedWalls(cacheOf(room), space);
    });
}

ErrorStatus RbkAlgorithmDetectRoomElements::buildRoomWorkingGeometry()
{
    const auto knownIds = knownRoomIds();
    // Whatever stands beyond an open edge hides what it touches there.
    const Candidates standing{VyrDbWall::desc(), VyrDbCurtainWall::desc(), VyrDbStructuralMember::desc(),
                              VyrDbSlab::desc(), VyrDbRoofSlab::desc(),    VyrDbRoof::desc()};
    const RoomsAbove roomsAbove;
    forEachRoom([&](VyrRbkRoomQuantityData& room, const VyrDbSpace& space) {
        // An id that the room already has is kept. Otherwise an earlier one for the same space is
        // reused, and only a space without either asks the tag manager.
        if (room.mRoomQuantityId == 0) {
            const auto known = knownIds.find(room.mSpaceId);
            room.mRoomQuantityId =
                known != knownIds.end() ? known->second : VyrDbRbkIDtagManager::instance().getQuantityID(room.mSpaceId);
        }
        // Unlike in the passes before, the else branch also takes spaces without bounding
        // elements, so they get a shell too.
        if (searchesDrawing(space))
            buildShells(cacheOf(room), standing, roomsAbove);
        else
            takeShapeOfSpace(cacheOf(room), space);
    });
    return ErrorStatus::ok;
}
