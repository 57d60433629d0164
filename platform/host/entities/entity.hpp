#pragma once

#include "host/database/color.hpp"
#include "host/database/object.hpp"
#include "system/vectors.hpp"

#include <cstdint>
#include <memory>

class KxDbEntity;
using KxDbEntities = KxArray<std::unique_ptr<KxDbEntity>>;

/// An object that is drawn: it lies in a block and on a layer.
class KxDbEntity : public KxDbObject {
    KX_DECLARE_CLASS(KxDbEntity, KxDbObject);

    static constexpr std::uint8_t kOpaque = 255;

    /// Null until the entity is given one, or enters a drawing and gets the current layer.
    [[nodiscard]] KxDbObjectId layerId() const { return mLayerId; }
    void setLayer(KxDbObjectId id);

    [[nodiscard]] KxCmColor color() const { return mColor; }
    void setColor(KxCmColor newColor);
    [[nodiscard]] std::uint8_t alpha() const { return mAlpha; }
    void setAlpha(std::uint8_t newAlpha);
    [[nodiscard]] bool isVisible() const { return mVisible; }
    void setVisible(bool visible);

    /// From the entity's own coordinates to those of its drawing.
    [[nodiscard]] virtual Matrix3 ecs() const { return {}; }

    /// In the coordinates of its drawing; empty for an entity without bounds.
    [[nodiscard]] virtual Box3 geomExtents() const { return {}; }

    /// `notApplicable` for an entity that cannot be transformed.
    virtual ErrorStatus transformBy(const Matrix3& /*matrix*/) { return ErrorStatus::notApplicable; }

    /// The simpler entities that this one is made of, in no drawing; none when it is as simple as can be.
    [[nodiscard]] virtual KxDbEntities explode() const { return {}; }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;
    ErrorStatus audit(KxDbAuditInfo& info) override;

protected:
    [[nodiscard]] ErrorStatus writeRefusal() const override;
    void enterDatabase(KxDbDatabase& drawing) override;

private:
    KxDbObjectId mLayerId;
    KxCmColor mColor;
    std::uint8_t mAlpha = kOpaque;
    bool mVisible = true;
};
