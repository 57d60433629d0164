#pragma once

#include "tags/tag_manager.hpp"

#include <functional>

/// An entity of the model space, and the quantity id of its marker.
struct MarkedEntity {
    QuantityId quantityId = 0;
    KxDbObjectId id;
};

// What the working drawing holds, in its order.
[[nodiscard]] CsArray<MarkedEntity> findQuantityTags();
[[nodiscard]] CsArray<MarkedEntity> findLeaders();
/// Total tags are among them.
[[nodiscard]] CsArray<MarkedEntity> findFinishTags(const std::function<bool(const FinishMarker&)>& wanted = {});

/// Those on a locked layer stay.
void eraseAll(const CsArray<MarkedEntity>& entities);
