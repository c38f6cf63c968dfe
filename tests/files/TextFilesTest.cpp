/*
 * Holds the reading and writing of text files to tables of cases: which leading bytes mean which
 * encoding, what becomes of the text after them, and which files are refused. ReadEncodingBitsZRQ
 * settles the encoding and leaves the stream where the text starts, so that ReadRemainderZRQ can
 * take the rest. ReadContentsSmartZRQ does this for a whole file and, when asked, turns the text
 * into UTF-8 and its line ends into "\n". A refusal empties the text and goes to the log, and to a
 * message when the caller wants one. The last test saves texts and reads them back, joining both
 * directions.
 */
#include "files/TextFiles.h"

#include "files/SafeSave.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <filesystem>

using namespace FolderItemExtension;

namespace {

// Reads past the code under test, so that marks and line ends show as they are on disk. EXPECT is
// used because ASSERT returns without a value and cannot stand in a function that returns one.
QByteArray FileBytes(const FolderItem& file)
{
    QFile in(file.NativePath());
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return in.readAll();
}

}  // namespace

TEST(TextFiles, TheMarkDetectorTable)
{
    // The lengths are spelled out because a plain literal would end at its first NUL. The
    // four-byte marks have to be tried before the two-byte ones, as FF FE 00 00 also begins with
    // the UTF-16 mark FF FE. Without a mark, a zero first byte means big-endian and a zero second
    // byte little-endian; the position then stays 0, since those bytes belong to the text.
    // Literals such as "\xFE\xFF" "ab" are split because the hex escape would otherwise swallow
    // the letters.
    const struct {
        QByteArray bytes;
        std::optional<UnicodeEncoding> encoding;
        qint64 position;
    } cases[] = {
        {QByteArray("\xFF\xFE\x00\x00x", 5), UnicodeEncoding::Utf32LE, 4},
        {QByteArray("\x00\x00\xFE\xFF", 4), UnicodeEncoding::Utf32BE, 4},
        {QByteArray("\xFF\xFE", 2), UnicodeEncoding::Utf16LE, 2},
        {QByteArray("\xFF\xFE\x00", 3), UnicodeEncoding::Utf16LE, 2},  // too short for UTF-32
        {QByteArray("\xFE\xFF" "ab", 4), UnicodeEncoding::Utf16BE, 2},
        {QByteArray("\xEF\xBB\xBF" "abc", 6), UnicodeEncoding::Utf8, 3},
        {QByteArray("\x00" "A", 2), UnicodeEncoding::Utf16BE, 0},
        {QByteArray("A\x00", 2), UnicodeEncoding::Utf16LE, 0},
        {QByteArray("\x00", 1), UnicodeEncoding::Utf16BE, 0},
        {QByteArray("A", 1), std::nullopt, 0},
        {QByteArray("\xEF\xBB", 2), std::nullopt, 0},
        {QByteArray(), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        QByteArray bytes = c.bytes;
        QBuffer stream(&bytes);
        ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
        // Starting at the end shows that the detector goes back to the start by itself; reading on
        // from here it would find no bytes.
        stream.seek(stream.size());
        EXPECT_EQ(ReadEncodingBitsZRQ(stream), c.encoding);
        EXPECT_EQ(stream.pos(), c.position);
        // Continues from where the detector stopped, so the two calls must come in this order. The
        // encoding is handed through as given, and the bytes are not converted.
        const EncodedText rest = ReadRemainderZRQ(stream, c.encoding);
        EXPECT_EQ(rest.bytes, c.bytes.mid(c.position));
        EXPECT_EQ(rest.encoding, c.encoding);
    }
}

TEST(TextFiles, TheMarkWriterTable)
{
    // UTF-8 gets no mark when written, although one is recognised when read. Utf16, which names no
    // byte order, is marked as little-endian.
    const struct {
        std::optional<UnicodeEncoding> encoding;
        QByteArray mark;
    } cases[] = {
        {std::nullopt, {}},
        {UnicodeEncoding::Utf8, {}},
        {UnicodeEncoding::Utf16BE, QByteArray("\xFE\xFF", 2)},
        {UnicodeEncoding::Utf16LE, QByteArray("\xFF\xFE", 2)},
        {UnicodeEncoding::Utf32BE, QByteArray("\x00\x00\xFE\xFF", 4)},
        {UnicodeEncoding::Utf32LE, QByteArray("\xFF\xFE\x00\x00", 4)},
        {UnicodeEncoding::Utf16, QByteArray("\xFF\xFE", 2)},
    };
    for (const auto& c : cases) {
        QByteArray written;
        QBuffer stream(&written);
        ASSERT_TRUE(stream.open(QIODevice::WriteOnly));
        // The text "x" must not turn up in the output: this call writes the mark alone, and the
        // text is left to the caller.
        WriteEncodingBitsZRQ(stream, {"x", c.encoding});
        EXPECT_EQ(written, c.mark);
    }
}

TEST(TextFiles, WholeFilesReadByTheirMark)
{
    TempDir dir;
    // With ensureUtf8 off the bytes after the mark stay as they are, even the odd single zero byte
    // of "three". With it on they are converted, so 41 00 42 00 becomes "AB", and a plain "A"
    // keeps its byte but is now reported as UTF-8 instead of as unknown.
    const struct {
        const char* name;
        QByteArray bytes;
        bool ensureUtf8;
        QByteArray text;
        std::optional<UnicodeEncoding> encoding;
    } cases[] = {
        {"empty", {}, false, {}, std::nullopt},
        {"mark-only", QByteArray("\xFF\xFE", 2), false, {}, UnicodeEncoding::Utf16LE},
        {"three", QByteArray("\xFF\xFE\x00", 3), false, QByteArray("\x00", 1), UnicodeEncoding::Utf16LE},
        {"utf8-mark", QByteArray("\xEF\xBB\xBFSnow", 7), false, "Snow", UnicodeEncoding::Utf8},
        {"le-unmarked", QByteArray("A\x00" "B\x00", 4), true, "AB", UnicodeEncoding::Utf8},
        {"be-unmarked", QByteArray("\x00" "A\x00" "B", 4), true, "AB", UnicodeEncoding::Utf8},
        {"one-letter", "A", false, "A", std::nullopt},
        {"one-letter-utf8", "A", true, "A", UnicodeEncoding::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem file(dir.WriteFile(c.name, c.bytes));
        // The old content makes a read that leaves the text alone visible, above all for "empty",
        // where the right result is no bytes.
        EncodedText text{"stale", std::nullopt};
        ASSERT_TRUE(ReadContentsSmartZRQ(file, text, std::nullopt, false, false, c.ensureUtf8));
        EXPECT_EQ(text.bytes, c.text);
        EXPECT_EQ(text.encoding, c.encoding);
    }
}

TEST(TextFiles, LineEndsAndAGivenEncoding)
{
    TempDir dir;
    const FolderItem crlf(dir.WriteFile("crlf.txt", "one\r\ntwo\rthree\n"));
    EncodedText text;
    ASSERT_TRUE(ReadContentsSmartZRQ(crlf, text, std::nullopt, false, true, true));
    EXPECT_EQ(text.bytes, "one\ntwo\nthree\n");

    // Ten bytes: the mark, then "o", "\r", "\n" and "k" at two bytes each. A zero byte stands
    // between "\r" and "\n", so the pair can only be joined when it is matched as characters, not
    // as neighbouring bytes.
    const FolderItem wide(dir.WriteFile("wide.txt", QByteArray("\xFF\xFEo\x00\r\x00\n\x00k\x00", 10)));
    ASSERT_TRUE(ReadContentsSmartZRQ(wide, text, std::nullopt, false, true, true));
    EXPECT_EQ(text.bytes, "o\nk");

    // A given encoding overrides the mark, without converting the bytes.
    ASSERT_TRUE(ReadContentsSmartZRQ(wide, text, UnicodeEncoding::Utf16BE, false, false, false));
    EXPECT_EQ(text.encoding, UnicodeEncoding::Utf16BE);
    // The mark is still dropped, leaving 8 of the 10 bytes. They remain in little-endian order
    // although the reported encoding is now the big-endian one, so the caller answers for the
    // encoding it gives.
    EXPECT_EQ(text.bytes, QByteArray("o\x00\r\x00\n\x00k\x00", 8));
}

TEST(TextFiles, AMissingFileIsLoggedAndShownOnlyWhenAsked)
{
    TempDir dir;
    for (bool showErrors : {false, true}) {
        // Both recorders are new in each round, so the counts below start from zero: one log line
        // either way, and a message only when errors are to be shown.
        MessageRecorder recorder;
        LogCapture log;
        EncodedText text{"stale", UnicodeEncoding::Utf8};
        EXPECT_FALSE(ReadContentsSmartZRQ(FolderItem(dir.Path() / "none.txt"), text, std::nullopt, showErrors, true, true));
        EXPECT_TRUE(text.bytes.isEmpty());
        // The wording is pinned as a literal here, because the checks below compare with the
        // function's own result and would pass with any text.
        EXPECT_EQ(ReadNotFoundMessage(), "The chosen file cannot be read.\n\nReadContentsSmartZRQ() failed as the file "
                                         "was not found or readable.");
        EXPECT_EQ(log.Lines().count(ReadNotFoundMessage()), 1);
        ASSERT_EQ(recorder.Messages().size(), showErrors ? 1 : 0);
        if (showErrors) {
            EXPECT_EQ(recorder.Messages()[0].Header, "The chosen file cannot be read.");
            EXPECT_TRUE(recorder.Messages()[0].Modal);
        }
    }
    EncodedText text;
    EXPECT_FALSE(ReadContentsSmartZRQ(std::nullopt, text, std::nullopt, false, true, true));
    EXPECT_EQ(ReadPermissionsMessage(),
              "The chosen file cannot be read.\n\nPlease ensure you have adequate permissions to access this file.");
}

TEST(TextFiles, OnlyARegularFileWithinTheLimitsIsRead)
{
    TempDir dir;
    // Six bytes on disk but five once "\r\n" has become "\n". The limit counts the bytes on disk
    // and includes its own value: 6 lets the file through, 5 refuses it.
    const std::filesystem::path plain = dir.WriteFile("plain.txt", "text\r\n");
    std::filesystem::create_symlink(plain, dir.Path() / "link.txt");
    // Opening a named pipe for reading normally blocks until a writer comes, and here none does.
    // The reader has to refuse it without waiting, or the test would hang.
    const PipeWithoutWriter pipe(dir.Path() / "pipe.txt");
    const std::filesystem::path huge = dir.WriteFile("huge.txt", "text");
    // Sparse: no room on the disk, but read whole it would fill the memory.
    std::filesystem::resize_file(huge, std::uintmax_t(kShippedTextLimits.MaxBytes) * 4);
    const TextReadLimits noLinks{1024, false};
    const TextReadLimits small{5, true};
    // The same link is read or refused depending on FollowLinks alone, while a plain file is read
    // under either setting. The folder itself, ".", ends in the permissions message, not in the
    // one for files that are not regular.
    const struct {
        const char* name;
        TextReadLimits limits;
        QString failure;  // empty: it is read
    } cases[] = {
        {"plain.txt", {}, {}},
        {"plain.txt", noLinks, {}},
        {"plain.txt", {6, true}, {}},
        {"plain.txt", small, ReadTooLargeMessage(5)},
        {"link.txt", {}, {}},
        {"link.txt", noLinks, ReadNotRegularMessage(QStringLiteral("a symbolic link"))},
        {"pipe.txt", {}, ReadNotRegularMessage(QStringLiteral("a named pipe"))},
        {"huge.txt", kShippedTextLimits, ReadTooLargeMessage(kShippedTextLimits.MaxBytes)},
        {".", {}, ReadPermissionsMessage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limits.MaxBytes) +
                     (c.limits.FollowLinks ? " through links" : " without links"));
        LogCapture log;
        EncodedText text{"stale", std::nullopt};
        const bool read =
            ReadContentsSmartZRQ(FolderItem(dir.Path() / c.name), text, std::nullopt, false, true, true, c.limits);
        EXPECT_EQ(read, c.failure.isEmpty());
        EXPECT_EQ(text.bytes, read ? QByteArray("text\n") : QByteArray());
        // Compares the whole log: a refusal leaves exactly one line, its own message, and a
        // successful read leaves none.
        EXPECT_EQ(log.Lines(), c.failure.isEmpty() ? QStringList() : QStringList{c.failure});
    }
    // Asked after the loop, since the pipe's row must have run for the answer to mean anything.
    EXPECT_FALSE(pipe.ReaderWaited());
    EXPECT_EQ(ReadNotRegularMessage(QStringLiteral("a named pipe")),
              "The chosen file cannot be read.\n\nIt is a named pipe, not a regular file.");
    EXPECT_EQ(ReadTooLargeMessage(5), "The chosen file cannot be read.\n\nIt is larger than 5 bytes, the most such a file may hold.");
}

TEST(TextFiles, SavedTextsReadBackTheSame)
{
    MessageRecorder recorder;
    TempDir dir;
    // The "ö" and the "✓" take several bytes in UTF-8 and others in UTF-16, so a missing or
    // doubled conversion changes the line.
    const QString line = QString::fromUtf8("Fröhliche Dravel-Weihnacht ✓");
    const auto utf16le = QStringConverter::Utf16LE;
    const struct {
        const char* name;
        EncodedText text;
        QByteArray mark;
    } cases[] = {
        {"utf8", EncodedText::FromString(line), {}},
        {"utf16le", {QStringEncoder(utf16le).encode(line), UnicodeEncoding::Utf16LE}, QByteArray("\xFF\xFE", 2)},
        {"utf16", {QStringEncoder(utf16le).encode(line), UnicodeEncoding::Utf16}, QByteArray("\xFF\xFE", 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem file(dir.Path() / c.name);
        ASSERT_TRUE(SaveInfoToFileZRQ(file, c.text, true));
        // The disk holds the mark and then the given bytes unchanged, so saving does not convert.
        // For "utf16" this works out because the text was encoded little-endian, which is the
        // order its mark announces.
        EXPECT_EQ(FileBytes(file), c.mark + c.text.bytes);
        EncodedText back;
        ASSERT_TRUE(ReadContentsSmartZRQ(file, back, std::nullopt, false, true, true));
        // Each file comes back as UTF-8, whatever it was saved in, because the read asks for that;
        // so the line is compared as text and not byte for byte.
        EXPECT_EQ(back.encoding, UnicodeEncoding::Utf8);
        EXPECT_EQ(QString::fromUtf8(back.bytes), line);
    }
    EXPECT_TRUE(recorder.Messages().isEmpty());
}
