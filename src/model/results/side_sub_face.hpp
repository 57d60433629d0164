#pragma once

#include "model/results/area_sub_face.hpp"

/// A piece of wall finish, or an opening in one with its reveals. When the room counts its walls only up to some
/// height, the measures are those of the faces cut there, and the uncut ones are kept beside them.
class VyrRbkSubFaceSideData : public VyrRbkSubFaceAreaData {
public:
    struct Measures {
        double mArea = 0;
        double mLength = 0;
        double mHeight = 0;
        double mRevealsArea = 0;
        double mDiameter = 0;
    };

    VyrRbkSubFaceSideData();

    bool operator==(const VyrRbkSubFaceSideData& other) const;

    [[nodiscard]] std::unique_ptr<VyrRbkSubFaceData> clone() const override;
    [[nodiscard]] std::unique_ptr<VyrRbkSubFaceData> cloneForTotal(eLevelType levelType) const override;
    void clear() override;
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const override;
    void scaleBy(double factor) override;
    void calculateFromMembers(bool skipCircle = false) override;
    bool group(const VyrRbkSubFaceData& other) override;
    void totalize(const ConstSubFaceList& members) override;
    void calculate(VyrRbkSubFaceData& total) const override;
    /// A window also adds its area to the total of a material that stands for all windows.
    void getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const override;

    /// Measures the piece anew, up to `reduction` below `topHeight`, a height above the room's base.
    void applyHeightReduction(double topHeight, double reduction);

    double mLength = 0;
    double mHeight = 0;
    double mDepth = 0; ///< kept for regional standards; the module does not measure it
    double mRevealsArea = 0;
    double mDiameter = 0;        ///< of a circular piece
    VyrRmCString mRoomDirection; ///< the quantity id of the room that an opening faces
    CsArray<VyrGeoFace3d> mRevealFaces;

    // Not filed.
    double mTopHeight = 0;
    double mReduction = 0;
    Measures mUnreduced;
    CsArray<VyrGeoFace3d> mReducedFaces;
    CsArray<VyrGeoFace3d> mReducedRevealFaces;

private:
    [[nodiscard]] bool looksLike(const VyrRbkSubFaceSideData& other) const;
    void clearOwnFaces();
    void setMeasures(const Measures& measures);
};
