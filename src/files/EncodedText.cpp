#include "files/EncodedText.h"

#include <QStringDecoder>

namespace {

bool IsValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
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
        return {Utf8Repaired(bytes), TextEncoding::Utf8};
    switch (*encoding) {
    case TextEncoding::Utf8: return *this;
    case TextEncoding::Utf16BE: return {Decoded(bytes, QStringConverter::Utf16BE), TextEncoding::Utf8};
    case TextEncoding::Utf16LE: return {Decoded(bytes, QStringConverter::Utf16LE), TextEncoding::Utf8};
    case TextEncoding::Utf32BE: return {Decoded(bytes, QStringConverter::Utf32BE), TextEncoding::Utf8};
    case TextEncoding::Utf32LE: return {Decoded(bytes, QStringConverter::Utf32LE), TextEncoding::Utf8};
    case TextEncoding::Utf16: return {Decoded(bytes, QStringConverter::Utf16), TextEncoding::Utf8};
    }
    return *this;
}
