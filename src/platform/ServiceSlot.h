#pragma once

#include <mutex>
#include <utility>

// Where one set of services is kept: installed whole and read as a copy, from any thread. The
// set an install replaces is handed back, so that it is let go outside the lock (what its
// functions hold may log, and logging reads a set).
template <typename Services>
class ServiceSlot {
public:
    Services Get() const
    {
        std::lock_guard lock(mutex_);
        return services_;
    }

    [[nodiscard]] Services Exchange(Services services)
    {
        std::lock_guard lock(mutex_);
        return std::exchange(services_, std::move(services));
    }

private:
    mutable std::mutex mutex_;
    Services services_;
};
