#include "files/XMLExtension.h"

#include "app/CorePreferences.h"
#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "files/wndWarnXMLSize.h"
#include "platform/RuntimeException.h"

#include <QLabel>

namespace XMLExtension {
namespace {

void ReplaceFirst(QString& text, const QString& token, const QString& value)
{
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text.replace(at, token.size(), value);
}

// Asks the user about a large file; a remembered answer is stored at once.
bool AskAboutLargeFile(const FolderItem& file, double size)
{
    wndWarnXMLSize prompt;
    prompt.Constructor();
    QString text = prompt.lblWarning()->text();
    ReplaceFirst(text, QStringLiteral("[FILENAME]"), file.Name());
    ReplaceFirst(text, QStringLiteral("[FILESIZE]"), FolderItemExtension::FormatFileSize(size, 0));
    prompt.lblWarning()->setText(text);
    prompt.ShowModal();
    if (prompt.RememberDecision) {
        CorePreferences::SetPrefsValue(QStringLiteral("WarnLargeXML"), false, false);
        CorePreferences::SetPrefsValue(QStringLiteral("SkipLargeXML"), !prompt.StillLoad, false);
    }
    return prompt.StillLoad;
}

bool ShouldLoad(const FolderItem& file, double size)
{
    if (size <= kLargeFileLimit)
        return true;
    switch (LargeFileDecision(size, CorePreferences::GetPrefsBoolValue(QStringLiteral("WarnLargeXML")),
                              CorePreferences::GetPrefsBoolValue(QStringLiteral("SkipLargeXML")))) {
    case LargeFileChoice::Load: return true;
    case LargeFileChoice::Skip: return false;
    case LargeFileChoice::Ask: return AskAboutLargeFile(file, size);
    }
    return false;
}

}  // namespace

XMLData LoadXMLFile(const FolderItemRef& file, bool messagesAllowed)
{
    if (!file || !file->Exists())
        return XMLData();
    if (!ShouldLoad(*file, static_cast<double>(file->Length())))
        return XMLData();
    XmlDocument document;
    try {
        document.LoadXml(*file);
    } catch (const XmlException&) {
        if (messagesAllowed)
            FolderItemExtension::ReportFileMessage(FileParseMessage(file->Name(), document.LastError()), true);
        return XMLData();
    }
    return FirstNodeOf(document);
}

}  // namespace XMLExtension
