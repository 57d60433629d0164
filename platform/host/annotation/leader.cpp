/*
 * Keeps a leader's points together with the place its annotation had when they were stored.
 * Readers go through vertices(), which moves the last point by the annotation's shift since then.
 * Changes to the points start from that result and end in setVertices, which takes a new reference
 * place.
 */
#include "host/annotation/leader.hpp"

#include "host/database/dwg_filer.hpp"
#include "host/database/opened.hpp"

KX_DEFINE_CLASS(KxDbLeader);

std::optional<Point3> KxDbLeader::annotationOrigin() const
{
    const auto annotation = openForRead<KxDbEntity>(mAnnotationId);
    return annotation ? std::optional(annotation->ecs().origin) : std::nullopt;
}

KxArray<Point3> KxDbLeader::vertices() const
{
    KxArray<Point3> points = mVertices;
    // With a stored end of (10, 0), an annotation once at (12, 0) and now at (15, 2) puts the end
    // at (13, 2). If the annotation can't be opened, the stored end stands.
    if (const auto origin = annotationOrigin(); origin && !points.empty())
        points.back() = points.back() + (*origin - mAnnotationOrigin);
    return points;
}

void KxDbLeader::setVertices(KxArray<Point3> points)
{
    assertWriteEnabled();
    mVertices = std::move(points);
    // Points and reference place must change together, or a shift already contained in the points
    // would be added again.
    mAnnotationOrigin = annotationOrigin().value_or(kOrigin);
}

void KxDbLeader::setVertexAt(std::size_t index, const Point3& point)
{
    KxArray<Point3> points = vertices();
    points[index] = point;
    setVertices(std::move(points));
}

void KxDbLeader::setArrowHead(bool shown)
{
    assertWriteEnabled();
    mArrowHead = shown;
}

void KxDbLeader::attachAnnotation(KxDbObjectId id)
{
    assertWriteEnabled();
    // Read before the id changes, while the old annotation still determines the end. Storing
    // afterwards measures from the new one, so attaching doesn't move the line.
    KxArray<Point3> points = vertices();
    mAnnotationId = id;
    setVertices(std::move(points));
}

Box3 KxDbLeader::geomExtents() const
{
    Box3 extents;
    for (const Point3& point : vertices())
        extents.add(point);
    return extents;
}

ErrorStatus KxDbLeader::transformBy(const Matrix3& matrix)
{
    KxArray<Point3> points = vertices();
    for (Point3& point : points)
        point = matrix * point;
    setVertices(std::move(points));
    return ErrorStatus::ok;
}

ErrorStatus KxDbLeader::dwgInFields(KxDbDwgFiler& filer)
{
    assertWriteEnabled();
    ParentClass::dwgInFields(filer);
    // The stored points and reference place are restored as they were written, without
    // setVertices, which would replace that place with the annotation's present one.
    mVertices.clear();
    filer.readList([&] { mVertices.push_back(filer.readPoint3d()); });
    filer.read(mAnnotationId, mAnnotationOrigin, mArrowHead);
    return filer.status();
}

ErrorStatus KxDbLeader::dwgOutFields(KxDbDwgFiler& filer) const
{
    ParentClass::dwgOutFields(filer);
    filer.writeList(mVertices, [&](const Point3& point) { filer.writePoint3d(point); });
    filer.write(mAnnotationId, mAnnotationOrigin, mArrowHead);
    return filer.status();
}
