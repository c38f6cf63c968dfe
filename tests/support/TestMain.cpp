// The main of every test program: the application object exists for the whole run, as in the
// program, and the user's folders point into a private temporary folder so that no test reads
// or writes the real preferences or data.
#include "app/App.h"
#include "app/ProgramEntry.h"
#include "app/Wiring.h"
#include "support/OwnDisplay.h"
#include "support/PrivateHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>

// The Qt platform of this program: a program that needs no display links in its own answer.
const char* TestProgramPlatform() __attribute__((weak));

namespace {

// Mesa unloads its driver (and LLVM, which llvmpipe uses) when the program ends, before the
// leak checker of the sanitizer build looks. Memory the driver keeps for the life of the process
// then shows as leaks "in an unknown module" that no suppression can name, and the checker may
// crash walking threads whose code is gone. Pinning every library loaded once the tests have
// run keeps their names for the suppressions below.
int Pin(struct dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name && info->dlpi_name[0] != '\0')
        if (void* handle = ::dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            ::dlclose(handle);
    return 0;
}

class KeepGlDriversLoaded : public ::testing::Environment {
public:
    void TearDown() override { ::dl_iterate_phdr(Pin, nullptr); }
};

}  // namespace

// Memory that system libraries (D-Bus, fonts, Mesa, X, the sound server's client) keep for the
// life of the process is not the program's leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libxcb.so\n"
           "leak:libX11.so\n"
           "leak:libpulse.so\n";
}

int main(int argc, char** argv)
{
    // The tests have no session bus. Unless one is named, the D-Bus library looks for one by
    // forking a launcher when Qt first asks for the bus (its accessibility bridge does, as the
    // first window shows); a child forked beside the program's other threads can hang before it
    // runs the launcher, and the parent then waits for its answer for ever. A bus address that
    // does not exist fails at once, here and in every program a test starts.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 1);
    // The test run asks for a display of this process's own (tests/CMakeLists.txt says which
    // tests). What the process starts (a death test's child, the program) uses the same one.
    std::optional<OwnDisplay> display;
    if (const char* wanted = std::getenv("TOLVANE_TEST_OWN_DISPLAY"); wanted && std::string(wanted) == "1") {
        display.emplace();
        if (!display->Up()) {
            std::fprintf(stderr, "No X display of the test's own: %s\n", display->Problem().c_str());
            return 1;
        }
        ::unsetenv("TOLVANE_TEST_OWN_DISPLAY");
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new KeepGlDriversLoaded);
    // A death test's child runs this main again and ends without cleaning up: its home goes
    // inside the parent's, which the parent removes.
    const char* parentHome = std::getenv("TOLVANE_TEST_HOME");
    const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty() && parentHome;
    const std::filesystem::path home =
        MakePrivateHome(deathTestChild ? "death-test-home" : "tolvane-home",
                        deathTestChild ? std::filesystem::path(parentHome) : std::filesystem::path());
    if (deathTestChild) {
        // Its temporary folders too.
        std::filesystem::create_directories(home / "tmp");
        ::setenv("TMPDIR", (home / "tmp").c_str(), 1);
    } else {
        ::setenv("TOLVANE_TEST_HOME", home.c_str(), 1);
    }
    // No test reaches the maker's real server: a test that wants answers points the program at a
    // server of its own on 127.0.0.1; every other request goes to a closed port here.
    ::setenv("TOLVANE_SERVER_URL", "http://127.0.0.1:9", 0);
    // OpenGL needs a real X display; the test run provides one.
    ::setenv("QT_QPA_PLATFORM", TestProgramPlatform ? TestProgramPlatform() : "xcb", 0);
    int result = 0;
    {
        class App app(argc, argv);
        // What every layer reaches of the application object; the windows' services are
        // installed by the tests that play the program's windows.
        Wiring::InstallApplicationServices(app);
        ProgramEntry::Prepare(app);
        result = RUN_ALL_TESTS();
    }
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return result;
}
