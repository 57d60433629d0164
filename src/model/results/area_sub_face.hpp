#pragma once

#include "model/results/sub_face.hpp"

/// What the pieces of walls, floors and ceilings share: an area, which the user may overrule.
class VyrRbkSubFaceAreaData : public VyrRbkSubFaceData {
public:
    bool operator==(const VyrRbkSubFaceAreaData& other) const;

    void scaleBy(double factor) override;
    bool update(VyrRbkSubFaceData& stored) override;
    bool group(const VyrRbkSubFaceData& other) override;
    void totalize(const ConstSubFaceList& members) override;
    void calculate(VyrRbkSubFaceData& total) const override;

    double mArea = 0; ///< of one piece, however many are merged

protected:
    using VyrRbkSubFaceData::VyrRbkSubFaceData;

    /// Sets the area, unless the user has typed it.
    void setMeasuredArea(double area);
    /// The faces where they are measured: those picked by hand in world coordinates, the others as they are.
    [[nodiscard]] CsArray<VyrGeoFace3d> placed(CsArray<VyrGeoFace3d> faces) const;
};

/// What the pieces of floors and ceilings share: the extents of their outline in plan.
class VyrRbkSubFacePlanData : public VyrRbkSubFaceAreaData {
public:
    bool operator==(const VyrRbkSubFacePlanData& other) const;

    ErrorStatus dwgInFields(KxDbDwgFiler& filer, const KxDbObject* owner) override;
    ErrorStatus dwgOutFields(KxDbDwgFiler& filer, const KxDbObject* owner) const override;
    void scaleBy(double factor) override;
    void calculateFromMembers(bool skipCircle = false) override;

    double mWidth = 0;
    double mDepth = 0;
    double mDiameter = 0; ///< of a circular piece, which then has neither width nor depth

protected:
    using VyrRbkSubFaceAreaData::VyrRbkSubFaceAreaData;
};
