#include "common/CommonServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<CommonServices>& Slot()
{
    static ServiceSlot<CommonServices> slot;
    return slot;
}

}  // namespace

void CommonServices::Install(const CommonServices& services)
{
    // The set it replaces goes at the end of this call, outside the slot's lock.
    const CommonServices replaced = Slot().Exchange(services);
}

void CommonServices::Reset()
{
    Install(CommonServices());
}

CommonServices CommonServices::Installed()
{
    return Slot().Get();
}
