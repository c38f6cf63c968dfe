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
