#pragma once

#include "host/database/object_id.hpp"
#include "host/runtime/rx_object.hpp"

namespace NeRefMarker {

/// What a renovation does to an object.
enum class Type : int { none = -1, demolished = 0, existing = 1, added = 2 };

} // namespace NeRefMarker

/// What we ask of the optional regional module. It registers this runtime class, and attaches its implementation as
/// a protocol extension to its class "VyrMeridDbVarsRenovation".
class VyrMeridIfRefurbish : public KxRxObject {
public:
    /// Null while the class is not registered.
    static KxRxClass* desc();
    [[nodiscard]] KxRxClass* isA() const override { return desc(); }
    [[nodiscard]] static VyrMeridIfRefurbish* cast(KxRxObject* object);
    /// Registers the class unless it is there.
    static void rxInit();

    [[nodiscard]] virtual NeRefMarker::Type renovationCategory(KxDbObjectId id, int option) const = 0;
};

/// Null without the regional module.
[[nodiscard]] VyrMeridIfRefurbish* getRenovationExtension();
