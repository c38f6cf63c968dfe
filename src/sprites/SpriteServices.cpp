#include "sprites/SpriteServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<SpriteServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<SpriteServices>;
    return *slot;
}

}  // namespace

void SpriteServices::Install(const SpriteServices& services)
{
    Slot().Install(services);
}

void SpriteServices::Reset()
{
    Install(SpriteServices());
}

SpriteServices SpriteServices::Installed()
{
    return Slot().Get();
}
