/*
 * Keeps one replaceable loader for the whole process and passes each music request on to it.
 */
#include "game/GameMusic.h"

namespace GameMusic {
namespace {

Loader& InstalledLoader()
{
    static Loader loader;
    return loader;
}

}  // namespace

void SetLoader(Loader loader)
{
    InstalledLoader() = std::move(loader);
}

void LoadMusic(bool stopOnly)
{
    if (InstalledLoader())
        InstalledLoader()(stopOnly);
}

}  // namespace GameMusic
