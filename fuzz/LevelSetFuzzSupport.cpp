// The level-set fuzz build leaves out the file system's safe save, which the writer's code
// links to but the fuzzer never calls: it is answered here.
#include "files/SafeSave.h"

namespace FolderItemExtension {

// Nothing is ever saved here.
FolderItemRef GetTempFolderItemZRQ(bool, const QString&, const FolderItemRef&)
{
    return std::nullopt;
}

bool ApplyTempFile(FolderItemRef&, FolderItemRef&, bool)
{
    return false;
}

}  // namespace FolderItemExtension
