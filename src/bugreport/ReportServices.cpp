#include "bugreport/ReportServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<ReportServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<ReportServices>;
    return *slot;
}

}  // namespace

void ReportServices::Install(const ReportServices& services)
{
    Slot().Install(services);
}

void ReportServices::Reset()
{
    Install(ReportServices());
}

ReportServices ReportServices::Installed()
{
    return Slot().Get();
}
