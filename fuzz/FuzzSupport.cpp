// The fuzz build holds the XML and text-file code alone, without the application, its message
// box or the shared helpers: what that code calls of them is answered here, simply.
#include "common/GlobalMethods.h"
#include "common/UniversalExtension.h"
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

namespace UniversalExtension {

QString EnsureUTF8EncodingZRQ(const QByteArray& bytes, TextEncoding)
{
    return QString::fromUtf8(bytes);
}

QString DecodingFromURLZRQ(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

}  // namespace UniversalExtension
