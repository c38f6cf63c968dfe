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
