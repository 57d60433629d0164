#pragma once

#include "family/elements/element.hpp"

struct VyrWallShape;
struct VyrWallVoid;

/// A straight or curved wall, whose layers lie evenly to both sides of its centre line.
///
/// Its coordinate system has its origin at the foot of the centre line's start, and its x axis towards the end.
/// Walls of one block join by themselves wherever they meet; see `VyrWallJoint`.
class VyrDbWall : public VyrDbElement {
    KX_DECLARE_CLASS(VyrDbWall, VyrDbElement);

    VyrDbWall() = default;
    /// The centre line and the base are in the drawing's coordinates.
    VyrDbWall(KxDbObjectId style, const KxGeCurve2d& line, double base, double wallHeight);

    /// The walls of a block that have some of their thickness at the point in plan, and between the two heights.
    [[nodiscard]] static KxDbObjectIdArray wallsAt(KxDbObjectId blockId, Point2 point, double bottom, double top);

    /// In the wall's own coordinates.
    [[nodiscard]] const KxGeCurve2d& centreLine() const { return mCentreLine; }
    [[nodiscard]] Point3 startPoint() const { return location(); }
    [[nodiscard]] Point3 endPoint() const { return ecs() * atHeight(mCentreLine.end, 0); }
    [[nodiscard]] double length() const { return mCentreLine.length(); }
    [[nodiscard]] double height() const { return mHeight; }
    [[nodiscard]] double thickness() const;
    void setHeight(double newHeight);

    /// The doors, windows, window assemblies and plain openings that cut the wall, in the order of their creation.
    [[nodiscard]] KxDbObjectIdArray getOpenings() const;

    /// A temporary copy joins no other wall.
    [[nodiscard]] bool isTemporaryCopy() const { return mIsTemporaryCopy; }
    void setTemporaryCopyFlag(bool temporary = true);

    [[nodiscard]] KxGeSimpleCurves curve() const override;
    [[nodiscard]] bool boundsSpaces() const override { return true; }
    [[nodiscard]] VyrRmCString localizedClassName() const override;

protected:
    [[nodiscard]] VyrBodies shapeComponents(const VyrBodyDetail& detail) const override;
    [[nodiscard]] Tessor::Body withOpeningsCut(const Tessor::Body& addition) const override;
    void didChange() override;

private:
    struct Bodies;

    /// The wall as seen from a coordinate system, which is given in the drawing's.
    [[nodiscard]] VyrWallShape shapeIn(const Matrix3& system) const;
    [[nodiscard]] VyrWallShape shape() const;
    [[nodiscard]] KxArray<VyrWallShape> neighbours() const;
    [[nodiscard]] KxArray<VyrWallVoid> voids() const;
    [[nodiscard]] bool standsFor(KxDbObjectId wallId) const;

    KxGeCurve2d mCentreLine;
    double mHeight = 0;
    bool mIsTemporaryCopy = false;
    KxDbObjectId mOriginalId; ///< the wall itself; in a copy, the wall that it was taken from
    mutable std::shared_ptr<const Bodies> mBodies[2][2]; ///< without and with joints, and openings
};
