#pragma once

#include "model/results/area_sub_face.hpp"

/// A piece of floor finish, with the door thresholds that belong to it.
class VyrRbkSubFaceFloorData : public VyrRbkSubFacePlanData {
public:
    VyrRbkSubFaceFloorData();

    bool operator==(const VyrRbkSubFaceFloorData& other) const;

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
    /// The totals of door thresholds leave out the pieces that have none.
    void getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const override;

    double mThresholdArea = 0;
    CsArray<VyrGeoFace3d> mThresholdFaces;
};
