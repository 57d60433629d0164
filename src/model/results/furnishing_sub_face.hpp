#pragma once

#include "model/results/sub_face.hpp"

/// The pieces of furniture of one kind in a room. Its quantity is its count.
class VyrRbkSubFaceFurnishingData : public VyrRbkSubFaceData {
public:
    VyrRbkSubFaceFurnishingData();

    bool operator==(const VyrRbkSubFaceFurnishingData&) const = default;

    [[nodiscard]] std::unique_ptr<VyrRbkSubFaceData> clone() const override;
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const override;
    bool group(const VyrRbkSubFaceData& other) override;
    void totalize(const ConstSubFaceList& members) override;
    void calculate(VyrRbkSubFaceData& total) const override;
    /// Furniture is totalled by style and type rather than by material.
    void getTotalPerMaterial(eFinishSymbolType type, TotalsPerMaterial& totals) const override;

    /// The style or block definition. That of another drawing cannot be filed, so a null id is looked up again.
    mutable KxDbObjectId mStyleId;
    VyrRmCString mTypeName;
    VyrRmCString mStyleDescription;
    VyrRmCString mNotes;

private:
    void restoreStyleId() const;
};
