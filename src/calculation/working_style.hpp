#pragma once

/// What the calculation manager and the material manager do alike with the style they work on.

#include "family/base/dictionary.hpp"

/// The record of that name, or else the standard one; null when the dictionary does not open.
inline KxDbObjectId styleNamedOrStandard(const VyrDict& styles, const VyrRmCString& name)
{
    const KxDbObjectId id = styles.getRecordId(name);
    return id ? id : styles.getRecordId(kVyrStandardStyleName);
}

/// Opens a style for write and gives it the name. When another style has that name, `styleId` becomes that one's.
template <class Style, class Dictionary>
Opened<Style> openUnderName(KxDbObjectId& styleId, const VyrRmCString& name)
{
    auto style = openForWrite<Style>(styleId);
    if (!style || style->name() == name)
        return style;

    const Dictionary styles(styleId.database());
    const ErrorStatus status = styles.renameRecord(styleId, name);
    if (status == ErrorStatus::duplicate) {
        styleId = styles.getRecordId(name);
        return openForWrite<Style>(styleId);
    }
    return succeeded(status) ? std::move(style) : Opened<Style>(status);
}
