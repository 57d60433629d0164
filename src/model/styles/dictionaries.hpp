#pragma once

#include "family/base/dictionary.hpp"

/// A drawing's calculation styles.
class VyrDictRbkCalculationStyle : public VyrDict {
    KX_DECLARE_CLASS(VyrDictRbkCalculationStyle, VyrDict);

    explicit VyrDictRbkCalculationStyle(KxDbDatabase* drawing);
};

/// A drawing's surface-material styles.
class VyrDictRbkSurfaceMaterialStyle : public VyrDict {
    KX_DECLARE_CLASS(VyrDictRbkSurfaceMaterialStyle, VyrDict);

    explicit VyrDictRbkSurfaceMaterialStyle(KxDbDatabase* drawing);

    /// A space whose style is not one of these has the standard style.
    [[nodiscard]] CString nameOrStandard(KxDbObjectId styleId) const;
};
