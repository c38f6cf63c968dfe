#pragma once

#include <mutex>
#include <utility>

// Where one set of services is kept: installed whole and read as a copy, from any thread. The
// set an install replaces is let go only once the lock is released: what its functions hold may
// log as it goes, and logging reads a set.
template <typename Services>
class ServiceSlot {
public:
    Services Get() const
    {
        std::lock_guard lock(mutex_);
        return services_;
    }

    void Install(Services services)
    {
        {
            std::lock_guard lock(mutex_);
            std::swap(services_, services);
        }
        // services, now the replaced set, goes here.
        services = Services();
    }

private:
    mutable std::mutex mutex_;
    Services services_;
};
