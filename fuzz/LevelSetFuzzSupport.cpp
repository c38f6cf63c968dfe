// The level-set fuzz build holds the reader, the XML code and the shared text helpers alone,
// without the application, its message box or the file system's safe save: what that code
// calls of them is answered here, simply.
#include "common/GlobalMethods.h"
#include "files/FileReport.h"
#include "files/SafeSave.h"

#include <QVariant>

namespace FolderItemExtension {

void ReportFileMessage(const QString&, bool) {}

}  // namespace FolderItemExtension

namespace GlobalMethods {

bool CBool(const QVariant& value)
{
    return !value.toString().isEmpty();
}

}  // namespace GlobalMethods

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
