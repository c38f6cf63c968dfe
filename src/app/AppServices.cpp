#include "app/AppServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<AppServices>& Slot()
{
    static ServiceSlot<AppServices> slot;
    return slot;
}

}  // namespace

void AppServices::Install(const AppServices& services)
{
    const AppServices replaced = Slot().Exchange(services);
}

void AppServices::Reset()
{
    Install(AppServices());
}

AppServices AppServices::Installed()
{
    return Slot().Get();
}
