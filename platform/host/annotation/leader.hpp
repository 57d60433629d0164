#pragma once

#include "host/entities/entity.hpp"

#include <optional>

/// A line of straight pieces from a thing to its annotation. The last vertex follows the annotation when that moves.
class KxDbLeader : public KxDbEntity {
    KX_DECLARE_CLASS(KxDbLeader, KxDbEntity);

    KxDbLeader() = default;
    explicit KxDbLeader(KxArray<Point3> points) : mVertices(std::move(points)) {}

    [[nodiscard]] KxArray<Point3> vertices() const;
    void setVertexAt(std::size_t index, const Point3& point);

    [[nodiscard]] bool hasArrowHead() const { return mArrowHead; }
    void setArrowHead(bool shown);

    [[nodiscard]] KxDbObjectId annotationId() const { return mAnnotationId; }
    void attachAnnotation(KxDbObjectId id);

    [[nodiscard]] Box3 geomExtents() const override;
    ErrorStatus transformBy(const Matrix3& matrix) override;
    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    [[nodiscard]] std::optional<Point3> annotationOrigin() const;
    void setVertices(KxArray<Point3> points);

    KxArray<Point3> mVertices;
    KxDbObjectId mAnnotationId;
    Point3 mAnnotationOrigin; ///< where the annotation was when the vertices were set
    bool mArrowHead = true;
};
