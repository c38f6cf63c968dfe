/*
 * Puts the built executable into a test's own bundle, by hard link where possible.
 */
#include "support/ProgramCopy.h"

#include <system_error>

std::filesystem::path PlaceProgramIn(const std::filesystem::path& bundle)
{
    namespace fs = std::filesystem;
    fs::create_directories(bundle / "bin");
    const fs::path executable = bundle / "bin" / "tolvane";
    // With an error code a failed link does not throw, leaving the copy to try.
    std::error_code linked;
    fs::create_hard_link(TOLVANE_BINARY_DIR "/bin/tolvane", executable, linked);
    if (linked)
        fs::copy_file(TOLVANE_BINARY_DIR "/bin/tolvane", executable);
    return executable;
}
