// Mesa unloads its driver (and LLVM, which llvmpipe uses) when the program ends, before the
// leak checker of the sanitizer build looks. Memory the driver keeps for the life of the process
// then shows as leaks "in an unknown module" that no suppression can name, and the checker may
// crash walking threads whose code is gone. Pinning every library loaded once the tests have
// run keeps their names for the suppressions of the test main.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

namespace {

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

const auto* const registered = ::testing::AddGlobalTestEnvironment(new KeepGlDriversLoaded);

}  // namespace
