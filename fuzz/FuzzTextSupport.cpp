// The XML fuzz build leaves out the shared text helpers: the two the XML reader calls are
// answered here, simply.
#include "common/UniversalExtension.h"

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
