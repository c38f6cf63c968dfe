/*
 * Checks how level sets are written to XML and read back, and what the player is told when that
 * fails. Levels go through the writer and loader as whole files, or as short XML texts through
 * ReadOne, which reaches the field rules without a file. Tests of failure start from kLoadedBefore
 * and expect that list unchanged afterwards, together with exactly one message caught by a
 * MessageRecorder. The recorder has to exist before the call it watches. The last save tests
 * compare the bytes on disk, because an interrupted or refused save must leave the earlier set
 * whole.
 */
#include "common/UniversalExtension.h"
#include "files/XMLExtension.h"
#include "game/LevelSetFile.h"
#include "support/FullDisk.h"
#include "support/MessageRecorder.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The path starts at the source folder given by the build, so the fixtures are found whatever the
// working directory is. Nothing checks that the file exists, and the test of an absent file relies
// on that.
FolderItemRef Fixture(const char* name)
{
    return FolderItem(std::filesystem::path(TOLVANE_SOURCE_DIR) / "tests/fixtures/levels" / name);
}

DravelLevel Level(QList<std::int32_t> enemies, QStringList lines, QString note)
{
    DravelLevel level;
    level.Enemies = std::move(enemies);
    level.Lines = std::move(lines);
    level.Note = std::move(note);
    return level;
}

// What was there before every load: a failed load must leave it.
const QList<DravelLevel> kLoadedBefore = {Level({4}, {QStringLiteral("HHHHHHHHHHHHHHHH")}, QStringLiteral("Kept"))};

// Reads one level from its XML text by putting it under a root element and taking the first level
// found. If none was read, value(0) answers a default level instead of stopping the program, so
// the caller's own comparison fails as well.
DravelLevel ReadOne(const QByteArray& levelXml)
{
    const XMLData root = XMLExtension::LoadXMLStr("<levels>" + levelXml + "</levels>", false);
    const LevelSetFile::Reading reading = LevelSetFile::ReadLevels(root);
    EXPECT_EQ(reading.Result, LevelSetFile::Outcome::Read);
    return reading.Levels.value(0);
}

TEST(LevelSetFile, EveryFieldRoundTrips)
{
    TempDir dir;
    // Each level carries something that could be lost on the way: a dash inside a row although
    // dashes separate speeds, an empty row between two others, speeds of zero, no planes at all,
    // and an empty note. The notes hold bare carriage returns, which an XML parser would turn into
    // line feeds if they were not encoded, and a literal %20, which must not be decoded into a
    // space.
    const QList<DravelLevel> levels = {
        Level({1, 2, 1, 3}, {QStringLiteral("TH|-V^$%3197XS"), QStringLiteral("txsh"), QStringLiteral("HHHHHHHHHHHHHHHHHHHH")},
              QStringLiteral("a < b & c > d \"quoted\" 'single'")),
        Level({}, {QStringLiteral("SSSSSSSSSSSSSSSS")}, QStringLiteral("Line one\nline two\r\nline three\rend")),
        Level({0, 9, 0}, {QStringLiteral("SSSS"), QString(), QStringLiteral("HHHHHHHHHHHH")},
              QStringLiteral("1 + 1 = 2, 100% sure, %20 stays %20, %zz and %")),
        Level({7}, {QStringLiteral("X")}, QStringLiteral("Schnee über Dächern — 雪の夜 ❄️ \t tab")),
        Level({5, 5}, {QStringLiteral("H")}, QString()),
    };
    FolderItemRef file = dir.Item().Child(QStringLiteral("round trip.dvx"));
    ASSERT_TRUE(LevelSetFile::Write(levels, file));

    MessageRecorder messages;
    // The list starts with one level, so the size check below also shows that loading replaces the
    // old content and does not append to it.
    QList<DravelLevel> read = kLoadedBefore;
    ASSERT_TRUE(LevelSetFile::Load(file, read));
    EXPECT_TRUE(messages.Messages().isEmpty());
    ASSERT_EQ(read.size(), levels.size());
    for (qsizetype i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(read[i].Enemies, levels[i].Enemies) << i;
        EXPECT_EQ(read[i].Lines, levels[i].Lines) << i;
        EXPECT_EQ(read[i].Note, levels[i].Note) << i;
    }
}

TEST(LevelSetFile, WrittenDocumentLayout)
{
    const XmlDocument document = LevelSetFile::BuildDocument(
        {Level({1, 2, 1, 3}, {QStringLiteral("TH"), QStringLiteral("SS")}, QStringLiteral("A <b>")),
         Level({}, {}, QString())});
    const XMLData root = XMLExtension::RootElementOf(document);
    ASSERT_TRUE(root.Exists());
    EXPECT_EQ(root.GetElementName(), "levels");
    // An empty path asks for the root node itself, whose first child is the first level.
    const XmlNode first = root.GetNode({}).FirstChild();
    EXPECT_EQ(first.Name(), "level");
    ASSERT_EQ(first.ChildCount(), 3);
    EXPECT_EQ(first.Child(0).Name(), "note");
    EXPECT_EQ(first.Child(1).Name(), "enemies");
    EXPECT_EQ(first.Child(2).Name(), "layout");
    const XMLData level(first);
    // Speeds are joined with "-" and rows with "*", the same separators the reading tests use.
    EXPECT_EQ(level.GetRawString(QStringLiteral("enemies"), "?"), "1-2-1-3");
    EXPECT_EQ(level.GetRawString(QStringLiteral("layout"), "?"), "TH*SS");
    // The note is percent-encoded, so no markup character reaches the document.
    const QByteArray note = level.GetRawString(QStringLiteral("note"), "?");
    EXPECT_FALSE(note.contains('<'));
    EXPECT_FALSE(note.contains(' '));
    EXPECT_EQ(QByteArray::fromPercentEncoding(note), "A <b>");
    // A level without planes has an empty enemies element; no attributes anywhere.
    const XmlNode second = first.NextSibling();
    EXPECT_EQ(second.Name(), "level");
    EXPECT_TRUE(XMLData(second).HasValue(QStringLiteral("enemies")));
    const QByteArray text = document.ToXmlText();
    // An empty element may be spelled in two ways that mean the same in XML, so either is
    // accepted.
    EXPECT_TRUE(text.contains("<enemies></enemies>") || text.contains("<enemies />")) << text.constData();
    // The path selects every attribute in the document, so an empty answer means that there is
    // none.
    EXPECT_TRUE(root.GetRawStrings(QStringLiteral("//@*")).isEmpty());
}

TEST(LevelSetFile, EnemiesReadingRule)
{
    // The text is split at each dash and every piece is read as the number it starts with. "3--4"
    // has an empty piece in the middle and gives 3, 0, 4. "7abc" gives 7, "8.9" loses its
    // fraction, "3e2" counts as 300, and "0x10" stops at the x and gives 0. A number too large for
    // 32 bits becomes the largest one, 2147483647. An empty text is the exception to the split: it
    // gives no speeds, not a single zero.
    const struct {
        const char* text;
        QList<std::int32_t> speeds;
    } cases[] = {
        {"1-2-1-3", {1, 2, 1, 3}},
        {"3--4", {3, 0, 4}},
        {"", {}},
        // The separator takes the sign: a negative speed cannot be stored.
        {"-3", {0, 3}},
        {"x-2-", {0, 2, 0}},
        {"7abc-8.9", {7, 8}},
        {"99999999999", {2147483647}},
        {"123456789-0000000012-007", {123456789, 12, 7}},
        {"1 -+2-3e2-0x10", {1, 2, 300, 0}},
    };
    for (const auto& c : cases) {
        const QByteArray xml = QByteArray("<level><enemies>") + c.text + "</enemies></level>";
        EXPECT_EQ(ReadOne(xml).Enemies, c.speeds) << c.text;
    }
    // An absent element reads like an empty one: no planes.
    EXPECT_TRUE(ReadOne("<level/>").Enemies.isEmpty());
}

TEST(LevelSetFile, LayoutAndNoteReadingRules)
{
    // Stars separate rows and do not end them, so n stars give n + 1 rows: "**" is three empty
    // rows and an empty text is one. Rows are neither cut nor filled up to sixteen cells, and
    // unknown characters or small letters are kept.
    const struct {
        const char* text;
        QStringList rows;
    } cases[] = {
        {"SSSSTTTT*HHHH", {"SSSSTTTT", "HHHH"}},
        {"", {""}},
        {"**", {"", "", ""}},
        {"txs*SSSSSSSSSSSSSSSSSSSS", {"txs", "SSSSSSSSSSSSSSSSSSSS"}},
        {"#@!?", {"#@!?"}},
    };
    for (const auto& c : cases) {
        const QByteArray xml = QByteArray("<level><layout>") + c.text + "</layout></level>";
        EXPECT_EQ(ReadOne(xml).Lines, c.rows) << c.text;
    }
    // Without a layout element the level still gets one empty row, as it does from an empty
    // element.
    EXPECT_EQ(ReadOne("<level/>").Lines, QStringList{QString()});

    // Only percent sequences are decoded: %20 becomes a space, while a plus sign stays a plus
    // sign.
    EXPECT_EQ(ReadOne("<level><note>Caf%C3%A9%20%26%20%3Cbar%3E+x</note></level>").Note, QStringLiteral("Café & <bar>+x"));
    // Bytes that are not UTF-8 are made valid text, never dropped whole.
    EXPECT_EQ(ReadOne("<level><note>caf%E9</note></level>").Note, QStringLiteral("café"));
    EXPECT_EQ(ReadOne("<level><enemies>1</enemies></level>").Note, QString());
    // Field order inside a level does not matter, the first of a name counts.
    const DravelLevel shuffled =
        ReadOne("<level><layout>HH</layout><note>N</note><enemies>2</enemies><enemies>5</enemies></level>");
    EXPECT_EQ(shuffled.Lines, QStringList{QStringLiteral("HH")});
    EXPECT_EQ(shuffled.Note, QStringLiteral("N"));
    EXPECT_EQ(shuffled.Enemies, QList<std::int32_t>{2});
}

// Every level of a set reads as the one-name getters read its fields, whatever came before it
// in the set: a level without a note after one with a long note, text that is not UTF-8 after
// text that is, repeated and misnamed fields, comments and CDATA. Read from a text and from a
// file (which is parsed in place).
TEST(LevelSetFile, EachLevelReadsAsTheGettersReadIt)
{
    // The second level has no note and follows one with a long note, so text left over from the
    // level before would show. The third repeats its note and layout, and its first note is not
    // UTF-8. The fifth is named with a capital letter and still counts, which is why seven levels
    // are expected.
    const QByteArray set =
        "<levels>"
        "<level><note>A%20long%20first%20note%20about%20snow%20and%20ice</note><enemies>1-2</enemies>"
        "<layout>TT*HH</layout></level>"
        "<level><enemies>3</enemies><layout>S</layout></level>"
        "<level><note>caf%E9</note><note>second</note><layout>A</layout><layout>B</layout></level>"
        "<level><note>x</note><!--c--><?layout pi?><Layout>upper</Layout><enemies>7abc-8</enemies></level>"
        "<Level><note><![CDATA[cdata%20note]]></note><layout><![CDATA[T*<H>]]></layout><enemies></enemies></Level>"
        "<level><note></note><layout/></level>"
        "<level/>"
        "</levels>";
    TempDir dir;
    FolderItemRef file = dir.Item().Child(QStringLiteral("tricky.dvx"));
    {
        // The bytes are written directly, because LevelSetFile::Write makes its own markup and
        // could not produce these odd forms.
        QFile out(file->NativePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(set), set.size());
    }
    QList<DravelLevel> fromFile;
    MessageRecorder messages;
    ASSERT_TRUE(LevelSetFile::Load(file, fromFile));
    const XMLData root = XMLExtension::LoadXMLStr(set, false);
    const LevelSetFile::Reading reading = LevelSetFile::ReadLevels(root);
    ASSERT_EQ(reading.Result, LevelSetFile::Outcome::Read);
    ASSERT_EQ(reading.Levels.size(), 7);
    ASSERT_EQ(fromFile.size(), 7);

    // Each child of this root is a level, so the child's position is also the level's index in
    // both lists. Another kind of child in the set would put the two out of step.
    qsizetype index = 0;
    for (const XmlNode& child : root.GetNode({}).Children()) {
        SCOPED_TRACE(index);
        const XMLData level(child);
        const QByteArray enemies = level.GetRawString(QStringLiteral("enemies"), {});
        const QString note = QString::fromUtf8(level.GetURLDecodedString(QStringLiteral("note"), {}, false));
        const QStringList rows = LevelRows::FromLayout(level.GetRawString(QStringLiteral("layout"), {}));
        // An empty text is handled apart from the split, in line with the rule that it means no
        // planes.
        const QList<std::int32_t> speeds = enemies.isEmpty() ? QList<std::int32_t>()
                                                             : UniversalExtension::SplitIntegerArrayZRQ(
                                                                   QString::fromUtf8(enemies), QStringLiteral("-"));
        // Three routes to the same level are held against the getters: the set read from text, the
        // set loaded from the file, and the level read by itself.
        for (const DravelLevel& read : {reading.Levels.at(index), fromFile.at(index), LevelSetFile::ReadLevel(level)}) {
            EXPECT_EQ(read.Note, note);
            // Qt's comparison treats a null string and an empty one as equal, so the difference
            // between them needs a check of its own.
            EXPECT_EQ(read.Note.isNull(), note.isNull());
            EXPECT_EQ(read.Lines, rows);
            EXPECT_EQ(read.Enemies, speeds);
        }
        ++index;
    }
    EXPECT_EQ(reading.Levels.at(1).Note, QString());
    EXPECT_EQ(reading.Levels.at(2).Note, QStringLiteral("café"));
    EXPECT_EQ(reading.Levels.at(4).Note, QStringLiteral("cdata note"));
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST(LevelSetFile, LevelsComeInDocumentOrderAndOtherChildrenAreSkipped)
{
    QList<DravelLevel> levels;
    MessageRecorder messages;
    ASSERT_TRUE(LevelSetFile::Load(Fixture("five-levels.dvx"), levels));
    ASSERT_EQ(levels.size(), 5);
    const QStringList names = {"One", "Two", "Three", "Four", "Five"};
    const qsizetype planes[] = {1, 2, 3, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(levels[i].Note, names[i]);
        EXPECT_EQ(levels[i].Enemies.size(), planes[i]);
        // Level i has its single house in column i: for i = 2 the row is two S, one H and thirteen
        // S. Each row thus names its place in the file, and a swapped order shows in the rows as
        // well as in the notes.
        EXPECT_EQ(levels[i].Lines, QStringList{QString(16, u'S').replace(i, 1, u'H')});
    }

    // The same list is used again with five levels in it; the size of two shows that they were
    // replaced.
    ASSERT_TRUE(LevelSetFile::Load(Fixture("mixed-children.dvx"), levels));
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(levels[0].Note, QStringLiteral("Shouting"));
    EXPECT_EQ(levels[0].Lines, QStringList{QStringLiteral("t-x|")});
    EXPECT_EQ(levels[1].Enemies, (QList<std::int32_t>{3, 0, 4}));
    EXPECT_TRUE(messages.Messages().isEmpty());
}

// Valid XML may put comments, processing instructions and a document type before the root
// element; the levels under the root are read all the same.
TEST(LevelSetFile, WhatComesBeforeTheRootElementDoesNotHideTheLevels)
{
    const struct {
        const char* file;
        QStringList notes;
        QStringList firstLines;
        QList<std::int32_t> firstEnemies;
    } cases[] = {
        {"comment-first.dvx", {"Hidden"}, {"HHHH"}, {}},
        {"instruction-first.dvx", {"Styled"}, {"TTTT", "xxxx"}, {2, 4}},
        {"doctype-first.dvx", {"Declared", "Second"}, {"HSHS"}, {}},
    };
    for (const auto& c : cases) {
        MessageRecorder messages;
        // Starting from another level makes sure that the notes compared below come from this
        // load.
        QList<DravelLevel> levels = kLoadedBefore;
        EXPECT_TRUE(LevelSetFile::Load(Fixture(c.file), levels)) << c.file;
        ASSERT_EQ(levels.size(), c.notes.size()) << c.file;
        for (qsizetype i = 0; i < levels.size(); ++i)
            EXPECT_EQ(levels[i].Note, c.notes[i]) << c.file;
        EXPECT_EQ(levels[0].Lines, c.firstLines) << c.file;
        EXPECT_EQ(levels[0].Enemies, c.firstEnemies) << c.file;
        EXPECT_TRUE(messages.Messages().isEmpty()) << c.file;
    }
}

TEST(LevelSetFile, FilesWithoutLevelsKeepTheLoadedSetAndSayWhyInOneMessage)
{
    const QString noLevels = QStringLiteral("No levels found in this file!");
    const QString noLevelsWhy = QStringLiteral("This file may not be in a Tolvane compatible format.");
    const QString stopped = QStringLiteral("The XML reader stopped at line ");
    const QString missingPath = QString::fromStdString(Fixture("missing.dvx")->Path().string());
    // Three kinds of failure have different headers: XML that parses but holds no level, a file
    // that cannot be opened, and text that is not whole XML. Only the start of the description is
    // compared, because the fixtures for binary and truncated input do not fix the exact position
    // or reason.
    const struct {
        const char* file;
        QString header;
        QString descriptionStart;
    } cases[] = {
        {"empty-root.dvx", noLevels, noLevelsWhy},
        {"no-level-children.dvx", noLevels, noLevelsWhy},
        {"missing.dvx", QStringLiteral("The levels file \"missing.dvx\" could not be found or read."),
         missingPath + QStringLiteral(": No such file or directory.")},
        {"empty.dvx", QStringLiteral("The file \"empty.dvx\" is not a readable level set."),
         stopped + QStringLiteral("1, column 1: No document element found.")},
        {"plain-text.dvx", QStringLiteral("The file \"plain-text.dvx\" is not a readable level set."),
         stopped + QStringLiteral("2, column 1: No document element found.")},
        {"binary.dvx", QStringLiteral("The file \"binary.dvx\" is not a readable level set."), stopped},
        {"truncated.dvx", QStringLiteral("The file \"truncated.dvx\" is not a readable level set."),
         stopped + QStringLiteral("3, column ")},
    };
    for (const auto& c : cases) {
        // A new recorder for each file keeps the count of messages to that file alone.
        MessageRecorder messages;
        QList<DravelLevel> levels = kLoadedBefore;
        EXPECT_FALSE(LevelSetFile::Load(Fixture(c.file), levels)) << c.file;
        EXPECT_EQ(levels, kLoadedBefore) << c.file;
        ASSERT_EQ(messages.Messages().size(), 1) << c.file;
        const MessageRecorder::Message& told = messages.Messages().first();
        EXPECT_EQ(told.Header.toStdString(), c.header.toStdString());
        EXPECT_TRUE(told.Description.startsWith(c.descriptionStart)) << c.file << ": " << told.Description.toStdString();
        // The player is told the reason in words, without an error code.
        EXPECT_FALSE(told.Description.contains(QStringLiteral("Error Code"))) << c.file;
        EXPECT_TRUE(told.Modal);
    }
    MessageRecorder messages;
    QList<DravelLevel> levels = kLoadedBefore;
    // Having no file at all is a failure like the others: one message, and the loaded level stays.
    EXPECT_FALSE(LevelSetFile::Load(std::nullopt, levels));
    EXPECT_EQ(levels, kLoadedBefore);
    EXPECT_EQ(messages.Messages().size(), 1);
}

TEST(LevelSetFile, OnlyRegularFilesAreRead)
{
    TempDir dir;
    const QByteArray oneLevel = "<levels><level><layout>HHHH</layout></level></levels>";
    // Were the pipe opened as a file, the program would wait for a writer; this one comes, so
    // that such a reader ends the test with the pipe's level read instead of hanging.
    FifoFeeder pipe(dir.Path() / "pipe.dvx", oneLevel);
    const BoundSocket socket(dir.Path() / "socket.dvx");
    // The name is what the header must quote, the last part of the path, and kind is the phrase
    // the description must use. Both null and zero are reported just as a device.
    const struct {
        std::filesystem::path path;
        QString name;
        const char* kind;
    } cases[] = {
        {pipe.Path(), QStringLiteral("pipe.dvx"), "a named pipe"},
        {"/dev/null", QStringLiteral("null"), "a device"},
        // A device without end: read like a file it would take all memory.
        {"/dev/zero", QStringLiteral("zero"), "a device"},
        {dir.MakeFolder("folder.dvx"), QStringLiteral("folder.dvx"), "a folder"},
        {dir.Path() / "socket.dvx", QStringLiteral("socket.dvx"), "a socket"},
    };
    for (const auto& c : cases) {
        MessageRecorder messages;
        QList<DravelLevel> levels = kLoadedBefore;
        EXPECT_FALSE(LevelSetFile::Load(FolderItem(c.path), levels)) << c.kind;
        EXPECT_EQ(levels, kLoadedBefore) << c.kind;
        ASSERT_EQ(messages.Messages().size(), 1) << c.kind;
        EXPECT_EQ(messages.Messages()[0].Header.toStdString(),
                  (QLatin1Char('"') + c.name + QStringLiteral("\" could not be opened as a level set.")).toStdString());
        EXPECT_EQ(messages.Messages()[0].Description.toStdString(),
                  QStringLiteral("It is %1, not a regular file. Only regular files are read as level sets.")
                      .arg(QLatin1String(c.kind))
                      .toStdString());
    }
    // A link to a level set is read as the level set.
    const std::filesystem::path link = dir.Path() / "link.dvx";
    // The target is written before the link is made, and create_symlink takes the target first.
    // The load is judged by what the link leads to, not by the link itself.
    std::filesystem::create_symlink(dir.WriteFile("real.dvx", oneLevel), link);
    MessageRecorder messages;
    QList<DravelLevel> levels;
    EXPECT_TRUE(LevelSetFile::Load(FolderItem(link), levels));
    EXPECT_EQ(levels.size(), 1);
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST(LevelSetFile, LevelsBeyondTheBoundsAreRefused)
{
    TempDir dir;
    const QString fit = QStringLiteral("SSSSSSSSSSSSSSSS");
    QStringList tallest;
    for (qsizetype i = 0; i < LevelSetFile::kMaxRows; ++i)
        tallest.append(fit);
    // This form makes kMaxPlanes entries, each with speed 1. The largest level is thus at both
    // bounds at once, and the two copies below go over one bound each, by a single row or plane.
    QList<std::int32_t> planes(LevelSetFile::kMaxPlanes, 1);
    const DravelLevel largest = Level(planes, tallest, QStringLiteral("Largest"));
    DravelLevel tooTall = largest;
    tooTall.Lines.append(fit);
    DravelLevel tooBusy = largest;
    tooBusy.Enemies.append(1);

    FolderItemRef fits = dir.Item().Child(QStringLiteral("fits.dvx"));
    ASSERT_TRUE(LevelSetFile::Write({largest}, fits));
    QList<DravelLevel> levels;
    {
        MessageRecorder messages;
        ASSERT_TRUE(LevelSetFile::Load(fits, levels));
        EXPECT_TRUE(messages.Messages().isEmpty());
        // A level exactly at the bounds is accepted, so only counts above them are refused.
        EXPECT_EQ(levels.value(0).Lines.size(), LevelSetFile::kMaxRows);
    }
    for (const DravelLevel& oversized : {tooTall, tooBusy}) {
        FolderItemRef file = dir.Item().Child(QStringLiteral("huge town.dvx"));
        // Writing does not apply the bounds; they are checked on loading. The level that fits
        // comes first, so the message has to say "Level 2", counted from one, and a loader that
        // kept the levels read before the oversized one would fail the comparison with
        // kLoadedBefore.
        ASSERT_TRUE(LevelSetFile::Write({largest, oversized}, file));
        MessageRecorder messages;
        levels = kLoadedBefore;
        EXPECT_FALSE(LevelSetFile::Load(file, levels));
        EXPECT_EQ(levels, kLoadedBefore);
        ASSERT_EQ(messages.Messages().size(), 1);
        EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("The levels file \"huge town.dvx\" could not be loaded."));
        EXPECT_TRUE(messages.Messages()[0].Description.startsWith(QStringLiteral("Level 2 is too large to play")));
        EXPECT_TRUE(messages.Messages()[0].Description.contains(QStringLiteral("10,000 rows and 1,000 planes")));
        EXPECT_TRUE(messages.Messages()[0].Description.endsWith(QStringLiteral(" The levels loaded before are kept.")));
    }
    // Where nothing was loaded before, the message does not say that something is kept.
    FolderItemRef file = dir.Item().Child(QStringLiteral("huge town.dvx"));
    MessageRecorder messages;
    levels.clear();
    EXPECT_FALSE(LevelSetFile::Load(file, levels));
    EXPECT_TRUE(levels.isEmpty());
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_FALSE(messages.Messages()[0].Description.contains(QStringLiteral("kept")));
    // The ending depends on the list passed in: empty before the load, it is said to have received
    // nothing.
    EXPECT_TRUE(messages.Messages()[0].Description.endsWith(QStringLiteral(" planes. No levels were loaded.")));
}

TEST(LevelSetFile, AHugeNoteIsReadWhole)
{
    TempDir dir;
    // Each "<" takes three bytes once percent-encoded, so the note fills more than 900,000 bytes
    // of the file. The different ending shows a note cut short, and its check mark needs several
    // bytes in UTF-8.
    const QString note = QString(300'000, u'<') + QStringLiteral("ende ✓");
    FolderItemRef file = dir.Item().Child(QStringLiteral("long.dvx"));
    ASSERT_TRUE(LevelSetFile::Write({Level({1}, {QStringLiteral("H")}, note)}, file));
    QList<DravelLevel> levels;
    MessageRecorder messages;
    ASSERT_TRUE(LevelSetFile::Load(file, levels));
    EXPECT_EQ(levels.value(0).Note, note);
}

// A file that cannot be opened gives an empty array. The callers compare with the bytes of a
// written set, so a vanished file fails there too.
QByteArray BytesOf(const FolderItem& file)
{
    QFile in(file.NativePath());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Hidden files are listed as well, so a temporary file left by a save cannot go unnoticed. The
// order by name lets callers rely on positions in the list.
QStringList FilesBeside(const FolderItem& file)
{
    return QDir(file.Parent()->NativePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(LevelSetFile, SavingOnAFullDiskKeepsTheOldSetAndTellsWhy)
{
    FullDisk disk;
    // The set gets a folder of its own, because the listing below expects it to be the only file
    // there.
    std::filesystem::create_directories(disk.Path() / "sets");
    FolderItemRef file = FolderItem(disk.Path() / "sets" / "town.dvx");
    ASSERT_TRUE(LevelSetFile::Write(kLoadedBefore, file));
    const QByteArray before = BytesOf(*file);

    // The disk is filled only after the old set has been written and its bytes read, since both
    // are needed for the comparison.
    disk.Fill();
    MessageRecorder messages;
    QList<DravelLevel> edited = kLoadedBefore;
    // The added level has 200 rows of sixteen cells, so its layout alone takes 3,399 bytes with
    // the separators and the new set cannot fit in the room of the old one.
    edited.append(Level({1, 2}, QStringList(200, QStringLiteral("SSSSHHHHSSSSHHHH")), QStringLiteral("New")));
    EXPECT_FALSE(LevelSetFile::Write(edited, file));
    EXPECT_EQ(BytesOf(*file), before);
    // The failed save must also remove whatever it had begun to write.
    EXPECT_EQ(FilesBeside(*file), QStringList{"town.dvx"});
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("\"town.dvx\" could not be saved: the disk is full."));
    EXPECT_TRUE(messages.Messages()[0].Description.contains(QStringLiteral("No space left on disk (Code -34).")))
        << messages.Messages()[0].Description.toStdString();

    disk.MakeRoom();
    // The same path can be saved to once there is room, so the failure left nothing behind that
    // blocks it.
    ASSERT_TRUE(LevelSetFile::Write(edited, file));
    QList<DravelLevel> read;
    ASSERT_TRUE(LevelSetFile::Load(file, read));
    EXPECT_EQ(read.size(), 2);
}

TEST(LevelSetFile, AWriterKilledMidSaveLeavesTheOldSet)
{
    TempDir dir;
    FolderItemRef file = dir.Item().Child(QStringLiteral("town.dvx"));
    ASSERT_TRUE(LevelSetFile::Write(kLoadedBefore, file));
    const QByteArray before = BytesOf(*file);

    // The save runs in a second process, since killing it must not end the test itself.
    QProcess writer;
    writer.start(QStringLiteral(TOLVANE_BINARY_DIR "/bin/killed_writer"), {"levels", file->NativePath()});
    // The kill has to wait for the writer's line, which tells that it is in the middle of the
    // save. Killed earlier, it might not have begun, and the old set would be intact for no reason
    // worth testing.
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.errorString().toStdString();
    EXPECT_EQ(writer.readAllStandardOutput(), "half written\n");
    // A killed process gets no chance to clean up, which is why a second file is expected in the
    // folder below, unlike after a save that fails by itself.
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(30000));

    EXPECT_EQ(BytesOf(*file), before);
    const QStringList beside = FilesBeside(*file);
    ASSERT_EQ(beside.size(), 2) << beside.join(',').toStdString();
    // The listing is case-sensitive, so the capital Z sorts before the t of "town.dvx" and the
    // temporary file is entry 0.
    EXPECT_TRUE(beside[0].startsWith("ZRQTemp-"));  // the half-written set, under a name no one opens
    MessageRecorder messages;
    QList<DravelLevel> read;
    ASSERT_TRUE(LevelSetFile::Load(file, read));
    EXPECT_EQ(read, kLoadedBefore);
}

TEST(LevelSetFile, Messages)
{
    // Header and description come as one text here, with an empty line between them.
    EXPECT_EQ(LevelSetFile::NoLevelsMessage(),
              QStringLiteral("No levels found in this file!\n\nThis file may not be in a Tolvane compatible format."));
    EXPECT_EQ(LevelSetFile::LoadedMessage(QStringLiteral("levels.dvx"), 12),
              QStringLiteral("The levels file \"levels.dvx\" has been successfully loaded.\n\nLevel Count: 12"));
}

}  // namespace
