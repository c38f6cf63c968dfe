// The fuzz build has no message box and no application: reports go nowhere.
#include "files/FileReport.h"

namespace FolderItemExtension {

void ReportFileMessage(const QString&, bool) {}

}  // namespace FolderItemExtension
