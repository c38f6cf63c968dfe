#include "files/XMLExtension.h"

#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "platform/RuntimeException.h"

namespace XMLExtension {

XMLData FirstNodeOf(const XmlDocument& document)
{
    if (document.ChildCount() == 0)
        return XMLData();
    return XMLData(document.FirstChild());
}

QString FileParseMessage(const QString& displayName, int errorCode)
{
    return FolderItemExtension::Paragraphs(
        {QStringLiteral("The file \"%1\" could not be read.").arg(displayName),
         QStringLiteral("The current user may not have permissions to read this file, or the XML syntax could be "
                        "invalid. Defaults will be used if applicable."),
         QStringLiteral("Error Code:%1").arg(errorCode)});
}

QString TextParseMessage(int errorCode)
{
    return FolderItemExtension::Paragraphs({QStringLiteral("The string could not be parsed as XML."),
                                            QStringLiteral("Defaults will be used if applicable."),
                                            QStringLiteral("Error Code:%1").arg(errorCode)});
}

XMLData LoadXMLStr(const QByteArray& text, bool messagesAllowed)
{
    if (text.isEmpty())
        return XMLData();
    XmlDocument document;
    try {
        document.LoadXml(text);
    } catch (const XmlException&) {
        if (messagesAllowed)
            FolderItemExtension::ReportFileMessage(TextParseMessage(document.LastError()), true);
        return XMLData();
    }
    return FirstNodeOf(document);
}

}  // namespace XMLExtension
