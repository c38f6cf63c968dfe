/*
 * Checks PropertyListFile in memory and on disk. Values go through Serialize and Parse and must
 * come back equal; cut or too deeply nested documents must still give their whole values along
 * with a problem; files are written and read in temporary folders. NestedArrays and ArrayDepth
 * build and measure nesting with loops, so that the tests' own code does not use up the stack. The
 * limits come from the class's constants, while the messages are spelled out here.
 */
#include "platform/PropertyListFile.h"
#include "platform/PropertyListValue.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

namespace {

using V = PropertyListValue;

QString PathIn(const TempDir& dir, const char* name)
{
    return QString::fromStdString((dir.Path() / name).string());
}

TEST(PropertyListFile, EveryKindRoundTrips)
{
    PropertyListValue inner = V::EmptyDictionary();
    inner.Set("n", V::FromInteger(-4));
    PropertyListValue array = V::EmptyArray();
    array.Append(V::FromString("a"));
    array.Append(inner);
    array.Append(V::EmptyArray());
    // The awkward cases: line ends that an XML reader would normalise, control characters that XML
    // 1.0 cannot hold, both ends of the 64-bit range, and reals that are not finite. The data's
    // length of 5 is given because its first byte is zero and would otherwise end it.
    const V values[] = {
        V::FromString("plain"),
        V::FromString(""),
        V::FromString("  spaces kept  "),
        V::FromString("lines\nand\r\nreturns\rand\ttabs"),
        V::FromString("<markup> & \"quotes\" 'apostrophes'"),
        V::FromString(QString::fromUtf8("Ünïcödé ✓ 😀")),
        V::FromString(QString::fromUtf16(u"control \x01\x1f chars")),
        V::FromBoolean(true),
        V::FromBoolean(false),
        V::FromInteger(0),
        V::FromInteger(std::numeric_limits<std::int64_t>::min()),
        V::FromInteger(std::numeric_limits<std::int64_t>::max()),
        V::FromReal(0.1),
        V::FromReal(-1e300),
        V::FromReal(60.0),
        V::FromReal(std::numeric_limits<double>::infinity()),
        V::FromReal(std::numeric_limits<double>::quiet_NaN()),
        V::FromDate(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC)),
        V::FromData(QByteArray("\x00\x01\x02\xfe\xff", 5)),
        V::FromData(QByteArray()),
        array,
        inner,
        V::EmptyDictionary(),
    };
    for (const V& value : values) {
        const QByteArray xml = PropertyListFile::Serialize(value);
        const PropertyListFile::ParseResult parsed = PropertyListFile::Parse(xml);
        EXPECT_TRUE(parsed.complete) << xml.toStdString() << parsed.problem.toStdString();
        // The list holds a NaN, which as a plain double is unequal to itself, so this passes only
        // if the comparison of values takes two NaNs as equal.
        EXPECT_EQ(parsed.value, value) << xml.toStdString();
        // Checked apart from equality, so that a change of kind shows even if the comparison were
        // to overlook it.
        EXPECT_EQ(parsed.value.Type(), value.Type());
    }
}

TEST(PropertyListFile, IntegersAndRealsStayApart)
{
    // The same number in both kinds: if 60.0 were written as an integer, its value would survive
    // but its kind would be lost.
    PropertyListValue d = V::EmptyDictionary();
    d.Set("i", V::FromInteger(60));
    d.Set("r", V::FromReal(60.0));
    const PropertyListValue back = PropertyListFile::Parse(PropertyListFile::Serialize(d)).value;
    EXPECT_FALSE(back.ValueFor("i").IsFloat());
    EXPECT_TRUE(back.ValueFor("r").IsFloat());
    EXPECT_EQ(back.Key(0), "i");
    EXPECT_EQ(back.Key(1), "r");
}

TEST(PropertyListFile, DamagedDocumentsGiveOnlyWholeValues)
{
    // Ends inside the open array "b" with two whole elements, so the cases that start from it
    // differ only in how a third one is cut.
    const QByteArray head = "<plist version=\"1.0\"><dict><key>a</key><string>one</string>"
                            "<key>b</key><array><integer>1</integer><integer>2</integer>";
    struct Case {
        const char* name;
        QByteArray document;
        QStringList keys;
        int arrayCount;  // of "b", -1 when absent
    };
    // A value counts once its own closing tag is whole, even if the containers around it never
    // close. "<integer>3" leaves two elements in "b", with "</integer>" added there are three, and
    // a key without a value is dropped.
    const Case cases[] = {
        {"cut inside an array element", head + "<integer>3", {"a", "b"}, 2},
        {"cut after an array element", head + "<integer>3</integer>", {"a", "b"}, 3},
        {"cut inside a closing tag", head + "<integer>3</inte", {"a", "b"}, 2},
        {"cut after the first value", "<plist><dict><key>a</key><string>one</string>", {"a"}, -1},
        {"cut inside the first value", "<plist><dict><key>a</key><string>on", {}, -1},
        {"cut after a key", "<plist><dict><key>a</key><string>one</string><key>b</key>", {"a"}, -1},
        {"empty element at the end", "<plist><dict><key>a</key><string/>", {"a"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PropertyListFile::ParseResult parsed = PropertyListFile::Parse(c.document);
        EXPECT_FALSE(parsed.complete);
        EXPECT_FALSE(parsed.problem.isEmpty());
        // Stops the test here if it fails, as the keys below can only be read from a dictionary.
        ASSERT_TRUE(parsed.value.IsDictionary());
        QStringList keys;
        for (int i = 0; i < parsed.value.Count(); ++i)
            keys.append(parsed.value.Key(i));
        EXPECT_EQ(keys, c.keys);
        // For -1 the list of keys has already shown that "b" is absent.
        if (c.arrayCount >= 0) {
            EXPECT_EQ(parsed.value.ValueFor("b").Count(), c.arrayCount);
        }
    }
    // Without a plist root nothing can be kept, so the result is nil and not an empty dictionary.
    for (const QByteArray& junk : {QByteArray("not xml"), QByteArray("<html/>"), QByteArray("bplist00\x01\x02")})
        EXPECT_TRUE(PropertyListFile::Parse(junk).value.IsNil()) << junk.toStdString();
}

// Wraps from the inside out: a depth of 2 gives [["bottom"]], and 0 gives the bare string. The
// string is not counted as a level.
PropertyListValue NestedArrays(int depth)
{
    PropertyListValue value = V::FromString("bottom");
    for (int i = 0; i < depth; ++i) {
        PropertyListValue outer = V::EmptyArray();
        // Moved, so that a level does not copy everything nested below it.
        outer.Append(std::move(value));
        value = std::move(outer);
    }
    return value;
}

// Follows the first item of each array and counts the arrays passed, so [["bottom"]] gives 2. An
// empty array is counted too, and V() then ends the loop.
int ArrayDepth(PropertyListValue value)
{
    int depth = 0;
    while (value.IsArray()) {
        ++depth;
        value = value.Count() > 0 ? value.Item(0) : V();
    }
    return depth;
}

TEST(PropertyListFile, NestingDeeperThanTheLimitIsDamageNotACrash)
{
    // Far deeper than a reader that goes down one call per level survives.
    const int levels = 100'000;
    // The deep value stands between two plain ones, to show that the damage stays with it and that
    // reading goes on behind it.
    QByteArray deep = "<plist version=\"1.0\"><dict><key>before</key><string>kept</string><key>deep</key>";
    for (int i = 0; i < levels; ++i)
        deep += "<array>";
    deep += "<string>bottom</string>";
    for (int i = 0; i < levels; ++i)
        deep += "</array>";
    deep += "<key>after</key><integer>7</integer></dict></plist>";

    const PropertyListFile::ParseResult parsed = PropertyListFile::Parse(deep);
    EXPECT_FALSE(parsed.complete);
    EXPECT_TRUE(parsed.problem.contains("nested deeper")) << parsed.problem.toStdString();
    EXPECT_EQ(parsed.value.ValueFor("before").StringValue(), "kept");
    EXPECT_EQ(parsed.value.ValueFor("after"), V::FromInteger(7));
    // The outer levels are kept, down to the deepest one read (the dictionary is the first).
    EXPECT_EQ(ArrayDepth(parsed.value.ValueFor("deep")), PropertyListFile::kMaxDepth - 1);

    // Whatever the program writes within the limit reads back whole.
    const PropertyListValue deepest = NestedArrays(PropertyListFile::kMaxDepth);
    const PropertyListFile::ParseResult back = PropertyListFile::Parse(PropertyListFile::Serialize(deepest));
    EXPECT_TRUE(back.complete) << back.problem.toStdString();
    EXPECT_EQ(back.value, deepest);
    // One array more than the limit is damage, while exactly the limit was read whole above; the
    // string at the bottom therefore takes no level of its own.
    const QByteArray tooDeep = PropertyListFile::Serialize(NestedArrays(PropertyListFile::kMaxDepth + 1));
    EXPECT_FALSE(PropertyListFile::Parse(tooDeep).complete);
}

TEST(PropertyListFile, AFileGrowsWithTheDepthOfItsValuesNotWithItsSquare)
{
    // Both documents have the same header and innermost string, so these cancel out in the
    // difference and leave the cost of kMaxDepth - 1 levels.
    const QByteArray shallow = PropertyListFile::Serialize(NestedArrays(1));
    const QByteArray deep = PropertyListFile::Serialize(NestedArrays(PropertyListFile::kMaxDepth));
    // "<array>" and "</array>" with their line ends, and nothing that grows with the depth.
    const qsizetype perLevel = (deep.size() - shallow.size()) / (PropertyListFile::kMaxDepth - 1);
    // The two tags take 7 and 8 characters and their line ends 2, which makes 17. Indenting by
    // depth would add more for every further level and soon pass 20.
    EXPECT_LE(perLevel, 20) << deep.toStdString();
}

TEST(PropertyListFile, WritesAtomicallyAndKeepsTheOldFileOnFailure)
{
    TempDir dir;
    // The folder "sub" does not exist yet, so the first write has to make it.
    const QString path = PathIn(dir, "sub/prefs.plist");
    PropertyListValue d = V::EmptyDictionary();
    d.Set("k", V::FromString("first"));
    ASSERT_TRUE(PropertyListFile::WriteAtomically(path, d));
    d.Set("k", V::FromString("second"));
    ASSERT_TRUE(PropertyListFile::WriteAtomically(path, d));
    // Hidden files are listed too, so a temporary file left over from either write would show up.
    EXPECT_EQ(QDir(PathIn(dir, "sub")).entryList(QDir::Files | QDir::Hidden), QStringList{"prefs.plist"});
    const auto read = PropertyListFile::Read(path);
    ASSERT_EQ(read.status, PropertyListFile::ReadResult::Status::Read);
    EXPECT_EQ(read.parsed.value.ValueFor("k").StringValue(), "second");

    // A target that cannot be replaced (a folder stands there) fails and says why.
    dir.MakeFolder("taken.plist/inside");
    QString error;
    EXPECT_FALSE(PropertyListFile::WriteAtomically(PathIn(dir, "taken.plist"), d, &error));
    EXPECT_FALSE(error.isEmpty());
    // A regular file stands where the target's folder would have to be, so the folder cannot be
    // made.
    dir.WriteFile("blocker", "x");
    EXPECT_FALSE(PropertyListFile::WriteAtomically(PathIn(dir, "blocker/prefs.plist"), d, &error));

    EXPECT_EQ(PropertyListFile::Read(PathIn(dir, "missing.plist")).status, PropertyListFile::ReadResult::Status::Missing);
}

TEST(PropertyListFile, OnlyARegularFileOfAPreferenceFilesSizeIsRead)
{
    TempDir dir;
    const QByteArray document = "<plist><dict><key>k</key><string>v</string></dict></plist>";
    const std::filesystem::path plain = dir.WriteFile("plain.plist", document);
    std::filesystem::create_symlink(plain, dir.Path() / "link.plist");
    // Opening a pipe for reading normally blocks until a writer comes, so the file's kind has to
    // be found out without such a wait.
    const PipeWithoutWriter pipe(dir.Path() / "pipe.plist");
    const std::filesystem::path huge = dir.WriteFile("huge.plist", document);
    // Growing a file fills it with zero bytes: the document stays whole at the front and only the
    // size differs. One byte over the limit is refused, while "largest.plist" with exactly the
    // limit is read.
    std::filesystem::resize_file(huge, std::uintmax_t(PropertyListFile::kLargestFile) + 1);
    const std::filesystem::path largest = dir.WriteFile("largest.plist", document);
    std::filesystem::resize_file(largest, std::uintmax_t(PropertyListFile::kLargestFile));
    using Status = PropertyListFile::ReadResult::Status;
    const struct {
        const char* name;
        Status status;
        const char* problem;
    } cases[] = {
        {"plain.plist", Status::Read, ""},
        {"link.plist", Status::Read, ""},
        {"largest.plist", Status::Read, ""},
        {"pipe.plist", Status::Unreadable, "it is a named pipe, not a regular file"},
        {"huge.plist", Status::Unreadable, "it is larger than 16777216 bytes"},
        {"none.plist", Status::Missing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PropertyListFile::ReadResult read = PropertyListFile::Read(PathIn(dir, c.name));
        EXPECT_EQ(read.status, c.status);
        // Compared in full, so the expected text for "huge.plist" has to change together with
        // kLargestFile.
        EXPECT_EQ(read.problem.toStdString(), c.problem);
        if (c.status == Status::Read) {
            EXPECT_EQ(read.parsed.value.ValueFor("k").StringValue(), "v");
        }
    }
    // Asked at the end, after the loop has tried to read the pipe.
    EXPECT_FALSE(pipe.ReaderWaited());
}

}  // namespace
