#include "windowing/WindowingServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<WindowingServices>& Slot()
{
    static ServiceSlot<WindowingServices> slot;
    return slot;
}

}  // namespace

void WindowingServices::Install(const WindowingServices& services)
{
    // The set it replaces goes at the end of this call, outside the slot's lock.
    const WindowingServices replaced = Slot().Exchange(services);
}

void WindowingServices::Reset()
{
    Install(WindowingServices());
}

WindowingServices WindowingServices::Installed()
{
    return Slot().Get();
}
