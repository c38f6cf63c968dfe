#include "controls/ControlServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<ControlServices>& Slot()
{
    static ServiceSlot<ControlServices> slot;
    return slot;
}

}  // namespace

void ControlServices::Install(const ControlServices& services)
{
    // The set it replaces goes at the end of this call, outside the slot's lock.
    const ControlServices replaced = Slot().Exchange(services);
}

void ControlServices::Reset()
{
    Install(ControlServices());
}

ControlServices ControlServices::Installed()
{
    return Slot().Get();
}
