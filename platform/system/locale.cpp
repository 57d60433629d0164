#include "system/locale.hpp"

#include <langinfo.h>

#include <clocale>

LocaleSeparators userSeparators()
{
    LocaleSeparators separators;
    if (const locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr)) {
        separators.decimal = nl_langinfo_l(RADIXCHAR, locale);
        freelocale(locale);
    }
    if (separators.decimal == separators.list)
        separators.list = ";";
    return separators;
}
