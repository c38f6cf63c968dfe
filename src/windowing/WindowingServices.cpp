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
