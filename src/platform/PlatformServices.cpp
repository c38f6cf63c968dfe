#include "platform/PlatformServices.h"

#include "platform/ServiceSlot.h"

#include <atomic>

namespace {

ServiceSlot<PlatformServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<PlatformServices>;
    return *slot;
}

std::atomic<RunningApplication*> gApplication{nullptr};
std::atomic<Clock*> gClock{nullptr};
std::atomic<MessagePresenter*> gMessages{nullptr};

}  // namespace

void PlatformServices::Install(const PlatformServices& services)
{
    Slot().Install(services);
    gApplication.store(services.Application);
    gClock.store(services.ProgramClock);
    gMessages.store(services.Messages);
}

void PlatformServices::Reset()
{
    Install(PlatformServices());
}

PlatformServices PlatformServices::Installed()
{
    return Slot().Get();
}

RunningApplication* PlatformServices::InstalledApplication()
{
    return gApplication.load();
}

Clock* PlatformServices::InstalledClock()
{
    return gClock.load();
}

MessagePresenter* PlatformServices::InstalledMessages()
{
    return gMessages.load();
}
