/*
 * Derives layer depths and material lists from element styles, and finds the records that
 * represent windows and window assemblies among finishes. Layered styles list their layers in
 * order, solid ones at most a single material.
 */
#include "family/styles/element_styles.hpp"

#include "family/base/texts.hpp"

KX_DEFINE_CLASS(VyrDbLayeredStyle);
KX_DEFINE_CLASS(VyrDbWallStyle);
KX_DEFINE_CLASS(VyrDbSlabStyle);
KX_DEFINE_CLASS(VyrDbSolidStyle);
KX_DEFINE_CLASS(VyrDbFrameStyle);
KX_DEFINE_CLASS(VyrDbWindowStyleFinish);
KX_DEFINE_CLASS(VyrDbWindowAssemblyStyleFinish);

namespace {

KxDbObjectId openingFinish(const KxRxClass* finishClass, VyrArchText name, KxDbDatabase* drawing)
{
    return VyrDict("VYR_OPENING_FINISHES", finishClass, false, drawing).getOrAddRecord(vyrText(name));
}

} // namespace

KxArray<double> VyrDbLayeredStyle::layerDepths() const
{
    // Starts with 0 and adds one running sum per layer: thicknesses 10, 200 and 15 give 0, 10,
    // 210, 225. A style without layers still yields the 0.
    KxArray<double> depths{0.0};
    for (const VyrStyleComponent& layer : mComponents)
        depths.push_back(depths.back() + layer.thickness);
    return depths;
}

std::optional<VyrComponentMaterials> VyrDbLayeredStyle::componentMaterials() const
{
    VyrComponentMaterials materials;
    for (const VyrStyleComponent& layer : mComponents)
        materials.push_back({static_cast<int>(materials.size()), layer.materialId.key(), layer.materialId});
    // The index continues after the layers, so with three layers, numbered 0 to 2, the whole
    // element gets 3.
    materials.push_back({static_cast<int>(materials.size()), name(), {}});
    return materials;
}

std::optional<VyrComponentMaterials> VyrDbSolidStyle::componentMaterials() const
{
    // Without a material there is no list at all, rather than a list with an empty entry.
    if (!mMaterialId)
        return std::nullopt;
    return VyrComponentMaterials{{0, name(), mMaterialId}};
}

double VyrDbFrameStyle::frameDepthOf(KxDbObjectId styleId)
{
    const auto style = openForRead<VyrDbFrameStyle>(styleId);
    return style ? style->mDepth : 0;
}

KxDbObjectId VyrDbWindowStyleFinish::idIn(KxDbDatabase* drawing)
{
    return openingFinish(desc(), VyrArchText::windows, drawing);
}

KxDbObjectId VyrDbWindowAssemblyStyleFinish::idIn(KxDbDatabase* drawing)
{
    return openingFinish(desc(), VyrArchText::windowAssemblies, drawing);
}
