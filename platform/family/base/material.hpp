#pragma once

#include "family/base/dictionary.hpp"

/// A material definition. All that matters about it here is its name.
class VyrMaterial : public VyrDbDictRecord {
    KX_DECLARE_CLASS(VyrMaterial, VyrDbDictRecord);
};

class VyrMaterialDictionary : public VyrDict {
public:
    explicit VyrMaterialDictionary(KxDbDatabase* drawing)
        : VyrDict("VYR_MATERIAL_DEFINITIONS", VyrMaterial::desc(), true, drawing)
    {
    }
};
