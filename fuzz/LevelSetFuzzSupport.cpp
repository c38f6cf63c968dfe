// The level-set fuzz build leaves out the file system's safe save, which the writer's code
// links to but the fuzzer never calls: it is answered here.
#include "files/SafeSave.h"

#include <cerrno>

namespace FolderItemExtension {

// Nothing is ever saved here.
std::optional<AtomicFile::Failure> SaveBytesZRQ(const FolderItem&, const QByteArray&)
{
    return AtomicFile::Failure{AtomicFile::Step::Create, EROFS, QStringLiteral("Saving is left out of this build"), {}};
}

void ReportSaveFailure(const AtomicFile::Failure&, const FolderItem&, bool, bool) {}

}  // namespace FolderItemExtension
