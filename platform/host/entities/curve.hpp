#pragma once

#include "host/entities/entity.hpp"
#include "host/geometry/curve3d.hpp"

/// An entity that is a chain of lines and arcs. Its derived classes are the ways of drawing one.
class KxDbCurve : public KxDbEntity {
    KX_DECLARE_CLASS(KxDbCurve, KxDbEntity);

    /// The chain, in the coordinates of the drawing.
    [[nodiscard]] const KxGeSimpleCurves& simpleCurves() const { return mPieces; }

    /// The origin for a curve without pieces.
    [[nodiscard]] Point3 startPoint() const { return mPieces.empty() ? kOrigin : mPieces.front().start(); }
    [[nodiscard]] Point3 endPoint() const { return mPieces.empty() ? kOrigin : mPieces.back().end(); }
    [[nodiscard]] bool isClosed() const;

    /// False for a ray and a construction line, whose one piece leads from the base point to the second point.
    [[nodiscard]] virtual bool isBounded() const { return true; }

    /// The plane that the curve was drawn in, else one that it lies in; none for a twisted curve.
    [[nodiscard]] std::optional<KxGePlane> plane() const;

    /// That of the plane the curve was drawn in, through the origin; else the identity.
    [[nodiscard]] Matrix3 ecs() const override;
    [[nodiscard]] Box3 geomExtents() const override;
    ErrorStatus transformBy(const Matrix3& matrix) override;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

protected:
    KxDbCurve() = default;
    explicit KxDbCurve(KxGeSimpleCurves pieces, std::optional<Vector3> normal = {});

private:
    KxGeSimpleCurves mPieces;
    std::optional<Vector3> mNormal;
};

class KxDbLine : public KxDbCurve {
    KX_DECLARE_CLASS(KxDbLine, KxDbCurve);

    KxDbLine() = default;
    KxDbLine(const Point3& start, const Point3& end);
};
