#include "files/FileServices.h"

#include "platform/ServiceSlot.h"

namespace {

ServiceSlot<FileServices>& Slot()
{
    static ServiceSlot<FileServices> slot;
    return slot;
}

}  // namespace

void FileServices::Install(const FileServices& services)
{
    // The set it replaces goes at the end of this call, outside the slot's lock.
    const FileServices replaced = Slot().Exchange(services);
}

void FileServices::Reset()
{
    Install(FileServices());
}

FileServices FileServices::Installed()
{
    return Slot().Get();
}
