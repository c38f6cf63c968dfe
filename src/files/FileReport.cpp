#include "files/FileReport.h"

#include "platform/SystemLog.h"

namespace FolderItemExtension {

void ReportFileMessage(const QString& text, bool showInMessageBox)
{
    (void)showInMessageBox;
    SystemLog::Write(text);
}

}  // namespace FolderItemExtension
