#include "game/GameServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<GameServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<GameServices>;
    return *slot;
}

}  // namespace

void GameServices::Install(const GameServices& services)
{
    Slot().Install(services);
}

void GameServices::Reset()
{
    Install(GameServices());
}

GameServices GameServices::Installed()
{
    return Slot().Get();
}
