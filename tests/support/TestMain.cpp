// The main of every test program: the application object exists for the whole run, as in the
// program, and the user's folders point into a private temporary folder so that no test reads
// or writes the real preferences or data.
#include "app/App.h"
#include "app/ProgramEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path MakePrivateHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    const std::filesystem::path home(pattern);
    for (const char* sub : {"config", "data", "cache", "runtime"})
        std::filesystem::create_directories(home / sub);
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    return home;
}

}  // namespace

// Memory that system libraries (D-Bus, fonts, Mesa, X) keep for the life of the process is
// not the program's leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libxcb.so\n"
           "leak:libX11.so\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path home = MakePrivateHome();
    // OpenGL needs a real X display; the test run provides one.
    ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    int result = 0;
    {
        class App app(argc, argv);
        ProgramEntry::Prepare(app);
        result = RUN_ALL_TESTS();
    }
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return result;
}
