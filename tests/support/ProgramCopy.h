#pragma once

#include <filesystem>

// The build's executable placed in bundle/bin/tolvane, for a test that runs the program from a
// bundle of its own making (resources left out or damaged, modules missing). The program finds
// its bundle from its own file, so the executable is a hard link, or a copy where the folders lie
// on different file systems: a symbolic link would lead back to the build. Returns its path.
std::filesystem::path PlaceProgramIn(const std::filesystem::path& bundle);
