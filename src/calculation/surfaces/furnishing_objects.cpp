/*
 * Counts furniture into groups of one kind per room, along two paths. A calculation run collects
 * the drawn objects of the enabled styles, gives each a footprint in its cache, indexes them once,
 * and tests in each room just the candidates that the index returns. Objects picked by hand, new
 * or carried over from a stored result, skip the position test. Both paths end in `count`, which
 * keeps computed and manual objects in separate groups. Indexing and testing read the footprints
 * and lifted locations, so collecting has to come first.
 */
#include "calculation/surfaces/furnishing_objects.hpp"

#include "calculation/current_calculation.hpp"
#include "family/base/entity.hpp"
#include "framework/box_index.hpp"
#include "framework/room_book_utils.hpp"
#include "geometry/face_manager.hpp"
#include "model/results/furnishing_sub_face.hpp"
#include "tags/tag_manager.hpp"

#include <unordered_set>

namespace {

constexpr eSurfaceType kType = eSurfaceType::furnishing;
/// By how much more than half of its footprint an object must stand in a room.
constexpr double kAreaTolerance = 1e-6;

using Group = VyrRbkSubFaceFurnishingData;

/// What makes objects count as the same piece of furniture.
struct Kind {
    explicit Kind(const KxDbEntity& object)
        : objectClass(object.isA()), styleId(CsDbUtils::getStyleId(&object)),
          typeName(VyrDbRbkUtils::objectToTypeName(object.objectId())), notes(VyrDbEntity::getNotes(object))
    {
    }

    [[nodiscard]] bool describes(const Group& group) const
    {
        return group.mObjectId.objectClass() == objectClass && group.mStyleId == styleId &&
               group.mTypeName == typeName && group.mNotes == notes;
    }

    // Fills the fields that `describes` compares, apart from the object id, which `count` sets.
    // Were one left out, the next object of the kind might not find its group.
    void writeInto(Group& group) const
    {
        group.mStyleId = styleId;
        group.mTypeName = group.mSurfaceTypeText = typeName;
        group.mStyleDescription = VyrDbRbkUtils::getStyleDescription(styleId);
        group.mNotes = notes;
    }

    const KxRxClass* objectClass;
    KxDbObjectId styleId;
    VyrRmCString typeName;
    VyrRmCString notes;
};

// Null for a surface without a total, or with a total of another type.
Group* groupOf(VyrRbkSurfaceData& surface)
{
    return dynamic_cast<Group*>(surface.mTotal.get());
}

/// Counts the object in the room's surface for its kind, which is made when there is none. Answers that surface, or
/// null with the reason in `status`.
VyrRbkSurfaceData* count(const VyrDbObjectId& id, eCalculationType how, VyrRbkRoomQuantityData& room,
                         ErrorStatus& status)
{
    const auto object = openForRead<KxDbEntity>(id);
    status = object.status();
    if (!object)
        return nullptr;

    const Kind kind(*object);
    auto* surface = room.mFurnishingSurfaces.findIf([&](VyrRbkSurfaceData& each) {
        return groupOf(each) && groupOf(each)->mCalculationType == how && kind.describes(*groupOf(each));
    });
    if (!surface)
        surface = room.getSurfaceDataFor(id, kType, how, true, false);
    Group* group = surface ? groupOf(*surface) : nullptr;
    if (!group) {
        status = ErrorStatus::missingInput;
        return nullptr;
    }

    // An empty member list marks a group just made, so this has to be tested before the object is
    // added.
    if (group->mMemberIds.empty())
        kind.writeInto(*group);
    group->mMemberIds.push_back(id);
    group->mCount = static_cast<std::uint32_t>(group->mMemberIds.size());
    // The group points to the object counted last. `describes` reads the class from this id, which
    // stays right because all members share it.
    group->mObjectId = id;
    return surface;
}

bool standsIn(CsDbCacheDataRoom& room, const Box3& shell, CsDbCacheDataEntity& object)
{
    const double height = (room.ecsMatInv() * object.locationPoint()).z, tolerance = KxGeContext::gTol.point;
    if (height < shell.min.z - tolerance || height > shell.max.z + tolerance)
        return false;

    VyrGeProfile footprint = object.profileBaseOriginal();
    footprint.transformBy(room.ecsMatInv());
    footprint.normalizeRings();
    const auto inside = footprint.intersect(room.profileOriginal());
    // With a footprint of 2.0, an overlap of 1.2 leaves 0.2 and counts, while 1.0 leaves 0 and
    // does not. An object split evenly by a wall line thus belongs to neither side.
    return inside && inside->area() - footprint.area() / 2 >= kAreaTolerance;
}

// Each box is flat, at the object's lifted location, since the height test looks at that one
// point. Boxes keep the order of `furniture`, so a position found in the index also finds the
// object.
CsBoxIndex indexOf(const CsArray<CsDbCacheDataEntity*>& furniture)
{
    CsArray<Box3> boxes;
    for (CsDbCacheDataEntity* object : furniture) {
        const Box2 footprint = object->profileBaseOriginal().getExtents();
        const double height = object->locationPoint().z;
        boxes.push_back({atHeight(footprint.min, height), atHeight(footprint.max, height)});
    }
    return CsBoxIndex(boxes);
}

} // namespace

ErrorStatus RbkAlgorithmComputeFurnishingObjects::detectFurnitureEntities()
{
    const auto furniture = collectFurniture();
    const CsBoxIndex index = indexOf(furniture);

    return forEachRoom([&](VyrRbkRoomQuantityData& room, const VyrDbSpace&) {
        CsDbCacheDataRoom& cache = cacheOf(room);
        const Box3 shell = cache.bodyClosedShellOriginal().interval();
        if (shell.isEmpty())
            return;
        // An object that cannot be counted is passed over, and the rest of the room goes on.
        ErrorStatus ignored{};
        // The index holds world coordinates, so the shell's box is brought there first. The turned
        // box may take in more than the room, which is why `standsIn` decides afterwards in the
        // room's own coordinates.
        for (const std::size_t position :
             index.overlapping(shell.transformed(cache.ecsMat()), 2 * KxGeContext::gTol.point))
            if (standsIn(cache, shell, *furniture[position]))
                count(furniture[position]->mId, eCalculationType::computed, room, ignored);
    });
}

CsArray<CsDbCacheDataEntity*> RbkAlgorithmComputeFurnishingObjects::collectFurniture()
{
    FootprintMap boxes;
    CsArray<CsDbCacheDataEntity*> furniture;
    for (const auto& kind : workingStyle().mFurnitureStyleSelection.mStyles) {
        if (!kind.enabled || kind.selectedIds.empty())
            continue;
        const std::unordered_set<VyrDbObjectId> selected(kind.selectedIds.begin(), kind.selectedIds.end());
        for (const auto& id :
             drawnObjects(VyrRbkFurnitureStyleSelectionData::furnitureStyleToEntityClass(kind.styleType))) {
            const KxDbObjectId styleId = CsDbUtils::getStyleId(openForRead<KxDbEntity>(id).get());
            if (!selected.contains(styleId) || isFilteredOut(id))
                continue;
            CsDbCacheDataEntity& cache = VyrDbRbkCalculationManager::instance().getEntityCache(id);
            // This has to precede the test below, because it creates the footprint that is tested.
            // Objects whose displayed box is empty drop out there.
            getBoundingBox(boxes, id, styleId, cache);
            if (!cache.profileBaseOriginal().isEmpty())
                furniture.push_back(&cache);
        }
    }
    return furniture;
}

void RbkAlgorithmComputeFurnishingObjects::getBoundingBox(FootprintMap& boxes, const VyrDbObjectId& objectId,
                                                          KxDbObjectId styleId, CsDbCacheDataEntity& cache)
{
    // A footprint already present ends the work here, which also keeps the location from being
    // lifted a second time when the cache is used again.
    if (cache.mProfileBaseOriginal)
        return;
    // The first object of a style and class is measured for all that follow; an empty box is
    // remembered too.
    const auto [entry, isNew] = boxes.try_emplace({styleId, objectId.objectClass()});
    Box3& box = entry->second;
    if (isNew)
        box = CsDbGeoFace3dManager::instance().getEntityBoxDisplayed(objectId,
                                                                     CsDbUtils::getEcsMat(objectId, false).inverse());

    // Stored before the box is checked, so that an object without extent still gets an empty
    // footprint for callers to read.
    VyrGeProfile& footprint = cache.mProfileBaseOriginal.emplace();
    if (box.isEmpty())
        return;
    footprint.appendRing(VyrGeRing::rectangle(box.xy()));
    footprint.transformBy(cache.ecsMat());
    // A box 0.8 high lifts the location by 0.4.
    cache.locationPoint().z += box.size().z / 2;
}

ErrorStatus RbkAlgorithmComputeFurnishingObjects::addManualSelectedObject(const VyrDbObjectId& objectId,
                                                                          VyrRbkRoomQuantityData& room)
{
    if (!hasWorkingResult(room.mSpaceId))
        return ErrorStatus::missingInput;
    ErrorStatus status{};
    VyrRbkSurfaceData* surface = count(objectId, eCalculationType::manual, room, status);
    if (!surface)
        return status;

    VyrRbkSubFaceData& group = *surface->mTotal;
    // Just the first member sets the description; later ones join a group that already has it.
    if (group.mMemberIds.size() == 1)
        surface->formatDescription(room.classToIndexMap(kType), false);
    if (!group.isModified(VyrRbkSubFaceData::eSubSurfaceMaterials))
        group.mMaterialIds.clear();
    const KxGePoint3d place = objectId.isKindOf(VyrDbEntity::desc())
                                  ? kOrigin
                                  : CsDbUtils::getEcsMat(objectId, true) * CsDbUtils::getLocation(objectId);
    VyrDbRbkIDtagManager::instance().getQuantityIDNew(&group, place);
    return ErrorStatus::ok;
}

ErrorStatus RbkAlgorithmComputeFurnishingObjects::updateManualSelectedObject(VyrRbkSurfaceData& stored,
                                                                             VyrRbkRoomQuantityData& room)
{
    auto status = ErrorStatus::ok;
    if (!stored.mTotal)
        return status;
    VyrRbkSubFaceData& storedGroup = *stored.mTotal;
    // Kinds are read from the objects as they are now, so members of one stored group may end up
    // in several new ones.
    for (std::size_t member = 0; member < storedGroup.mMemberIds.size(); ++member) {
        VyrRbkSurfaceData* surface = count(storedGroup.mMemberIds[member], eCalculationType::manual, room, status);
        if (!surface)
            continue;
        VyrRbkSubFaceData& group = *surface->mTotal;
        // The stored group's data is taken over once, with the first member to arrive in the new
        // group.
        if (group.mMemberIds.size() == 1) {
            group.mMaterialIds.clear();
            group.update(storedGroup);
        }
        // Keeps the ids parallel to the members. If stored members A, B, C have ids 1, 2, 3 and B
        // can no longer be opened, the new group holds A, C with 1, 3.
        group.mQuantityIds.resize(group.mMemberIds.size());
        if (member < storedGroup.mQuantityIds.size())
            group.mQuantityIds.back() = storedGroup.mQuantityIds[member];
    }
    return status;
}
