// The fuzz builds hold the XML code alone, without the application or its message box: what
// that code calls of them is answered here, simply.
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
