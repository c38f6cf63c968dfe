#include "bugreport/ReportServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<ReportServices>& Slot()
{
    static ServiceSlot<ReportServices> slot;
    return slot;
}

}  // namespace

void ReportServices::Install(const ReportServices& services)
{
    // The set it replaces goes at the end of this call, outside the slot's lock.
    const ReportServices replaced = Slot().Exchange(services);
}

void ReportServices::Reset()
{
    Install(ReportServices());
}

ReportServices ReportServices::Installed()
{
    return Slot().Get();
}
