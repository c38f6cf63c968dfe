#include "gl/GlServices.h"

#include "platform/ServiceSlot.h"

#include <atomic>

namespace {

ServiceSlot<GlServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<GlServices>;
    return *slot;
}

// Every GL call asks for the interface: it is read without the slot's lock.
std::atomic<GlApi*> gInstalled{nullptr};

}  // namespace

void GlServices::Install(const GlServices& services)
{
    Slot().Install(services);
    gInstalled.store(services.Gl, std::memory_order_release);
}

void GlServices::Reset()
{
    Install(GlServices());
}

GlServices GlServices::Installed()
{
    return Slot().Get();
}

GlApi* GlServices::InstalledGl()
{
    return gInstalled.load(std::memory_order_acquire);
}
