#pragma once

#include <QString>

namespace FolderItemExtension {

// Tells the user about a file operation: shown in the program's message box (modal, its first
// paragraph as the header) when showInMessageBox is set, otherwise written to the system log.
void ReportFileMessage(const QString& text, bool showInMessageBox);

}  // namespace FolderItemExtension
