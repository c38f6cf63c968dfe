#include "app/AppServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<AppServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<AppServices>;
    return *slot;
}

}  // namespace

void AppServices::Install(const AppServices& services)
{
    Slot().Install(services);
}

void AppServices::Reset()
{
    Install(AppServices());
}

AppServices AppServices::Installed()
{
    return Slot().Get();
}
