/*
 * Keeps a curve as a chain of line and arc pieces, with the normal of its drawing plane if it has
 * one. Plane, coordinate system and extents are derived from these two on demand, so transforming
 * and filing must treat both together.
 */
#include "host/entities/curve.hpp"

#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(KxDbCurve);
KX_DEFINE_CLASS(KxDbLine);

namespace {

void writePiece(KxDbDwgFiler& filer, const KxGeCurve3d& piece)
{
    filer.write(piece.kind(), piece.start(), piece.end());
    // Ends alone do not fix an arc, so a point between them is stored after them.
    if (piece.kind() == KxGeCurve3d::Kind::arc)
        filer.write(getCurveMidPoint(piece));
}

KxGeCurve3d readPiece(KxDbDwgFiler& filer)
{
    KxGeCurve3d::Kind kind{};
    Point3 start, end;
    filer.read(kind, start, end);
    // The third point is read only for an arc; a line has none in the stream.
    return kind == KxGeCurve3d::Kind::arc ? KxGeCurve3d(start, filer.readPoint3d(), end) : KxGeCurve3d(start, end);
}

Box3 extentsOf(const KxGeCurve3d& piece)
{
    Box3 extents;
    extents.add(piece.start());
    extents.add(piece.end());
    if (piece.kind() == KxGeCurve3d::Kind::arc) {
        const KxGePlane plane = piece.plane();
        const KxGeCurve2d flat = piece.projected(plane);
        // The point of a full circle furthest along an axis is the one nearest to the centre moved
        // by a radius along that axis. Taking the closest point of the piece keeps the box to what
        // the arc really covers, where its ends alone would miss a bulge.
        for (const Vector3& axis : {kXAxis, kYAxis, kZAxis})
            for (const double side : {-flat.radius(), flat.radius()})
                extents.add(piece.pointAt(piece.closestParameter(plane.pointAt(flat.centre()) + axis * side)));
    }
    return extents;
}

} // namespace

KxDbCurve::KxDbCurve(KxGeSimpleCurves pieces, std::optional<Vector3> normal)
    : mPieces(std::move(pieces)), mNormal(normal)
{
}

bool KxDbCurve::isClosed() const
{
    // A single piece never counts as closed, which is one reason why a circle consists of two.
    return mPieces.size() > 1 && areEqual(startPoint(), endPoint());
}

std::optional<KxGePlane> KxDbCurve::plane() const
{
    return mNormal ? KxGePlane(startPoint(), *mNormal) : commonPlane(mPieces);
}

Matrix3 KxDbCurve::ecs() const
{
    return mNormal ? Matrix3::withNormal(kOrigin, *mNormal) : Matrix3{};
}

Box3 KxDbCurve::geomExtents() const
{
    Box3 extents;
    // Unbounded curves report an empty box.
    if (isBounded())
        for (const KxGeCurve3d& piece : mPieces)
            extents.add(extentsOf(piece));
    return extents;
}

ErrorStatus KxDbCurve::transformBy(const Matrix3& matrix)
{
    assertWriteEnabled();
    for (KxGeCurve3d& piece : mPieces)
        piece = piece.transformed(matrix);
    // The normal has to turn with the pieces, or `plane` and `ecs` would describe the old
    // position.
    if (mNormal)
        mNormal = matrix.transformNormal(*mNormal);
    return ErrorStatus::ok;
}

ErrorStatus KxDbCurve::dwgInFields(KxDbDwgFiler& filer)
{
    KxDbEntity::dwgInFields(filer);
    mPieces.clear();
    filer.readList<std::uint32_t>([&] { mPieces.push_back(readPiece(filer)); });
    // A flag tells whether a normal follows.
    mNormal = filer.readBool() ? std::optional(filer.readVector3d()) : std::nullopt;
    return filer.status();
}

ErrorStatus KxDbCurve::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbEntity::dwgOutFields(filer);
    filer.writeList<std::uint32_t>(mPieces, [&](const KxGeCurve3d& piece) { writePiece(filer, piece); });
    filer.write(mNormal.has_value());
    if (mNormal)
        filer.write(*mNormal);
    return filer.status();
}

KxDbLine::KxDbLine(const Point3& start, const Point3& end) : KxDbCurve({KxGeCurve3d(start, end)}) {}
