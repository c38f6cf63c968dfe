#include "sprites/SpriteServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<SpriteServices>& Slot()
{
    static ServiceSlot<SpriteServices> slot;
    return slot;
}

}  // namespace

void SpriteServices::Install(const SpriteServices& services)
{
    // The set it replaces goes at the end of this call, outside the slot's lock.
    const SpriteServices replaced = Slot().Exchange(services);
}

void SpriteServices::Reset()
{
    Install(SpriteServices());
}

SpriteServices SpriteServices::Installed()
{
    return Slot().Get();
}
