#include "files/UrlCoding.h"

#include "files/EncodedText.h"

namespace UrlCoding {

QByteArray Encode(const QByteArray& text)
{
    return text.toPercentEncoding();
}

QByteArray Decode(const QByteArray& text)
{
    return QByteArray::fromPercentEncoding(text);
}

QByteArray DecodeToUtf8(const QByteArray& text)
{
    return Utf8Repaired(Decode(text));
}

}  // namespace UrlCoding
