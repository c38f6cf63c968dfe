#include "files/UrlCoding.h"

namespace UrlCoding {

QByteArray Encode(const QByteArray& text)
{
    return text.toPercentEncoding();
}

QByteArray Decode(const QByteArray& text)
{
    return QByteArray::fromPercentEncoding(text);
}

}  // namespace UrlCoding
