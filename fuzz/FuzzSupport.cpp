// The fuzz build holds the XML and text-file code alone, without the application, its message
// box or the shared helpers: what that code calls of them is answered here, simply.
#include "common/GlobalMethods.h"
#include "files/FileReport.h"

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
