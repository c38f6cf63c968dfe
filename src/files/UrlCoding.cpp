#include "files/UrlCoding.h"

namespace UrlCoding {
namespace {

// A hexadecimal digit's value; any other character stands for itself, so that a malformed
// escape gives the byte the library's own decoding gives.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return c;
}

}  // namespace

QByteArray Encode(const QByteArray& text)
{
    return text.toPercentEncoding();
}

QByteArray Decode(QByteArrayView text)
{
    // The library's decoding, in one pass into a text of its own: every level's note is
    // decoded as a level set is read.
    const qsizetype size = text.size();
    if (size == 0)
        return QByteArray(text.data(), 0);
    const char* in = text.constData();
    QByteArray decoded(size, Qt::Uninitialized);
    char* out = decoded.data();
    for (qsizetype i = 0; i < size; ++i) {
        // A percent sign with fewer than two characters after it stays as it is.
        if (in[i] == '%' && i + 2 < size) {
            *out++ = static_cast<char>((DigitValue(in[i + 1]) << 4) | DigitValue(in[i + 2]));
            i += 2;
        } else {
            *out++ = in[i];
        }
    }
    decoded.truncate(out - decoded.constData());
    return decoded;
}

}  // namespace UrlCoding
