/*
 * Converts a text's bytes to UTF-8 according to their mark. UTF-16 and unmarked bytes go through
 * UniversalExtension, UTF-32 through Qt's decoder, and text already marked UTF-8 comes back
 * unchanged.
 */
#include "files/EncodedText.h"

#include "common/UniversalExtension.h"

#include <QStringDecoder>

namespace {

QByteArray Utf8Of(const QByteArray& bytes, TextEncoding encoding)
{
    return UniversalExtension::EnsureUTF8EncodingZRQ(bytes, encoding).toUtf8();
}

QByteArray Utf32ToUtf8(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    // Made anew for each text, so no decoding state carries over from an earlier one.
    QStringDecoder decoder(encoding);
    return QString(decoder.decode(bytes)).toUtf8();
}

}  // namespace

EncodedText EncodedText::ToUtf8() const
{
    if (!encoding)
        return {Utf8Of(bytes, TextEncoding::None), UnicodeEncoding::Utf8};
    switch (*encoding) {
    case UnicodeEncoding::Utf8: return *this;
    case UnicodeEncoding::Utf16BE: return {Utf8Of(bytes, TextEncoding::UTF16BE), UnicodeEncoding::Utf8};
    case UnicodeEncoding::Utf16LE: return {Utf8Of(bytes, TextEncoding::UTF16LE), UnicodeEncoding::Utf8};
    case UnicodeEncoding::Utf16: return {Utf8Of(bytes, TextEncoding::UTF16), UnicodeEncoding::Utf8};
    case UnicodeEncoding::Utf32BE: return {Utf32ToUtf8(bytes, QStringConverter::Utf32BE), UnicodeEncoding::Utf8};
    case UnicodeEncoding::Utf32LE: return {Utf32ToUtf8(bytes, QStringConverter::Utf32LE), UnicodeEncoding::Utf8};
    }
    // Reached only by a value outside the enumeration, since the switch returns for each named
    // encoding.
    return *this;
}
