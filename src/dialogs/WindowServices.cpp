#include "dialogs/WindowServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<WindowServices>& Slot()
{
    static ServiceSlot<WindowServices> slot;
    return slot;
}

}  // namespace

void WindowServices::Install(const WindowServices& services)
{
    // The set it replaces goes at the end of this call, outside the slot's lock.
    const WindowServices replaced = Slot().Exchange(services);
}

void WindowServices::Reset()
{
    Install(WindowServices());
}

WindowServices WindowServices::Installed()
{
    return Slot().Get();
}
