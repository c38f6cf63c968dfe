/*
 * Pins down the exact results of a set of general helpers: integer lists and number texts,
 * decoding of bytes and URLs, menu items, gradients, class matching and a stored form for window
 * dimensions. The text tests push a table of cases through one helper and add the input or a case
 * name to the failure message, so a broken row can be told from its neighbours. The tests share no
 * state, as each builds its own menus, images and records. The Q_OBJECT class defined here is why
 * the moc output is included at the end.
 */
#include "common/UniversalExtension.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/RuntimeException.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace UniversalExtension;

TEST(UniversalExtension, IntegerLists)
{
    // The join escapes nothing: -9 brings its own minus after the separator, so two dashes meet.
    EXPECT_EQ(JoinIntegerArrayZRQ({3, 0, -9}, "-"), "3-0--9");
    EXPECT_EQ(JoinIntegerArrayZRQ({}, "-"), "");
    EXPECT_EQ(JoinIntegerArrayZRQ({12}, ", "), "12");
    struct Case {
        const char* text;
        const char* separator;
        QList<std::int32_t> expected;
    };
    // Empty text gives an empty list, but an empty or unreadable field inside a text counts as 0,
    // so "1,,x,4" keeps four entries. A field is read up to its first unfit character, a fraction
    // is cut towards zero (-2.9 gives -2), and a number beyond 32 bits stops at the nearest limit.
    // The separator may be longer than one character.
    const Case cases[] = {
        {"", ",", {}},
        {"7", ",", {7}},
        {"3-0-9", "-", {3, 0, 9}},
        {"1,,x,4", ",", {1, 0, 0, 4}},
        {" 12abc,-5,2.9,-2.9", ",", {12, -5, 2, -2}},
        {"99999999999,-99999999999", ",", {2147483647, -2147483647 - 1}},
        {"10, 20", ", ", {10, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitIntegerArrayZRQ(c.text, c.separator), c.expected) << c.text;
}

TEST(UniversalExtension, TextHelpers)
{
    EXPECT_EQ(ToEnglishZRQ(true), "Yes");
    EXPECT_EQ(ToEnglishZRQ(false), "No");
    // Padding brings the text up to two digits and never shortens it: "A" becomes "0A", while
    // "123" stays whole.
    const std::pair<const char*, const char*> pads[] = {{"", "00"}, {"A", "0A"}, {"FF", "FF"}, {"123", "123"}};
    for (const auto& [in, out] : pads)
        EXPECT_EQ(HexPadZRQ(in), out) << in;
}

TEST(UniversalExtension, NumberTexts)
{
    struct Case {
        double value;
        bool grouped;
        const char* expected;
    };
    // A double keeps at most four decimals, without trailing zeros or a bare point. Rounding comes
    // before the sign and the grouping: -0.00001 gives "0" without a minus, and 999.99999 gives
    // "1,000". The value 1234567.0 stays ungrouped even when grouping is asked for.
    const Case doubles[] = {
        {1234.5, true, "1,234.5"},   {1234.5, false, "1234.5"},  {2.00001, true, "2"},
        {1234567.0, true, "1234567"}, {1234567.0, false, "1234567"}, {-12.25, false, "-12.25"},
        {-1234567.125, true, "-1,234,567.125"}, {0.12345, false, "0.1235"}, {0.0, true, "0"},
        {-0.00001, false, "0"},      {999.99999, true, "1,000"},  {-3.0, true, "-3"},
    };
    for (const Case& c : doubles)
        EXPECT_EQ(ToStringZRQ(c.value, c.grouped), c.expected) << c.value << " " << c.grouped;
    // The integer overload does group whole numbers, unlike the double one for the same value
    // above.
    EXPECT_EQ(ToStringZRQ(std::int32_t{1234567}, true), "1,234,567");
    EXPECT_EQ(ToStringZRQ(std::int32_t{1234567}, false), "1234567");
    EXPECT_EQ(ToStringZRQ(std::int32_t{-1000}, true), "-1,000");
    EXPECT_EQ(ToStringZRQ(std::int32_t{999}, true), "999");
    // The smallest value is written as a subtraction because 2147483648 does not fit an int. It
    // has no positive counterpart in 32 bits either, so the grouping must not depend on negating
    // it.
    EXPECT_EQ(ToStringZRQ(std::int32_t{-2147483647 - 1}, true), "-2,147,483,648");
}

TEST(UniversalExtension, TextRepair)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
        QString expected;
    };
    // With TextEncoding::None the decoder has to judge by the bytes: a mark, zero bytes in UTF-16
    // positions, valid UTF-8, or else Latin-1. Arrays holding a zero byte are given a length, as a
    // plain literal would end there. The literal for the UTF-8 letters is split before "e", which
    // would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"declared UTF-8 keeps its NUL", QByteArray("a\0b", 3), TextEncoding::UTF8, QString::fromUtf16(u"a\0b", 3)},
        {"valid UTF-8 loses its NUL", QByteArray("a\0b", 3), TextEncoding::None, "ab"},
        {"UTF-8 letters", "Gr\xc3\xbc\xc3\x9f" "e", TextEncoding::None, QString::fromUtf8("Grüße")},
        // Even-length Latin-1 text is not taken for UTF-16.
        {"Latin-1 of even length", "caf\xe9", TextEncoding::None, QString::fromUtf8("café")},
        {"Latin-1 of odd length", "na\xefve", TextEncoding::None, QString::fromUtf8("naïve")},
        {"UTF-16LE with a mark", QByteArray("\xff\xfe\xe9\x00t\x00\xe9\x00", 8), TextEncoding::None, QString::fromUtf8("été")},
        {"UTF-16BE with a mark", QByteArray("\xfe\xff\x00\xe9\x00t\x00\xe9", 8), TextEncoding::None, QString::fromUtf8("été")},
        {"UTF-16LE by its zero bytes", QByteArray("\xe9\x00t\x00\xe9\x00", 6), TextEncoding::None, QString::fromUtf8("été")},
        {"declared UTF-16BE", QByteArray("\x00h\x00i", 4), TextEncoding::UTF16BE, "hi"},
        {"declared system encoding", "\xe9", TextEncoding::SystemDefault, QString::fromUtf8("é")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnsureUTF8EncodingZRQ(c.bytes, c.encoding), c.expected) << c.name;

    EXPECT_EQ(DecodingFromURLZRQ("a%20b%2Fc"), "a b/c");
    EXPECT_EQ(DecodingFromURLZRQ("caf%C3%A9"), QString::fromUtf8("café"));
    // The unescaped bytes get the same repair as other text: a lone E9 is not valid UTF-8 and is
    // read as Latin-1, so both spellings give the same word.
    EXPECT_EQ(DecodingFromURLZRQ("caf%E9"), QString::fromUtf8("café"));
    // An escaped NUL is dropped, and a plus sign stays a plus sign instead of turning into a
    // space.
    EXPECT_EQ(DecodingFromURLZRQ("x%00y+z"), "xy+z");
}

TEST(UniversalExtension, MenuItems)
{
    MenuItem menu;
    AddSeparatorZRQ(menu);
    // The three bare booleans are, in order, enabled, checked and auto-enable, as the checks on
    // this item show.
    AppendZRQ(menu, "Plain", 42, false, nullptr, true, "itemPlain", true);
    const PicturePtr icon = Picture::Create(16, 16);
    AppendZRQ(menu, "With icon", {}, true, icon, false, "itemIcon", false);
    ASSERT_EQ(menu.Count(), 3);
    MenuItem* separator = menu.Item(0);
    EXPECT_TRUE(separator->IsDivider());
    EXPECT_FALSE(separator->AutoEnable);
    EXPECT_FALSE(separator->Enabled());
    MenuItem* plain = menu.Item(1);
    EXPECT_EQ(plain->Text(), "Plain");
    EXPECT_EQ(plain->Tag, QVariant(42));
    EXPECT_FALSE(plain->Enabled());
    EXPECT_TRUE(plain->Checked());
    EXPECT_EQ(plain->Name, "itemPlain");
    EXPECT_TRUE(plain->AutoEnable);
    EXPECT_TRUE(plain->Action()->icon().isNull());
    EXPECT_FALSE(menu.Item(2)->Action()->icon().isNull());

    // The enabling pass leaves separators disabled and re-enables auto-enabling items.
    MenuBar bar;
    auto title = std::make_unique<MenuItem>();
    title->Name = "menuTest";
    // The raw pointer is taken before the move, because the menu bar owns the item afterwards and
    // title is then null.
    MenuItem* titleItem = title.get();
    bar.Append(std::move(title));
    AddSeparatorZRQ(*titleItem);
    // Added disabled, so that finding it enabled below proves the pass did it.
    AppendZRQ(*titleItem, "Auto", {}, false, nullptr, false, "itemAuto", true);
    bar.RunEnablingPass();
    EXPECT_FALSE(titleItem->Item(0)->Enabled());
    EXPECT_TRUE(titleItem->Item(1)->Enabled());
}

TEST(UniversalExtension, GradientLinesBlendInHsv)
{
    const QColor from(200, 30, 40);
    const QColor to(20, 60, 220);
    QImage image(10, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter g(&image);
        PaintGradientZRQ(g, 0, 31, 0, from, to, -1, -1);
    }
    EXPECT_EQ(image.pixelColor(0, 0), from);
    EXPECT_EQ(image.pixelColor(9, 0), from);
    EXPECT_EQ(image.pixelColor(5, 31), to);
    // A middle line carries the hue, saturation and value blend, not the RGB one.
    const QColor middle = image.pixelColor(5, 16);
    EXPECT_EQ(middle.rgb(), GradientLineColor(16, 31, from, to).rgb());
    const double w = 16.0 / 31.0;
    EXPECT_NEAR(middle.hsvHueF(), w * to.hsvHueF() + (1 - w) * from.hsvHueF(), 0.01);
    EXPECT_NEAR(middle.valueF(), w * to.valueF() + (1 - w) * from.valueF(), 0.01);

    // Lines from firstLine on keep their weights; nothing before firstLine is painted.
    QImage part(4, 8, QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter g(&part);
        PaintGradientZRQ(g, 3, 7, 0, Qt::black, Qt::red, 0, 1);
        PaintGradientZRQ(g, 5, 2, 0, Qt::green, Qt::green, -1, -1);
    }
    EXPECT_EQ(part.pixelColor(0, 2), QColor(Qt::white));
    EXPECT_EQ(part.pixelColor(0, 3).rgb(), GradientLineColor(3, 7, Qt::black, Qt::red).rgb());
    EXPECT_EQ(part.pixelColor(1, 7), QColor(Qt::red));
    EXPECT_EQ(part.pixelColor(2, 7), QColor(Qt::white));
    // With a last line of 0 the weight would be 0/0, so the start colour has to be returned
    // without dividing.
    EXPECT_EQ(GradientLineColor(0, 0, Qt::blue, Qt::red), QColor(Qt::blue));
}

// Q_OBJECT gives the class a meta-object of its own; without it the class name seen at run time
// would be QPushButton.
class DerivedButton : public QPushButton {
    Q_OBJECT
};

TEST(UniversalExtension, ControlClassMatching)
{
    DerivedButton button;
    EXPECT_TRUE(ControlClassMatchesZRQ(&button, "DerivedButton"));
    EXPECT_TRUE(ControlClassMatchesZRQ(&button, "QPushButton"));
    EXPECT_TRUE(ControlClassMatchesZRQ(&button, "QWidget"));
    EXPECT_FALSE(ControlClassMatchesZRQ(&button, "QLabel"));
    // The match climbs the base classes, but compares names with regard to case.
    EXPECT_FALSE(ControlClassMatchesZRQ(&button, "qpushbutton"));
    EXPECT_THROW(ControlClassMatchesZRQ(nullptr, "QWidget"), NilObjectException);
}

TEST(UniversalExtension, WindowDimensionsStoredForm)
{
    WindowDimensionsZRQ d;
    d.Top = 1;
    d.TopGiven = true;
    d.Left = -2;
    // Four different bytes make the byte order visible in the stored form.
    d.Width = 0x01020304;
    d.WidthGiven = true;
    d.Height = 600;
    const QByteArray little = d.StringValue(true);
    const QByteArray big = d.StringValue(false);
    // The form is four groups of five bytes, a 32-bit number and then its flag, for top, left,
    // width and height. Width therefore starts at byte 10, and the flags stand at 4, 9, 14 and 19,
    // where byte order does not touch them.
    ASSERT_EQ(little.size(), 20);
    EXPECT_EQ(little.left(4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(big.left(4), QByteArray("\x00\x00\x00\x01", 4));
    EXPECT_EQ(little.mid(10, 4), QByteArray("\x04\x03\x02\x01", 4));
    for (int flag : {4, 9, 14, 19})
        EXPECT_EQ(little[flag], big[flag]) << flag;
    EXPECT_EQ(little[4], 1);
    EXPECT_EQ(little[9], 0);

    WindowDimensionsZRQ read;
    ASSERT_TRUE(read.SetStringValue(false, big));
    // Left was set without its flag, so this also shows that a number survives when it is not
    // marked as given.
    EXPECT_EQ(read, d);
    QByteArray odd = little;
    odd[19] = 7;  // any byte other than 0 reads as True
    ASSERT_TRUE(read.SetStringValue(true, odd));
    EXPECT_TRUE(read.HeightGiven);
    EXPECT_FALSE(read.SetStringValue(true, little.left(19)));

    WindowDimensionsZRQ swapped = d;
    // Swapping turns the numbers round in place, so writing the result in one order equals writing
    // the original in the other, and a second swap undoes the first.
    swapped.EndianSwap();
    EXPECT_EQ(swapped.StringValue(true), d.StringValue(false));
    swapped.EndianSwap();
    EXPECT_EQ(swapped, d);
}

}  // namespace

#include "UniversalExtensionTest.moc"
