#pragma once

#include "system/resource_texts.hpp"

/// The texts that the family itself shows, by their ids in its two resource modules.
enum class VyrBaseText { filerRefusesData = 100, multiViewBlock = 101 };

enum class VyrArchText {
    wall = 100,
    door,
    window,
    opening,
    windowAssembly,
    curtainWall,
    curtainWallUnit,
    slab,
    roofSlab,
    roof,
    member,
    massElement,
    space,
    zone,

    windows = 200,
    windowAssemblies,

    boxShape = 300,
    extrusionShape,
    freeFormShape,
};

[[nodiscard]] inline const VyrRmCString& vyrText(VyrBaseText id)
{
    return resourceText("VyrBase80", static_cast<int>(id));
}

[[nodiscard]] inline const VyrRmCString& vyrText(VyrArchText id)
{
    return resourceText("VyrArchApp80", static_cast<int>(id));
}
