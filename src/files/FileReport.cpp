/*
 * Sends each text to exactly one place, the message box or the system log.
 */
#include "files/FileReport.h"

#include "common/GlobalMethods.h"
#include "platform/SystemLog.h"

namespace FolderItemExtension {

void ReportFileMessage(const QString& text, bool showInMessageBox)
{
    if (showInMessageBox)
        GlobalMethods::MsgBoxZRQ(text, false, true);
    else
        SystemLog::Write(text);
}

}  // namespace FolderItemExtension
