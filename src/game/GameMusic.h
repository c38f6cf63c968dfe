#pragma once

#include <functional>

// The title music as the game surface asks for it. The title window's owner installs the
// routine that plays it; until one is installed there is no title window to play in, and a
// request does nothing.
namespace GameMusic {

// stopOnly false: restart the music with a piece picked at random (when music is enabled and
// a title window is visible); true: only stop it.
using Loader = std::function<void(bool stopOnly)>;
void SetLoader(Loader loader);

void LoadMusic(bool stopOnly);

}  // namespace GameMusic
