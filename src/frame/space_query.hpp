#pragma once

#include "family/application/query.hpp"

/// Lets the family's queries ask a space where its finish materials come from.
class VyrQuerySpaceExRbk : public VyrQuery {
    KX_DECLARE_CLASS(VyrQuerySpaceExRbk, VyrQuery);
    static constexpr int kSurfaceMaterialStyleItem = 600;

    [[nodiscard]] KxRxClass* targetClass() const override;
    void initQueryItems() override;
    ErrorStatus evaluate(const KxDbObject* object, int itemId, resbuf::Value& result,
                         VyrValueDescription& description) const override;
};
