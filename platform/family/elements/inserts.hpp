#pragma once

#include "family/base/entity.hpp"

class VyrDbWall;

/// Ties an entity to a place along another one's curve.
class VyrDbCurveAnchor : public VyrAnchor {
    KX_DECLARE_CLASS(VyrDbCurveAnchor, VyrAnchor);

    struct Seat {
        double distance = 0; ///< along the curve from its start
        double height = 0;   ///< above the curve
        bool isOuterSideRight = true;
    };

    VyrDbCurveAnchor() = default;
    VyrDbCurveAnchor(KxDbObjectId object, const Seat& place) : mSeat(place) { setReferencedObject(object); }

    [[nodiscard]] const Seat& seat() const { return mSeat; }
    /// The side flag: the outside lies to the right, looking along the curve.
    [[nodiscard]] bool isOuterSideRight() const { return mSeat.isOuterSideRight; }

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Seat mSeat;
};

/// Sets an entity into a wall, which opens for it. The x axis runs along the centre line, the y axis to the left.
class VyrDbWallOpeningAnchor : public VyrDbCurveAnchor {
    KX_DECLARE_CLASS(VyrDbWallOpeningAnchor, VyrDbCurveAnchor);
    using VyrDbCurveAnchor::VyrDbCurveAnchor;

    [[nodiscard]] std::unique_ptr<VyrAnchor> clone() const override;
    [[nodiscard]] Matrix3 frame() const override;
};

/// The hole that a wall leaves for something: straight through it, square to its centre line at the middle.
struct VyrWallVoid {
    double middle = 0; ///< along the centre line
    double width = 0;
    double sill = 0;
    double height = 0;

    bool operator==(const VyrWallVoid&) const = default;
};

/// What all entities that sit in a wall have in common. Their origin is the middle of their sill.
class VyrWallFilling {
public:
    struct Size {
        double width = 0;
        double height = 0;
    };

    explicit VyrWallFilling(const Size& clear) : mSize(clear) {}
    virtual ~VyrWallFilling() = default;

    [[nodiscard]] const Size& size() const { return mSize; }

    /// Null for an entity of another kind.
    [[nodiscard]] static const VyrWallFilling* of(const VyrDbEntity* entity)
    {
        return dynamic_cast<const VyrWallFilling*>(entity);
    }

protected:
    VyrWallFilling() = default;
    VyrWallFilling(const VyrWallFilling&) = default;
    VyrWallFilling& operator=(const VyrWallFilling&) = default;

    /// After each change, so that walls know what sits in them.
    static void tellWalls(const VyrDbEntity& filling);

private:
    Size mSize;
};

/// An entity whose body is a closed box of its style's frame depth.
class VyrDbDoorBase : public VyrDbStyledEntity, public VyrWallFilling {
    KX_DECLARE_CLASS(VyrDbDoorBase, VyrDbStyledEntity);

    VyrDbDoorBase() = default;
    VyrDbDoorBase(KxDbObjectId style, const Size& clear);

    [[nodiscard]] Tessor::Body body() const override;
    [[nodiscard]] KxGeSimpleCurves curve() const override;
};

/// A door, a window or a plain opening.
class VyrDbWallInsert : public VyrDbDoorBase {
    KX_DECLARE_CLASS(VyrDbWallInsert, VyrDbDoorBase);
    using VyrDbDoorBase::VyrDbDoorBase;

protected:
    void didChange() override { tellWalls(*this); }
};

class VyrDbDoor : public VyrDbWallInsert {
    KX_DECLARE_CLASS(VyrDbDoor, VyrDbWallInsert);
    using VyrDbWallInsert::VyrDbWallInsert;

    /// Closed, unless the drawing's `VyrDbDoorModelDisplayProps` show doors standing open.
    [[nodiscard]] Tessor::Body body() const override;
    [[nodiscard]] VyrRmCString localizedClassName() const override;
};

/// A hole with nothing in it: it has no body.
class VyrDbOpening : public VyrDbWallInsert {
    KX_DECLARE_CLASS(VyrDbOpening, VyrDbWallInsert);
    using VyrDbWallInsert::VyrDbWallInsert;

    [[nodiscard]] Tessor::Body body() const override { return {}; }
    [[nodiscard]] VyrRmCString localizedClassName() const override;
};

/// How a window runs around the corner of two straight walls. It is anchored to the first, at the corner. Its curve
/// begins at its free end in the first wall and runs straight on past the corner, as if the second were unfolded.
struct VyrCornerWindowData {
    KxDbObjectId firstWall, secondWall;
    /// Whether the wall runs away from the corner.
    bool firstStartsAtCorner = false, secondStartsAtCorner = false;
    Point3 cornerPoint;        ///< in the window's own coordinates
    double cornerDistance = 0; ///< a length along the window's curve
};

class VyrDbWindow : public VyrDbWallInsert {
    KX_DECLARE_CLASS(VyrDbWindow, VyrDbWallInsert);
    using VyrDbWallInsert::VyrDbWallInsert;

    /// What stands for the windows of a drawing in a list of materials.
    [[nodiscard]] static KxDbObjectId openingMaterialId(KxDbDatabase* drawing);

    [[nodiscard]] const std::optional<VyrCornerWindowData>& getCornerWindowData() const { return mCorner; }
    void setCornerWindowData(const VyrCornerWindowData& corner);

    /// Turns the unfolded part of a corner window into the second wall, in the window's own coordinates.
    [[nodiscard]] Matrix3 cornerFold() const;

    [[nodiscard]] Tessor::Body body() const override;
    [[nodiscard]] KxGeSimpleCurves curve() const override;
    [[nodiscard]] VyrRmCString localizedClassName() const override;

private:
    /// In the window's own coordinates: from the corner along the first wall.
    [[nodiscard]] Vector3 firstLeg() const { return mCorner->firstStartsAtCorner ? kXAxis : -kXAxis; }

    std::optional<VyrCornerWindowData> mCorner;
};
