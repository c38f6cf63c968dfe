/*
 * Turns XML text into an XMLData over its root element, and words the messages for input that
 * cannot be read or parsed. LoadXMLStr parses into a local XmlDocument and hands it to
 * RootElementOf; the returned node shares ownership of the tree, so it stays usable after that
 * document is gone.
 */
#include "files/XMLExtension.h"

#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "platform/RuntimeException.h"

#include <algorithm>

namespace XMLExtension {

XMLData RootElementOf(const XmlDocument& document)
{
    return XMLData(document.DocumentElement());
}

QString FileParseMessage(const QString& displayName, int errorCode)
{
    return FolderItemExtension::Paragraphs(
        {QStringLiteral("The file \"%1\" could not be read.").arg(displayName),
         QStringLiteral("The current user may not have permissions to read this file, or the XML syntax could be "
                        "invalid. Defaults will be used if applicable."),
         QStringLiteral("Error Code:%1").arg(errorCode)});
}

QString NotRegularFileMessage(const QString& displayName, const QString& fileKind)
{
    return FolderItemExtension::Paragraphs({QStringLiteral("The file \"%1\" could not be read.").arg(displayName),
                                            QStringLiteral("It is %1, not a regular file.").arg(fileKind)});
}

QString TextPosition(const QByteArray& text, qint64 offset)
{
    const qsizetype end = qsizetype(std::clamp<qint64>(offset, 0, text.size()));
    const qsizetype lineStart = text.lastIndexOf('\n', end - 1) + 1;
    const qsizetype line = text.left(end).count('\n') + 1;
    // Decoded first, so that a two-byte letter counts as one column.
    const qsizetype column = QString::fromUtf8(text.constData() + lineStart, end - lineStart).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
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
    // Declared outside the try block because the handler still reads LastError, which a failed
    // load sets before it throws.
    XmlDocument document;
    try {
        document.LoadXml(text);
    } catch (const XmlException&) {
        if (messagesAllowed)
            FolderItemExtension::ReportFileMessage(TextParseMessage(document.LastError()), true);
        return XMLData();
    }
    return RootElementOf(document);
}

}  // namespace XMLExtension
