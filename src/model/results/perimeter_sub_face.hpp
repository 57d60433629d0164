#pragma once

#include "model/results/sub_face.hpp"

/// One run of a room's outline, for skirting and the like.
class VyrRbkSubFaceCircumferenceData : public VyrRbkSubFaceData {
public:
    VyrRbkSubFaceCircumferenceData();

    bool operator==(const VyrRbkSubFaceCircumferenceData& other) const;

    [[nodiscard]] std::unique_ptr<VyrRbkSubFaceData> clone() const override;
    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const override;
    void scaleBy(double factor) override;
    void calculateFromMembers(bool skipCircle = false) override;
    bool group(const VyrRbkSubFaceData& other) override;
    void totalize(const ConstSubFaceList& members) override;
    void calculate(VyrRbkSubFaceData& total) const override;

    double mLength = 0; ///< of all merged runs together, unlike the areas of the other kinds
};
