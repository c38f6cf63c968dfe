#include "WithoutFileRights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// Clears the capabilities to pass over read, write and search modes from the calling thread's
// effective and permitted sets. Both: a check through access() uses the permitted set.
bool DropFileRightsOfThisThread()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective &= ~rights;
    data[0].permitted &= ~rights;
    data[0].inheritable &= ~rights;
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool RunWithoutFileRights(const std::function<void()>& work)
{
    bool dropped = false;
    std::thread worker([&] {
        dropped = DropFileRightsOfThisThread();
        if (dropped)
            work();
    });
    worker.join();
    return dropped;
}
