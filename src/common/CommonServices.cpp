#include "common/CommonServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<CommonServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<CommonServices>;
    return *slot;
}

}  // namespace

void CommonServices::Install(const CommonServices& services)
{
    Slot().Install(services);
}

void CommonServices::Reset()
{
    Install(CommonServices());
}

CommonServices CommonServices::Installed()
{
    return Slot().Get();
}
