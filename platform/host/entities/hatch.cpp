#include "host/entities/hatch.hpp"

#include "host/database/dwg_filer.hpp"

KX_DEFINE_CLASS(KxDbHatch);

void KxDbHatch::appendLoop(Loop loop)
{
    assertWriteEnabled();
    mLoops.push_back(std::move(loop));
}

ErrorStatus KxDbHatch::transformBy(const Matrix3& matrix)
{
    assertWriteEnabled();
    mFrame = matrix * mFrame;
    return ErrorStatus::ok;
}

ErrorStatus KxDbHatch::dwgInFields(KxDbDwgFiler& filer)
{
    KxDbEntity::dwgInFields(filer);
    filer.read(mFrame, mPattern);
    mLoops.clear();
    filer.readList([&] {
        Loop& loop = mLoops.emplace_back();
        filer.readList([&] { loop.push_back({filer.readPoint2d(), filer.readDouble()}); });
    });
    return filer.status();
}

ErrorStatus KxDbHatch::dwgOutFields(KxDbDwgFiler& filer) const
{
    KxDbEntity::dwgOutFields(filer);
    filer.write(mFrame, mPattern);
    filer.writeList(mLoops, [&](const Loop& loop) {
        filer.writeList(loop, [&](const KxDbVertex& vertex) { filer.write(vertex.point, vertex.bulge); });
    });
    return filer.status();
}
