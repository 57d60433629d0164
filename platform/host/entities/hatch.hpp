#pragma once

#include "host/entities/curves.hpp"

/// A flat area filled with a pattern.
class KxDbHatch : public KxDbEntity {
    KX_DECLARE_CLASS(KxDbHatch, KxDbEntity);

    /// A closed boundary, in the coordinates of the hatch's plane.
    using Loop = KxArray<KxDbVertex>;

    KxDbHatch() = default;
    KxDbHatch(const KxGePlane& inPlane, CString pattern) : mFrame(inPlane.frame()), mPattern(std::move(pattern)) {}

    [[nodiscard]] const CString& patternName() const { return mPattern; }
    [[nodiscard]] const KxArray<Loop>& loops() const { return mLoops; }
    void appendLoop(Loop loop);

    /// Carries the loops into the drawing.
    [[nodiscard]] Matrix3 ecs() const override { return mFrame; }
    ErrorStatus transformBy(const Matrix3& matrix) override;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer) const override;

private:
    Matrix3 mFrame;
    CString mPattern;
    KxArray<Loop> mLoops;
};
