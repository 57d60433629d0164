#pragma once

#include "family/base/dictionary.hpp"

/// One layer of a wall or slab.
struct VyrStyleComponent {
    enum class Type { finish = 0, core = 1 };

    KxDbObjectId materialId;
    double thickness = 0;
    Type type = Type::finish;
};

/// The style of an element that is built up in layers.
class VyrDbLayeredStyle : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrDbLayeredStyle, VyrDbDictRecord);

    VyrDbLayeredStyle() = default;
    explicit VyrDbLayeredStyle(KxArray<VyrStyleComponent> layers) : mComponents(std::move(layers)) {}

    [[nodiscard]] const KxArray<VyrStyleComponent>& components() const { return mComponents; }
    [[nodiscard]] std::size_t componentCount() const { return mComponents.size(); }
    [[nodiscard]] const VyrStyleComponent& componentAt(std::size_t index) const { return mComponents[index]; }

    /// How deep below the first face each layer begins, and then the whole thickness.
    [[nodiscard]] KxArray<double> layerDepths() const;

    /// One entry for each layer, and then one without a material for the element as a whole.
    [[nodiscard]] std::optional<VyrComponentMaterials> componentMaterials() const override;

private:
    KxArray<VyrStyleComponent> mComponents;
};

/// Its layers run from the wall's left face to its right one.
class VyrDbWallStyle : public VyrDbLayeredStyle {
    KX_DECLARE_CLASS(VyrDbWallStyle, VyrDbLayeredStyle);
    using VyrDbLayeredStyle::VyrDbLayeredStyle;
};

/// Its layers run from the top down. It serves slabs, roof slabs and roofs.
class VyrDbSlabStyle : public VyrDbLayeredStyle {
    KX_DECLARE_CLASS(VyrDbSlabStyle, VyrDbLayeredStyle);
    using VyrDbLayeredStyle::VyrDbLayeredStyle;
};

/// The style of an element that is of one material throughout, such as a column.
class VyrDbSolidStyle : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrDbSolidStyle, VyrDbDictRecord);

    VyrDbSolidStyle() = default;
    explicit VyrDbSolidStyle(KxDbObjectId material) : mMaterialId(material) {}

    /// Nothing for a style that names no material.
    [[nodiscard]] std::optional<VyrComponentMaterials> componentMaterials() const override;

private:
    KxDbObjectId mMaterialId;
};

/// The style of a door, window, window assembly or curtain wall: a closed frame of some depth.
class VyrDbFrameStyle : public VyrDbSolidStyle {
    KX_DECLARE_CLASS(VyrDbFrameStyle, VyrDbSolidStyle);

    VyrDbFrameStyle() = default;
    explicit VyrDbFrameStyle(double depth, KxDbObjectId material = {}) : VyrDbSolidStyle(material), mDepth(depth) {}

    /// 0 for an id that names no such style.
    [[nodiscard]] static double frameDepthOf(KxDbObjectId styleId);

private:
    double mDepth = 0;
};

class VyrElementStyleDictionary : public VyrDict {
public:
    explicit VyrElementStyleDictionary(KxDbDatabase* drawing)
        : VyrDict("VYR_ELEMENT_STYLES", VyrDbDictRecord::desc(), false, drawing)
    {
    }
};

/// Stands in for a material wherever the areas of windows are listed beside those of finishes.
class VyrDbWindowStyleFinish : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrDbWindowStyleFinish, VyrDbDictRecord);

    /// The drawing's one object of the class, made on first use.
    [[nodiscard]] static KxDbObjectId idIn(KxDbDatabase* drawing);
};

/// The same for window assemblies.
class VyrDbWindowAssemblyStyleFinish : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrDbWindowAssemblyStyleFinish, VyrDbDictRecord);

    [[nodiscard]] static KxDbObjectId idIn(KxDbDatabase* drawing);
};
