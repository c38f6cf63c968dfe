#pragma once

#include <filesystem>

// Points HOME and the XDG folders of this process into a fresh temporary folder (made with
// the given name prefix), so that nothing reads or writes the real user's preferences or data.
// The folder is the caller's to remove. It is made in parent (the temporary folder when empty).
std::filesystem::path MakePrivateHome(const char* prefix, const std::filesystem::path& parent = {});
