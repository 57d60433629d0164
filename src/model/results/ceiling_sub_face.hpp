#pragma once

#include "model/results/area_sub_face.hpp"

/// A piece of ceiling finish: measured like a floor, without thresholds.
class VyrRbkSubFaceCeilingData : public VyrRbkSubFacePlanData {
public:
    VyrRbkSubFaceCeilingData() : VyrRbkSubFacePlanData(eSurfaceType::ceiling) {}

    [[nodiscard]] std::unique_ptr<VyrRbkSubFaceData> clone() const override
    {
        return std::make_unique<VyrRbkSubFaceCeilingData>(*this);
    }
};
