#pragma once

#include "framework/drawing_utils.hpp"

#include <initializer_list>

/// Keeps layers unlocked for a scope. These do not nest: the end of one locks the layers of all again.
class UnlockedLayers {
public:
    UnlockedLayers(std::initializer_list<KxDbObjectId> layers)
    {
        for (const KxDbObjectId layer : layers)
            if (layer)
                CsDbUtils::unlockLayers(true, layer);
    }
    UnlockedLayers(const UnlockedLayers&) = delete;
    UnlockedLayers& operator=(const UnlockedLayers&) = delete;
    ~UnlockedLayers() { CsDbUtils::unlockLayers(false); }
};
