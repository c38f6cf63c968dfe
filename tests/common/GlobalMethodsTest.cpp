/*
 * Tests the free functions of GlobalMethods: system version checks, loose conversions to bool and
 * int32, the shared random generator, the bundle name, the owner card and theme colours. Most
 * tests run a table of inputs and expected results through one loop and name the failing case in
 * the message. Some change state that belongs to the whole process, such as the services, the
 * shared generator, the EMAIL variable or the application palette, and so put it back or clear it
 * before they end.
 */
#include "common/GlobalMethods.h"

#include "common/CommonServices.h"
#include "common/TestBundle.h"
#include "platform/Random.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace GlobalMethods;

namespace {

// Puts the system's own version back when a test ends.
class SystemVersionTest : public ::testing::Test {
protected:
    // The destructor also runs when an assertion has ended the test body early, so a substituted
    // version cannot reach the next test.
    ~SystemVersionTest() override
    {
        ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = {}; });
    }
};

}  // namespace

TEST_F(SystemVersionTest, VersionTestsCompareTheDigitForm)
{
    struct Case {
        std::optional<std::int32_t> version;
        bool supported;
        bool atLeastLion;
    };
    // The version is compared as hex digits: 0x105F is still too low, 0x1060 is the first
    // supported value and 0x1070 the first that counts as Lion.
    const Case cases[] = {
        {0x1058, false, false}, {0x105F, false, false}, {0x1060, true, false},
        {0x1068, true, false},  {0x1070, true, true},   {0x1085, true, true},
        {std::nullopt, false, false},  // a version that cannot be read counts as unsupported
    };
    for (const Case& c : cases) {
        // The lambda holds a reference into cases, so it may be called only while this body runs;
        // the fixture drops it afterwards.
        ChangeServices<CommonServices>([&](auto& services) { services.SystemVersion = [&c] { return c.version; }; });
        EXPECT_EQ(IsSupportedOnOS(), c.supported) << std::hex << c.version.value_or(-1);
        EXPECT_EQ(IsAtLeastOS(0x1070), c.atLeastLion) << std::hex << c.version.value_or(-1);
    }
}

TEST_F(SystemVersionTest, ThisSystemHasEveryFacilityTheProgramTestsFor)
{
    // No version is substituted here, so the answers depend on the machine that runs the tests.
    EXPECT_TRUE(IsSupportedOnOS());
    EXPECT_TRUE(IsAtLeastOS(0x1070));
}

TEST(GlobalMethods, CBoolReadsLooselyTypedValues)
{
    struct Case {
        QVariant value;
        bool expected;
    };
    // Text that reads as a number is judged by its value, so "0.0" and "-0" are false and "-2.5"
    // is true. Text that is neither a number nor a known word for false, such as "abc", counts as
    // true.
    const Case cases[] = {
        {QVariant(), false},
        {QString(), false},
        {QStringLiteral("false"), false},
        {QStringLiteral("FALSE"), false},
        {QStringLiteral("No"), false},
        {QStringLiteral("off"), false},
        {QStringLiteral("0"), false},
        {QStringLiteral("0.0"), false},
        {QStringLiteral("-0"), false},
        {0.0, false},
        {false, false},
        {QStringLiteral("true"), true},
        {QStringLiteral("yes"), true},
        {QStringLiteral("1"), true},
        {QStringLiteral("on"), true},
        {QStringLiteral("abc"), true},
        {QStringLiteral("-2.5"), true},
        {0.5, true},
        {true, true},
        {7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBool(c.value), c.expected) << c.value.toString().toStdString();
}

TEST(GlobalMethods, DoublesBecomeWholeNumbersByDroppingTheFraction)
{
    // The fraction is dropped towards zero, so -2.5 gives -2 and not -3. Values beyond the range
    // stop at its ends. The lowest one is written as -2147483647 - 1 because 2147483648 does not
    // fit an int before the minus sign applies.
    const std::pair<double, std::int32_t> cases[] = {
        {2.5, 2}, {2.9999, 2}, {-2.5, -2}, {0.0, 0}, {31.5, 31}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ToInt32(value), expected) << value;
}

TEST(GlobalMethods, TheSharedRandomGeneratorIsCreatedOnceAndSeedable)
{
    SetMasterRandom(std::make_unique<Random>(1234));
    ASSERT_NE(MasterRandom(), nullptr);
    // A second generator with the same seed must keep step over five draws. If MasterRandom made a
    // new generator at each call, it would repeat its first number instead.
    Random same(1234);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(MasterRandom()->InRange(1, 100), same.InRange(1, 100));
    // Setting null removes the generator, and asking for it afterwards does not create another.
    SetMasterRandom(nullptr);
    EXPECT_EQ(MasterRandom(), nullptr);
}

TEST(GlobalMethods, TheBundleNameComesFromTheBundleSettings)
{
    // The settings grow step by step, so the last check also shows that an earlier fallback answer
    // does not stick.
    TestBundle bundle;
    EXPECT_EQ(GetBundleName(), QStringLiteral("Tolvane"));  // no settings file
    bundle.WriteSetting(QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example"));
    EXPECT_EQ(GetBundleName(), QStringLiteral("Tolvane"));  // no name in it
    bundle.WriteSetting(QStringLiteral("CFBundleName"), QStringLiteral("Tolvane Deluxe"));
    EXPECT_EQ(GetBundleName(), QStringLiteral("Tolvane Deluxe"));
}

TEST(GlobalMethods, FontSizesPassUnchanged)
{
    EXPECT_EQ(Win32FixFontSize(QStringLiteral("SmallSystem"), 0), 0);
    EXPECT_EQ(Win32FixFontSize(QString(), 13), 13);
}

TEST(GlobalMethods, ForceQuitEndsTheProgramAtOnce)
{
    // The threadsafe style runs the test program again for the child process instead of only
    // forking, which matters once the program has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ForceQuit(), ::testing::ExitedWithCode(1), "");
}

TEST(OwnerCard, TheAddressIsChosenByItsLabel)
{
    using List = QList<LabelledAddress>;
    struct Case {
        const char* what;
        std::optional<OwnerCard> card;
        QStringList expected;
    };
    // Home is taken before work and work before other, whatever their order in the list. Among
    // work addresses the last one counts, empty addresses are passed over, and an unknown label
    // such as "school" is ignored.
    const Case cases[] = {
        {"no card", std::nullopt, {"", ""}},
        {"no address list", OwnerCard{"Ann Example", std::nullopt}, {"Ann Example", ""}},
        {"an empty list", OwnerCard{"Ann", List{}}, {"Ann", ""}},
        {"later work replaces earlier, empty home skipped",
         OwnerCard{"Ann", List{{kWorkLabel, "a@work"}, {kHomeLabel, ""}, {"other", "b@other"}, {kWorkLabel, "c@work"}}},
         {"Ann", "c@work"}},
        {"home wins", OwnerCard{"Ann", List{{kWorkLabel, "w@x"}, {"HOME", "h@x"}, {"other", "o@x"}}}, {"Ann", "h@x"}},
        {"other kind last", OwnerCard{"", List{{"school", "s@x"}, {"other", "o@x"}}}, {"", "o@x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetUserInfoFrom(c.card), c.expected) << c.what;
}

TEST(OwnerCard, TheSystemCardHoldsTheAccountNameAndTheEmailSetting)
{
    const struct passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    // The account's gecos field may hold several parts separated by commas with the name first, so
    // "Ann Example,Room 1" gives "Ann Example".
    const QString fullName = QString::fromLocal8Bit(account->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();

    ::setenv("EMAIL", "player@example.org", 1);
    QStringList info = GetUserInfo();
    EXPECT_EQ(info, (QStringList{fullName, QStringLiteral("player@example.org")}));

    ::unsetenv("EMAIL");
    // The variable is gone now, so the address must be empty while the name stays; an answer kept
    // from the first call would fail.
    info = GetUserInfo();
    EXPECT_EQ(info, (QStringList{fullName, QString()}));
}

TEST(ThemeColors, ComponentsAreDividedBy256)
{
    // The division drops the remainder: 0x7F00 / 256 is 127, 0x00FF / 256 is 0 and 0x0100 / 256 is
    // 1.
    EXPECT_EQ(ThemeColorFromComponents(0xFF00, 0x7F00, 0x0000), QColor(255, 127, 0));
    EXPECT_EQ(ThemeColorFromComponents(0xFFFF, 0x00FF, 0x0100), QColor(255, 0, 1));
}

TEST(ThemeColors, ListRowBrushesComeFromThePalette)
{
    // The palette belongs to the whole application, so it is saved here and set again at the end.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Base, QColor(250, 251, 252));
    palette.setColor(QPalette::AlternateBase, QColor(0xED, 0xF3, 0xFE));
    QApplication::setPalette(palette);

    // Red is the fallback colour, so it would show up here if the brush number were not
    // recognised.
    EXPECT_EQ(GetThemeBrushColor(56, Qt::red), QColor(250, 251, 252));
    EXPECT_EQ(GetThemeBrushColor(57, Qt::red), QColor(0xED, 0xF3, 0xFE));
    EXPECT_EQ(GetThemeBrushColor(12, QColor(1, 2, 3)), QColor(1, 2, 3));  // a brush the platform has not
    QApplication::setPalette(saved);
}
