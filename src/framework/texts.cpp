#include "framework/texts.hpp"

#include "system/resource_texts.hpp"

VyrRmCString text(TextId id)
{
    return resourceText(id.module, id.number);
}
