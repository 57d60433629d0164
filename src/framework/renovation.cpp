#include "framework/renovation.hpp"

namespace {

constexpr const char* kInterfaceClass = "VyrMeridIfRefurbish";
constexpr const char* kProviderClass = "VyrMeridDbVarsRenovation";

} // namespace

KxRxClass* VyrMeridIfRefurbish::desc()
{
    return KxRxClass::find(kInterfaceClass);
}

VyrMeridIfRefurbish* VyrMeridIfRefurbish::cast(KxRxObject* object)
{
    return object && desc() && object->isKindOf(desc()) ? static_cast<VyrMeridIfRefurbish*>(object) : nullptr;
}

void VyrMeridIfRefurbish::rxInit()
{
    if (!desc()) {
        static const KxRxClass descriptor(kInterfaceClass, KxRxObject::desc());
    }
}

VyrMeridIfRefurbish* getRenovationExtension()
{
    const KxRxClass* protocol = VyrMeridIfRefurbish::desc();
    const KxRxClass* provider = protocol ? KxRxClass::find(kProviderClass) : nullptr;
    return provider ? VyrMeridIfRefurbish::cast(provider->queryX(protocol)) : nullptr;
}
