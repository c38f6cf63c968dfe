#include "dialogs/WindowServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<WindowServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<WindowServices>;
    return *slot;
}

}  // namespace

void WindowServices::Install(const WindowServices& services)
{
    Slot().Install(services);
}

void WindowServices::Reset()
{
    Install(WindowServices());
}

WindowServices WindowServices::Installed()
{
    return Slot().Get();
}
