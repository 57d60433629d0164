/*
 * Resets the display item of a copied cell to defaults, except its formats, editor and category
 * flag.
 */
#include "framework/cells.hpp"

CsCellData CsCellData::blankCopy() const
{
    CsCellData copy = *this;
    copy.mItem = {.mFormat = mItem.mFormat,
                  .mSecondFormat = mItem.mSecondFormat,
                  .mEditor = mItem.mEditor,
                  .mCategory = mItem.mCategory};
    return copy;
}
