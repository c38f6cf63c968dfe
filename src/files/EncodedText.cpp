#include "files/EncodedText.h"

#include <QStringDecoder>

namespace {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char lead = data[i];
        int length;
        char32_t value;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07;
        } else {
            return false;
        }
        if (size - i < length)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (data[i + k] & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

QByteArray Decoded(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding);
    return QString(decoder.decode(bytes)).toUtf8();
}

}  // namespace

QByteArray Utf8Repaired(const QByteArray& bytes)
{
    if (IsValidUtf8(bytes))
        return bytes;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return Decoded(bytes, QStringConverter::Utf16);
    return QString::fromLatin1(bytes).toUtf8();
}

EncodedText EncodedText::ToUtf8() const
{
    if (!encoding)
        return {Utf8Repaired(bytes), UnicodeEncoding::Utf8};
    switch (*encoding) {
    case UnicodeEncoding::Utf8: return *this;
    case UnicodeEncoding::Utf16BE: return {Decoded(bytes, QStringConverter::Utf16BE), UnicodeEncoding::Utf8};
    case UnicodeEncoding::Utf16LE: return {Decoded(bytes, QStringConverter::Utf16LE), UnicodeEncoding::Utf8};
    case UnicodeEncoding::Utf32BE: return {Decoded(bytes, QStringConverter::Utf32BE), UnicodeEncoding::Utf8};
    case UnicodeEncoding::Utf32LE: return {Decoded(bytes, QStringConverter::Utf32LE), UnicodeEncoding::Utf8};
    case UnicodeEncoding::Utf16: return {Decoded(bytes, QStringConverter::Utf16), UnicodeEncoding::Utf8};
    }
    return *this;
}
