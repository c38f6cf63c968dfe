/*
 * Turns a whole file into bytes labelled with a Unicode encoding, and writes the byte-order mark
 * that goes before such bytes. Reading opens the file, checks its kind and size, takes all its
 * bytes, lets the mark table name the encoding, and keeps what follows the mark. Only then may the
 * caller's encoding replace the detected one, line ends be mended and the text be converted to
 * UTF-8, in that order, because both later steps go by the encoding. Every refusal of the reader
 * leaves through one helper that empties the text and logs the reason.
 */
#include "files/TextFiles.h"

#include "files/FileMessages.h"
#include "files/FileReport.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace FolderItemExtension {
namespace {

QByteArray MarkFor(const std::optional<UnicodeEncoding>& encoding)
{
    if (!encoding)
        return {};
    switch (*encoding) {
    case UnicodeEncoding::Utf8: return {};
    case UnicodeEncoding::Utf16BE: return QByteArray("\xFE\xFF", 2);
    case UnicodeEncoding::Utf16LE: return QByteArray("\xFF\xFE", 2);
    // The explicit length matters: without it the array would end at the first zero byte and be
    // empty.
    case UnicodeEncoding::Utf32BE: return QByteArray("\x00\x00\xFE\xFF", 4);
    case UnicodeEncoding::Utf32LE: return QByteArray("\xFF\xFE\x00\x00", 4);
    case UnicodeEncoding::Utf16: return QByteArray("\xFF\xFE", 2);  // written little-endian
    }
    return {};
}

// The length is how many bytes to skip as a mark. It is 0 where a zero byte only hints at the
// encoding, since that byte belongs to the text. FF FE 41 00 fails the UTF-32LE row at its third
// byte and matches UTF-16LE with length 2; 41 00 matches only the last row and loses nothing.
struct MarkRow {
    std::array<int, 4> bytes;  // -1: no test
    UnicodeEncoding encoding;
    qint64 length;
};

// Tested in order; the first row that matches decides.
constexpr MarkRow kMarkRows[] = {
    {{0xFF, 0xFE, 0x00, 0x00}, UnicodeEncoding::Utf32LE, 4},
    {{0x00, 0x00, 0xFE, 0xFF}, UnicodeEncoding::Utf32BE, 4},
    {{0xFF, 0xFE, -1, -1}, UnicodeEncoding::Utf16LE, 2},
    {{0xFE, 0xFF, -1, -1}, UnicodeEncoding::Utf16BE, 2},
    {{0xEF, 0xBB, 0xBF, -1}, UnicodeEncoding::Utf8, 3},
    {{0x00, -1, -1, -1}, UnicodeEncoding::Utf16BE, 0},
    {{-1, 0x00, -1, -1}, UnicodeEncoding::Utf16LE, 0},
};

// The cast to unsigned char is needed because FF held in a signed char is -1 and would never equal
// 0xFF.
bool Matches(const MarkRow& row, const QByteArray& window)
{
    for (int i = 0; i < 4; ++i) {
        if (row.bytes[i] < 0)
            continue;
        // A byte the stream does not have equals no value.
        if (i >= window.size() || static_cast<unsigned char>(window[i]) != row.bytes[i])
            return false;
    }
    return true;
}

QStringConverter::Encoding ConverterFor(UnicodeEncoding encoding)
{
    switch (encoding) {
    case UnicodeEncoding::Utf8: return QStringConverter::Utf8;
    case UnicodeEncoding::Utf16BE: return QStringConverter::Utf16BE;
    case UnicodeEncoding::Utf16LE: return QStringConverter::Utf16LE;
    case UnicodeEncoding::Utf32BE: return QStringConverter::Utf32BE;
    case UnicodeEncoding::Utf32LE: return QStringConverter::Utf32LE;
    case UnicodeEncoding::Utf16: return QStringConverter::Utf16;
    }
    return QStringConverter::Utf8;
}

// A CR takes a directly following LF with it, so "a CR LF b CR c" becomes "a LF b LF c", while CR
// CR LF gives two line ends. The result is never longer than the input, so the reserved room is
// enough.
template <typename Text, typename Char>
Text WithPlatformLineEnds(const Text& text, Char cr, Char lf)
{
    Text result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == cr) {
            result += lf;
            if (i + 1 < text.size() && text[i + 1] == lf)
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Line ends are characters, so a UTF-16 or UTF-32 text is decoded, mended and encoded back.
EncodedText FixLineEndings(const EncodedText& text)
{
    static_assert(sizeof(kEndOfLine) == 2 && kEndOfLine[0] == '\n', "line ends are mended to LF");
    // In UTF-8 the bytes 0D and 0A occur only as CR and LF, so the bytes can be mended directly.
    // In UTF-16 a 0D byte may be half of another character.
    if (!text.encoding || *text.encoding == UnicodeEncoding::Utf8)
        return {WithPlatformLineEnds(text.bytes, '\r', '\n'), text.encoding};
    // The flag keeps a leading U+FEFF as a character; by default the decoder would drop it from
    // the text.
    QStringDecoder decoder(ConverterFor(*text.encoding), QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(text.bytes);
    const QString mended = WithPlatformLineEnds(decoded, QChar(u'\r'), QChar(u'\n'));
    // Without a flag asking for it, the encoder writes no mark, so the bytes stay as unmarked as
    // the reader left them.
    QStringEncoder encoder(ConverterFor(*text.encoding));
    return {encoder.encode(mended), text.encoding};
}

bool Fail(const QString& message, bool showErrors, EncodedText& text)
{
    text = {};
    SystemLog::Write(message);
    if (showErrors)
        ReportFileMessage(message, true);
    return false;
}

}  // namespace

QString ReadNotFoundMessage()
{
    return QStringLiteral("The chosen file cannot be read.") + kEndOfLine + kEndOfLine +
           QStringLiteral("ReadContentsSmartZRQ() failed as the file was not found or readable.");
}

QString ReadPermissionsMessage()
{
    return QStringLiteral("The chosen file cannot be read.") + kEndOfLine + kEndOfLine +
           QStringLiteral("Please ensure you have adequate permissions to access this file.");
}

QString ReadNotRegularMessage(const QString& kind)
{
    return QStringLiteral("The chosen file cannot be read.") + kEndOfLine + kEndOfLine + QStringLiteral("It is ") + kind +
           QStringLiteral(", not a regular file.");
}

QString ReadTooLargeMessage(std::int64_t maxBytes)
{
    return QStringLiteral("The chosen file cannot be read.") + kEndOfLine + kEndOfLine +
           QStringLiteral("It is larger than %1 bytes, the most such a file may hold.").arg(maxBytes);
}

// A short write counts as a failure too, since half a mark would misname the encoding.
void WriteEncodingBitsZRQ(QIODevice& stream, const EncodedText& text)
{
    const QByteArray mark = MarkFor(text.encoding);
    if (!mark.isEmpty() && stream.write(mark) != mark.size())
        throw IOException(stream.errorString());
}

// Starts from the beginning wherever the stream stood. A stream shorter than four bytes is tested
// on what it has, and an empty one matches no row.
std::optional<UnicodeEncoding> ReadEncodingBitsZRQ(QIODevice& stream)
{
    if (!stream.seek(0))
        throw IOException(stream.errorString());
    const QByteArray window = stream.read(4);
    for (const MarkRow& row : kMarkRows) {
        if (Matches(row, window)) {
            if (!stream.seek(row.length))
                throw IOException(stream.errorString());
            return row.encoding;
        }
    }
    if (!stream.seek(0))
        throw IOException(stream.errorString());
    return std::nullopt;
}

EncodedText ReadRemainderZRQ(QIODevice& stream, std::optional<UnicodeEncoding> encoding)
{
    return {stream.readAll(), encoding};
}

bool ReadContentsSmartZRQ(const FolderItemRef& file, EncodedText& text, std::optional<UnicodeEncoding> encoding,
                          bool showErrors, bool fixLineEndings, bool ensureUTF8, const TextReadLimits& limits)
{
    text = {};
    if (!file)
        return Fail(ReadNotFoundMessage(), showErrors, text);
    RegularFile input(file->Path(), limits.FollowLinks ? RegularFile::Links::Follow : RegularFile::Links::Refuse);
    switch (input.State()) {
    case RegularFile::Status::Open: break;
    case RegularFile::Status::Missing:
    case RegularFile::Status::Unreadable: return Fail(ReadNotFoundMessage(), showErrors, text);
    case RegularFile::Status::NotRegular:
        // A folder keeps the answer it has always had.
        if (input.IsFolder())
            return Fail(ReadPermissionsMessage(), showErrors, text);
        return Fail(ReadNotRegularMessage(input.KindName()), showErrors, text);
    }
    // Checked before reading, so an oversized file is never loaded; one of exactly MaxBytes
    // passes.
    if (input.Size() > limits.MaxBytes)
        return Fail(ReadTooLargeMessage(limits.MaxBytes), showErrors, text);
    std::optional<QByteArray> bytes = input.ReadAll();
    if (!bytes)
        return Fail(ReadPermissionsMessage(), showErrors, text);
    {
        // The buffer works on the array itself through a pointer, so the array has to outlive it.
        QBuffer stream(&*bytes);
        stream.open(QIODevice::ReadOnly);
        const std::optional<UnicodeEncoding> detected = ReadEncodingBitsZRQ(stream);
        text = ReadRemainderZRQ(stream, detected);
    }
    // Only the label changes: a detected mark has already been skipped and the bytes are not
    // converted.
    if (encoding)
        text.encoding = encoding;
    if (fixLineEndings)
        text = FixLineEndings(text);
    if (ensureUTF8)
        text = text.ToUtf8();
    return true;
}

}  // namespace FolderItemExtension
