#include "files/FileServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<FileServices>& Slot()
{
    // Never destroyed: what runs while the process ends (a static object's destructor, a last log
    // line of a thread) may still read the set.
    static auto* slot = new ServiceSlot<FileServices>;
    return *slot;
}

}  // namespace

void FileServices::Install(const FileServices& services)
{
    Slot().Install(services);
}

void FileServices::Reset()
{
    Install(FileServices());
}

FileServices FileServices::Installed()
{
    return Slot().Get();
}
