#include "windowing/WindowingServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<WindowingServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<WindowingServices>;
    return *slot;
}

}  // namespace

void WindowingServices::Install(const WindowingServices& services)
{
    Slot().Install(services);
}

void WindowingServices::Reset()
{
    Install(WindowingServices());
}

WindowingServices WindowingServices::Installed()
{
    return Slot().Get();
}
