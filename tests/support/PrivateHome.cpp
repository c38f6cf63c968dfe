/*
 * Makes a throwaway home folder and points this process's own environment into it, so programs it
 * starts later inherit the redirection too.
 */
#include "support/PrivateHome.h"

#include <cstdlib>
#include <string>

std::filesystem::path MakePrivateHome(const char* prefix, const std::filesystem::path& parent)
{
    const std::filesystem::path in = parent.empty() ? std::filesystem::temp_directory_path() : parent;
    // mkdtemp replaces the six X's in place, which is why the pattern is a writable string.
    std::string pattern = (in / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    const std::filesystem::path home(pattern);
    for (const char* sub : {"config", "data", "cache", "runtime"})
        std::filesystem::create_directories(home / sub);
    // The XDG rules want the runtime folder open to its owner alone (0700).
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    return home;
}
