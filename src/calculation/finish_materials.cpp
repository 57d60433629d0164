#include "calculation/material_manager.hpp"

#include "calculation/current_calculation.hpp"
#include "family/elements/slabs.hpp"
#include "family/elements/wall.hpp"
#include "family/spaces/space.hpp"
#include "family/styles/element_styles.hpp"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

using Materials = KxArray<KxDbObjectId>;

bool isWall(const VyrDbEntity& entity)
{
    return entity.isA() == VyrDbWall::desc();
}

bool isLayered(const VyrDbEntity& entity)
{
    return isWall(entity) || entity.isKindOf(VyrDbSlabBase::desc());
}

bool isFloorOrCeiling(eSurfaceType type)
{
    return type == eSurfaceType::floor || type == eSurfaceType::ceiling;
}

VyrComponentMaterials componentMaterialsOf(const VyrDbEntity& entity)
{
    const auto style = openForRead<VyrDbDictRecord>(CsDbUtils::getStyleId(&entity));
    auto components = style ? style->componentMaterials() : std::nullopt;
    if (!components)
        return entity.componentMaterials();
    for (const VyrMaterialBase& material : entity.displayOverrides())
        if (auto* overridden = components->findIf([&](const auto& c) { return c.index == material.componentIndex(); }))
            overridden->materialId = material.materialId();
    return *components;
}

/// A space has the floor's material first and the ceiling's second.
void dropOtherEndOfSpace(Materials& materials, eSurfaceType type)
{
    const std::size_t other = type == eSurfaceType::floor ? 1 : 0;
    if (other < materials.size())
        materials.removeAt(other);
}

/// Whether the room finishes a side of an element with the element's layers that face it.
bool takesFinishesOfLayers(const VyrRbkSubFaceData& subFace, const VyrRbkRoomQuantityData& room)
{
    const auto* ofStyle = room.mSurfaceMaterialStyle.materialsOf(subFace.mSurfaceType);
    const bool asksElements = (ofStyle && ofStyle->source == eMaterialType::fromElements) ||
                              room.mMaterialType == eMaterialType::fromElements;
    return asksElements && workingStyle().mCollectMaterial == eCollectMaterial::finishes;
}

CsDbCacheDataEntity* elementCacheOf(const VyrRbkSubFaceData& subFace)
{
    auto& manager = VyrDbRbkCalculationManager::instance();
    switch (subFace.mSurfaceType) {
    case eSurfaceType::side: return &manager.getEntityWallCache(subFace.mObjectId);
    case eSurfaceType::floor: return &manager.getEntityFloorCache(subFace.mObjectId);
    case eSurfaceType::ceiling: return &manager.getEntityCeilingCache(subFace.mObjectId);
    default: return nullptr;
    }
}

/// The middle of the sub-face and the way it looks, in world coordinates; the origin for one without a face.
struct Spot {
    KxGePoint3d point = kOrigin;
    KxGeVector3d normal;
};

Spot worldSpotOf(const VyrRbkSubFaceData& subFace)
{
    if (subFace.mTouchingFaces.empty())
        return {};
    const VyrGeoFace3d& face = subFace.mTouchingFaces.front();
    return {face.mMatrix * face.mPlane.pointAt(face.mProfile.centroid()), face.mMatrix * face.mPlane.normal()};
}

/// A layered element as a sub-face of it sees it, in the element's own coordinates.
struct LayersInSight {
    VyrBodies layers;
    Spot spot;
    KxGeMatrix3d toWorld;
};

/// Nothing for a sub-face whose element is not being calculated.
std::optional<LayersInSight> layersInSightOf(const VyrRbkSubFaceData& subFace, const VyrDbEntity& entity)
{
    CsDbCacheDataEntity* cache = elementCacheOf(subFace);
    if (!cache)
        return std::nullopt;
    const KxGeMatrix3d toElement = cache->ecsMatInv();
    const Spot world = worldSpotOf(subFace);
    // Without modifiers: a niche that happens to lie at the point would bare the core for the whole face.
    return LayersInSight{VyrDbElement::cast(&entity)->getComponentBodies({.joints = true}),
                         {toElement * world.point, toElement * world.normal},
                         cache->ecsMat()};
}

/// The positions of the layers, nearest first. Layers that are equally near, as at a wall's end, keep their order.
CsArray<std::size_t> byDistanceFrom(const KxGePoint3d& point, const KxArray<Tessor::Body>& layers)
{
    CsArray<double> steps;
    for (const Tessor::Body& layer : layers)
        steps.push_back(layer.isEmpty()
                            ? kInfinity
                            : std::round(layer.closestPointOnBody(point).distanceTo(point) / Tessor::gEpsAbs));
    CsArray<std::size_t> order(layers.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](std::size_t layer) { return steps[layer]; });
    return order;
}

/// The layers that the face cuts at the spot: the one that it lies on, or at a wall's end every one that ends there.
CsArray<std::size_t> layersCutAt(const Spot& spot, const KxArray<Tessor::Body>& layers)
{
    CsArray<std::size_t> cut;
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        if (layers[layer].isEmpty())
            continue;
        const KxGeVector3d toLayer = layers[layer].closestPointOnBody(spot.point) - spot.point;
        if (std::abs(toLayer.dot(spot.normal)) <= Tessor::gEpsAbs)
            cut.push_back(layer);
    }
    return cut;
}

bool isCore(const VyrDbWallStyle& style, std::size_t layer)
{
    return style.componentAt(layer).type == VyrStyleComponent::Type::core;
}

/// A face along the wall is finished with the layers between the room and the core. One that cuts the core, as a
/// wall's end does, shows all layers side by side, and is finished with each of the others.
Materials finishesOf(const VyrDbWallStyle& style, const Materials& all, const CsArray<std::size_t>& order,
                     const CsArray<std::size_t>& cut)
{
    Materials finishes;
    if (std::ranges::any_of(cut, [&](std::size_t layer) { return isCore(style, layer); })) {
        for (const std::size_t layer : cut)
            if (!isCore(style, layer))
                finishes.appendUnique(all[layer]);
        return finishes;
    }
    for (const std::size_t layer : order) {
        if (isCore(style, layer))
            break;
        finishes.push_back(all[layer]);
    }
    return finishes;
}

/// The way from one side of the wall to the other in a face that cuts its core: across an upright end, and across the
/// top or bottom of a straight wall; nothing for the top or bottom of a curved one, which no plane parts.
std::optional<KxGeVector3d> acrossWallIn(const Spot& spot, const VyrDbWall& wall)
{
    if (const KxGeVector3d across = kZAxis.cross(spot.normal); across.length() >= 0.5)
        return across.normalized();
    const KxGeCurve2d& line = wall.centreLine();
    if (line.isArc())
        return std::nullopt;
    const KxGeVector2d along = line.end - line.start;
    return KxGeVector3d{-along.y, along.x, 0}.normalized();
}

/// The upright plane along the wall that parts a face that cuts the core, through the middle of the core's cut in that
/// face; nothing for a face that cuts no core, or that no plane parts.
std::optional<KxGePlane> middleOfCore(const Spot& spot, const KxArray<Tessor::Body>& layers,
                                      const CsArray<std::size_t>& cores, const VyrDbWall& wall)
{
    const auto across = acrossWallIn(spot, wall);
    if (!across)
        return std::nullopt;
    const Tessor::Plane end(spot.point, spot.normal);
    double from = kInfinity;
    double to = -kInfinity;
    for (const std::size_t core : cores)
        for (const Tessor::Face& face : layers[core].faces())
            if (face.plane.isEqualTo(end) || face.plane.isEqualTo(end.reversed()))
                for (const Tessor::Loop& loop : face.loops)
                    for (const KxGePoint3d& corner : loop) {
                        from = std::min(from, across->dot(corner - spot.point));
                        to = std::max(to, across->dot(corner - spot.point));
                    }
    if (from > to)
        return std::nullopt;
    return KxGePlane(spot.point + *across * ((from + to) / 2), *across);
}

/// A wall's end between two finishes: each side of the core's middle is finished as the wall's face on that side, with
/// the layers that the end cuts there, outermost first.
struct EndOfWall {
    KxGePlane middle;
    Materials behind, inFront;
};

/// Nothing where the sides have one finish, or where one of them is bare: that finish covers the whole end.
std::optional<EndOfWall> endOf(const VyrDbWall& wall, const VyrDbWallStyle& style, const Materials& all,
                               const KxArray<Tessor::Body>& layers, const Spot& spot, const CsArray<std::size_t>& cut)
{
    CsArray<std::size_t> cores = cut;
    cores.removeIf([&](std::size_t layer) { return !isCore(style, layer); });
    const auto middle = cores.empty() ? std::nullopt : middleOfCore(spot, layers, cores, wall);
    if (!middle)
        return std::nullopt;

    struct Finish {
        std::size_t layer;
        double offset; ///< of its nearest point from the middle
    };
    CsArray<Finish> beside;
    for (const std::size_t layer : cut)
        if (!isCore(style, layer))
            beside.push_back({layer, middle->signedDistanceTo(layers[layer].closestPointOnBody(middle->origin()))});
    std::ranges::stable_sort(beside, std::greater{}, [](const Finish& finish) { return std::abs(finish.offset); });
    EndOfWall end{*middle, {}, {}};
    for (const Finish& finish : beside)
        (finish.offset > 0 ? end.inFront : end.behind).appendUnique(all[finish.layer]);
    const bool isOneFinish =
        end.behind.size() == end.inFront.size() &&
        std::ranges::all_of(end.behind, [&](const KxDbObjectId& material) { return end.inFront.contains(material); });
    if (end.behind.empty() || end.inFront.empty() || isOneFinish)
        return std::nullopt;
    return end;
}

} // namespace

ErrorStatus VyrDbRbkMaterialManager::getMaterialsFor(VyrRbkSubFaceData* subFace, const VyrRbkRoomQuantityData& room)
{
    if (!subFace)
        return ErrorStatus::missingInput;
    subFace->mMaterialIds.clear();

    const eSurfaceType type = subFace->mSurfaceType;
    const auto* ofStyle = room.mSurfaceMaterialStyle.materialsOf(type);
    const eMaterialType source = ofStyle ? ofStyle->source : eMaterialType::none;
    if (source == eMaterialType::fromStyle && room.mMaterialType == eMaterialType::fromStyle) {
        subFace->mMaterialIds = ofStyle->materialIds;
        return ErrorStatus::ok;
    }

    const bool isOfSpace = subFace->mObjectId.objectClass() == VyrDbSpace::desc();
    if (!isFloorOrCeiling(type)) {
        if (isOfSpace)
            return ErrorStatus::ok;
        if (takesFinishesOfLayers(*subFace, room))
            return getFinishMaterialsFor(subFace, room);
    }

    const auto entity = openForRead<VyrDbStyledEntity>(subFace->mObjectId);
    getEntityMaterials(entity.get(), subFace->mMaterialIds);
    if (isOfSpace)
        dropOtherEndOfSpace(subFace->mMaterialIds, type);
    return entity.status();
}

ErrorStatus VyrDbRbkMaterialManager::getFinishMaterialsFor(VyrRbkSubFaceData* subFace,
                                                           const VyrRbkRoomQuantityData& /*room*/)
{
    if (!subFace)
        return ErrorStatus::missingInput;
    Materials& materials = subFace->mMaterialIds;
    const auto entity = openForRead<VyrDbStyledEntity>(subFace->mObjectId);
    getEntityMaterials(entity.get(), materials);
    if (!entity || !isLayered(*entity))
        return entity.status();

    const auto sight = layersInSightOf(*subFace, *entity);
    if (!sight)
        return ErrorStatus::nothingToDo;
    if (materials.empty() || sight->layers.size() != materials.size())
        return ErrorStatus::ok;
    const auto order = byDistanceFrom(sight->spot.point, sight->layers);
    if (!isWall(*entity)) {
        materials = {materials[order.front()]};
        return ErrorStatus::ok;
    }
    const auto style = openForRead<VyrDbWallStyle>(entity->styleId());
    if (!style || style->componentCount() != materials.size())
        return style.status();
    const auto cut = layersCutAt(sight->spot, sight->layers);
    const auto end = endOf(*VyrDbWall::cast(entity.get()), *style, materials, sight->layers, sight->spot, cut);
    const auto side =
        end ? reachOf(subFace->mTouchingFaces, end->middle.transformed(sight->toWorld)).side() : std::nullopt;
    materials = side ? (*side ? end->inFront : end->behind) : finishesOf(*style, materials, order, cut);
    return ErrorStatus::ok;
}

std::optional<KxGePlane> VyrDbRbkMaterialManager::getFinishBorderFor(const VyrRbkSubFaceData& subFace,
                                                                     const VyrRbkRoomQuantityData& room)
{
    if (subFace.mSurfaceType != eSurfaceType::side || !takesFinishesOfLayers(subFace, room))
        return std::nullopt;
    const auto wall = openForRead<VyrDbWall>(subFace.mObjectId);
    const auto style = wall ? openForRead<VyrDbWallStyle>(wall->styleId()) : Opened<VyrDbWallStyle>();
    const auto sight = style ? layersInSightOf(subFace, *wall) : std::nullopt;
    if (!sight || sight->layers.size() != style->componentCount())
        return std::nullopt;
    Materials materials;
    getEntityMaterials(wall.get(), materials);
    if (materials.size() != sight->layers.size())
        return std::nullopt;
    const auto end =
        endOf(*wall, *style, materials, sight->layers, sight->spot, layersCutAt(sight->spot, sight->layers));
    return end ? std::optional(end->middle.transformed(sight->toWorld)) : std::nullopt;
}

ErrorStatus VyrDbRbkMaterialManager::getEntityMaterials(const VyrDbEntity* entity, Materials& materialIds)
{
    materialIds.clear();
    if (!entity)
        return ErrorStatus::missing;
    for (const VyrComponentMaterial& component : componentMaterialsOf(*entity))
        materialIds.push_back(component.materialId);
    // The style of a wall or slab lists the element as a whole after its layers.
    if (!materialIds.empty() && isLayered(*entity))
        materialIds.pop_back();
    return ErrorStatus::ok;
}
