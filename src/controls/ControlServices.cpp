#include "controls/ControlServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<ControlServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<ControlServices>;
    return *slot;
}

}  // namespace

void ControlServices::Install(const ControlServices& services)
{
    Slot().Install(services);
}

void ControlServices::Reset()
{
    Install(ControlServices());
}

ControlServices ControlServices::Installed()
{
    return Slot().Get();
}
