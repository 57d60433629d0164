#include "calculation/material_manager.hpp"

#include "calculation/current_calculation.hpp"
#include "family/elements/slabs.hpp"
#include "family/elements/wall.hpp"
#include "family/spaces/space.hpp"
#include "family/styles/element_styles.hpp"

#include <algorithm>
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

/// A face along the wall is finished with the layers between the room and the core. One that cuts the core, as a
/// wall's end does, shows all layers side by side, and is finished with each of the others.
Materials finishesOf(const VyrDbWallStyle& style, const Materials& all, const CsArray<std::size_t>& order,
                     const CsArray<std::size_t>& cut)
{
    const auto isCore = [&](std::size_t layer) {
        return style.componentAt(layer).type == VyrStyleComponent::Type::core;
    };
    Materials finishes;
    if (std::ranges::any_of(cut, isCore)) {
        for (const std::size_t layer : cut)
            if (!isCore(layer))
                finishes.appendUnique(all[layer]);
        return finishes;
    }
    for (const std::size_t layer : order) {
        if (isCore(layer))
            break;
        finishes.push_back(all[layer]);
    }
    return finishes;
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
        const bool asksElements =
            source == eMaterialType::fromElements || room.mMaterialType == eMaterialType::fromElements;
        if (asksElements && workingStyle().mCollectMaterial == eCollectMaterial::finishes)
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

    CsDbCacheDataEntity* cache = elementCacheOf(*subFace);
    if (!cache)
        return ErrorStatus::nothingToDo;
    // Without modifiers: a niche that happens to lie at the point would bare the core for the whole face.
    const VyrBodies layers = VyrDbElement::cast(entity.get())->getComponentBodies({.joints = true});
    if (materials.empty() || layers.size() != materials.size())
        return ErrorStatus::ok;

    const Spot world = worldSpotOf(*subFace);
    const Spot spot{cache->ecsMatInv() * world.point, cache->ecsMatInv() * world.normal};
    const auto order = byDistanceFrom(spot.point, layers);
    if (!isWall(*entity)) {
        materials = {materials[order.front()]};
        return ErrorStatus::ok;
    }
    const auto style = openForRead<VyrDbWallStyle>(entity->styleId());
    if (style && style->componentCount() == materials.size())
        materials = finishesOf(*style, materials, order, layersCutAt(spot, layers));
    return style.status();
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
