#pragma once

#include <utility>

// Changes some members of an installed set of services and leaves the others as they are: the
// change edits a copy of the set installed now, and the copy is installed.
//   ChangeServices<PlatformServices>([&](auto& services) { services.ProgramClock = &clock; });
template <typename Services, typename Change>
void ChangeServices(Change&& change)
{
    Services services = Services::Installed();
    std::forward<Change>(change)(services);
    Services::Install(services);
}
