/*
 * Runs the start-up steps against a StartupEnvironment and compares their result with what the
 * user was told, what was logged and which program-wide objects exist. Startup::LoadEssentials is
 * tested with damaged bundles, and Startup::StandardInitialize with replaced services or a
 * prepared preference file; Startup::Finalize and the notice timer need the checkers that
 * StandardInitialize creates. Cases build their own environment and change it before the step
 * runs, because the step reads bundle, preferences and services as it goes.
 */
#include "StartupEnvironment.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/MenuItems.h"
#include "app/Startup.h"
#include "bugreport/BugReporter.h"
#include "common/GlobalMethods.h"
#include "files/TextFiles.h"
#include "platform/BuildSettings.h"
#include "platform/MenuItem.h"
#include "support/NonRegularFiles.h"
#include "support/TempDir.h"
#include "update/PelmarUpdates.h"
#include "update/PelmarWebNotices.h"
#include "update/TimerWebNoticeCheck.h"
#include "update/UpdateChecks.h"
#include "app/AppServices.h"
#include "support/ChangeServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Closing part of the LoadEssentials messages. The sentence before it ends in an empty line, as
// Messages gives heading, empty line and description in one string.
const QString kDamaged = QStringLiteral(
    "This copy of Tolvane is likely damaged. Please download and install a fresh copy from the Pelmar Software web site.");

QString Joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TEST(Startup, LoadEssentialsPreparesTheProgramWideState)
{
    StartupEnvironment env;
    ASSERT_TRUE(Startup::LoadEssentials());
    EXPECT_NE(GlobalMethods::MasterRandom(), nullptr);
    EXPECT_TRUE(BugReporter::HoldsReserve());
    EXPECT_TRUE(GlobalMethods::DarkHighlightColor().isValid());
    EXPECT_TRUE(env.Messages().isEmpty());
}

TEST(Startup, InventoryLinesAreReadWhateverTheirLineEnds)
{
    // Each text lists Sounds and levels.dvx except the last, which lists nothing and so misses
    // nothing. Without splitting at CR alone, the second text would be one line naming no item;
    // with the byte-order mark kept, the first name would not be Sounds. The escape \xBF ends
    // before the S, which is no hex digit.
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"LF", "Sounds\nlevels.dvx\n"},
        {"CR", "Sounds\rlevels.dvx\r"},
        {"CR LF", "Sounds\r\nlevels.dvx\r\n"},
        {"empty lines and no final line end", "\n\nSounds\n\n\nlevels.dvx"},
        {"byte-order mark", "\xEF\xBB\xBFSounds\nlevels.dvx\n"},
        {"empty inventory", ""},
    };
    for (const auto& c : cases) {
        StartupEnvironment env;
        // The environment brings only the Sounds folder, so the second listed item has to be made
        // here.
        env.WriteResource("levels.dvx", "<levels/>");
        env.WriteInventory(c.text);
        EXPECT_TRUE(Startup::LoadEssentials()) << c.name << "\n" << Joined(env.Messages()).toStdString();
        EXPECT_TRUE(env.Messages().isEmpty()) << c.name;
    }
}

TEST(Startup, AMissingInventoryEndsStartUpWithItsMessage)
{
    StartupEnvironment env;
    env.RemoveResource("ResourceInventory.txt");
    EXPECT_FALSE(Startup::LoadEssentials());
    EXPECT_EQ(env.Messages(),
              QStringList{QStringLiteral("Tolvane could not be launched as the internal resource inventory file could "
                                         "not be found or read.\n\n") +
                          kDamaged});
    // This failure is told to the user and leaves no log line, unlike a missing sound.
    EXPECT_TRUE(env.LogLines().isEmpty());
}

TEST(Startup, OnlyTheFirstMissingResourceIsNamed)
{
    StartupEnvironment env;
    // Sounds exists and the two others do not; the check stops at picTitle.jpg, so levels.dvx is
    // never reported.
    env.WriteInventory("Sounds\npicTitle.jpg\nlevels.dvx\n");
    EXPECT_FALSE(Startup::LoadEssentials());
    EXPECT_EQ(env.Messages(), QStringList{QStringLiteral("Tolvane could not be launched as the internal resource "
                                                         "\"picTitle.jpg\" was missing or could not be read.\n\n") +
                                          kDamaged});
}

TEST(Startup, AnInventoryLineNamesAnItemDirectlyInResources)
{
    StartupEnvironment env;
    // The file does exist at this path, put there by the environment, and is still reported: a
    // line is the name of one item in Resources, not a path below it.
    env.WriteInventory("Sounds/hover.wav\n");
    EXPECT_FALSE(Startup::LoadEssentials());
    ASSERT_EQ(env.Messages().size(), 1);
    EXPECT_TRUE(env.Messages()[0].contains(QStringLiteral("\"Sounds/hover.wav\" was missing")));
}

TEST(Startup, AnInventoryOrResourceThatIsNoRegularFileEndsStartUpWithoutWaiting)
{
    const QString inventoryUnread = QStringLiteral(
        "Tolvane could not be launched as the internal resource inventory file could not be found or read.\n\n");
    const QString levelsUnread =
        QStringLiteral("Tolvane could not be launched as the internal resource \"levels.dvx\" was missing or could not be read.\n\n");
    const struct {
        const char* name;
        // Damages the bundle and hands back the pipe, if it made one, so that it lasts until the
        // check is over; null means there is no pipe to ask.
        std::function<std::unique_ptr<PipeWithoutWriter>(const StartupEnvironment&)> make;
        QString message;
    } cases[] = {
        {"the inventory is a named pipe",
         [](const StartupEnvironment& env) {
             env.RemoveResource("ResourceInventory.txt");
             return std::make_unique<PipeWithoutWriter>(env.Resources() / "ResourceInventory.txt");
         },
         inventoryUnread},
        {"the inventory is far larger than any inventory",
         [](const StartupEnvironment& env) {
             env.WriteInventory("Sounds\n");
             // Grown to four times the limit for shipped texts, while its first line still names
             // an item that exists.
             std::filesystem::resize_file(env.Resources() / "ResourceInventory.txt",
                                          std::uintmax_t(FolderItemExtension::kShippedTextLimits.MaxBytes) * 4);
             return nullptr;
         },
         inventoryUnread},
        {"a listed resource is a named pipe",
         [](const StartupEnvironment& env) {
             env.WriteInventory("Sounds\nlevels.dvx\n");
             return std::make_unique<PipeWithoutWriter>(env.Resources() / "levels.dvx");
         },
         levelsUnread},
    };
    for (const auto& c : cases) {
        StartupEnvironment env;
        const std::unique_ptr<PipeWithoutWriter> pipe = c.make(env);
        EXPECT_FALSE(Startup::LoadEssentials()) << c.name;
        if (pipe) {
            // A reader that opened the pipe and waited for data would hang start-up, so being
            // refused is not enough.
            EXPECT_FALSE(pipe->ReaderWaited()) << c.name;
        }
        EXPECT_EQ(env.Messages(), QStringList{c.message + kDamaged}) << c.name;
    }
}

TEST(Startup, AShippedFileMayBeALinkAsAnInstallationMakesIt)
{
    StartupEnvironment env;
    // Holds the targets of both links and must last until LoadEssentials has read them.
    TempDir elsewhere;
    const std::filesystem::path inventory = elsewhere.WriteFile("ResourceInventory.txt", "Sounds\nlevels.dvx\n");
    const std::filesystem::path levels = elsewhere.WriteFile("levels.dvx", "<levels/>");
    // create_symlink fails on a path that exists, so the inventory of the environment goes first.
    env.RemoveResource("ResourceInventory.txt");
    std::filesystem::create_symlink(inventory, env.Resources() / "ResourceInventory.txt");
    std::filesystem::create_symlink(levels, env.Resources() / "levels.dvx");
    EXPECT_TRUE(Startup::LoadEssentials()) << Joined(env.Messages()).toStdString();
    EXPECT_TRUE(env.Messages().isEmpty());
}

TEST(Startup, FreeSpaceOfTheStartupDiskHasALowerLimit)
{
    const struct {
        qint64 free;
        // The limit is 100,000,000 bytes, decimal megabytes, and the exact value still passes
        // while one byte less does not. A size of -1 is refused like any too small one. Five
        // thousand million does not fit in 32 bits, hence qint64.
        bool passes;
    } cases[] = {{100000000, true}, {99999999, false}, {0, false}, {-1, false}, {5'000'000'000LL, true}};
    for (const auto& c : cases) {
        StartupEnvironment env;
        env.CompleteInitialSetup();
        ChangeServices<AppServices>([&](auto& services) {
            services.BootVolume = [&c] { return Startup::BootVolume{c.free, QStringLiteral("Macintosh HD")}; };
        });
        EXPECT_EQ(Startup::StandardInitialize(), c.passes) << c.free;
        if (c.passes) {
            EXPECT_TRUE(env.Messages().isEmpty()) << c.free;
            continue;
        }
        EXPECT_TRUE(env.LogLines().contains(QStringLiteral("Failed to launch: Insufficient boot volume free disk space!")));
        EXPECT_EQ(env.Messages(), QStringList{QStringLiteral("A minium of 100 MB of free hard drive space is required on "
                                                             "the startup disk \"Macintosh HD\" to use Tolvane.\n\n"
                                                             "Please free up disk space and try again.")});
        EXPECT_FALSE(Startup::ApplicationStartupHandled());
        // The refusal comes before the update machinery is made, so nothing of it may exist.
        EXPECT_EQ(GlobalMethods::xUpdateChecker(), nullptr);
    }
}

TEST(Startup, AMissingExecutableOrBuildDateEndsStartUp)
{
    {
        StartupEnvironment env;
        env.CompleteInitialSetup();
        ChangeServices<AppServices>([&](auto& services) {
            // A reference to a path that does not exist, where the next block gives no reference
            // at all; both must end start-up with one message.
            services.Executable = [] { return FolderItemRef(FolderItem("/nonexistent/bin/tolvane")); };
        });
        EXPECT_FALSE(Startup::StandardInitialize());
        const QString sentence =
            QStringLiteral("This application was unable to find the executable file from where it was launched.");
        EXPECT_TRUE(env.LogLines().contains(sentence));
        EXPECT_EQ(env.Messages(), QStringList{sentence + QStringLiteral("\n\nPlease report this error to Pelmar Software "
                                                                        "along with details about the installation of "
                                                                        "this application.")});
    }
    {
        StartupEnvironment env;
        env.CompleteInitialSetup();
        ChangeServices<AppServices>([&](auto& services) { services.Executable = [] { return FolderItemRef(); }; });
        EXPECT_FALSE(Startup::StandardInitialize());
        EXPECT_EQ(env.Messages().size(), 1);
    }
    {
        StartupEnvironment env;
        env.CompleteInitialSetup();
        ChangeServices<AppServices>([&](auto& services) {
            services.BuildDate = [] { return std::optional<QDateTime>(); };
        });
        EXPECT_FALSE(Startup::StandardInitialize());
        const QString sentence = QStringLiteral("Unable to determine build date for this application.");
        EXPECT_TRUE(env.LogLines().contains(sentence));
        EXPECT_EQ(env.Messages(), QStringList{sentence + QStringLiteral("\n\nPlease redownload this program.")});
    }
}

TEST(Startup, TheSetupAssistantDecidesWhetherStartUpGoesOn)
{
    {
        StartupEnvironment env;
        int shown = 0;
        // Replaces the default script, which finishes the assistant. Giving up is the user's
        // choice, so start-up ends without any message and the setting stays false.
        ScriptSetupAssistant([&shown] {
            ++shown;
            return false;
        });
        EXPECT_FALSE(Startup::StandardInitialize());
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(env.Messages().isEmpty());
        EXPECT_FALSE(Prefs::CompletedInitialSetup.Read());
        EXPECT_FALSE(Startup::ApplicationStartupHandled());
    }
    {
        StartupEnvironment env;
        ScriptSetupAssistant([] { return true; });
        EXPECT_TRUE(Startup::StandardInitialize());
        EXPECT_TRUE(Prefs::CompletedInitialSetup.Read());
    }
    {
        StartupEnvironment env;
        env.CompleteInitialSetup();
        bool shown = false;
        // The assignment is also the answer: had the assistant come up, it would count as
        // finished, and only the flag would tell.
        ScriptSetupAssistant([&shown] { return shown = true; });
        EXPECT_TRUE(Startup::StandardInitialize());
        EXPECT_FALSE(shown);
    }
}

TEST(Startup, StandardInitializeCreatesTheUpdateMachinery)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    EXPECT_TRUE(CorePreferences::HasInitialized());
    ASSERT_NE(GlobalMethods::xWebNoticeChecker(), nullptr);
    ASSERT_NE(GlobalMethods::xUpdateChecker(), nullptr);
    EXPECT_TRUE(GlobalMethods::xUpdateChecker()->Yield);
    const auto& timer = GlobalMethods::tmrWebNoticeCheck();
    ASSERT_NE(timer, nullptr);
    // In milliseconds, 6 × 60 × 60 × 1000: the notices are asked for every six hours.
    EXPECT_EQ(timer->Period(), 21600000);
    EXPECT_EQ(timer->Mode(), 2);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_FALSE(EditSpecialCharactersCarbon()->Visible());
    EXPECT_TRUE(Startup::ApplicationStartupHandled());
}

TEST(Startup, WithoutTheSparkleFrameworkStartUpGoesOnWithOneLogLine)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    // count looks for whole lines, and exactly one is expected; the missing framework is logged
    // but neither stops start-up nor reaches the user.
    EXPECT_EQ(env.LogLines().count(QStringLiteral("Failed to load Sparkle updater framework as it could not be found!")), 1);
    EXPECT_FALSE(Startup::SparkleLoaded());
    EXPECT_EQ(GlobalMethods::xSparkleChecker(), nullptr);
    EXPECT_TRUE(env.Messages().isEmpty());
}

TEST(Startup, AMacFrameworkInTheBundleIsFoundButDoesNotLoad)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    // The framework folder beside Resources, in the bundle's Frameworks folder.
    const std::filesystem::path frameworks = env.Resources().parent_path() / "Frameworks" / "Sparkle.framework";
    // An empty folder is enough to count as found, which silences the log line of the test above,
    // but nothing is loaded from it and no checker is made.
    std::filesystem::create_directories(frameworks);
    ASSERT_TRUE(Startup::StandardInitialize());
    for (const QString& line : env.LogLines())
        EXPECT_FALSE(line.contains(QStringLiteral("Sparkle"))) << line.toStdString();
    EXPECT_FALSE(Startup::SparkleLoaded());
    EXPECT_EQ(GlobalMethods::xSparkleChecker(), nullptr);
}

TEST(Startup, DebuggingModeIsLogged)
{
    StartupEnvironment env;
    env.Prefs().WriteUserFile(PreferenceFolders::PlistWith(
        "<key>CompletedInitialSetup</key><true/><key>ShowDebugMenu</key><true/>"));
    ASSERT_TRUE(Startup::StandardInitialize());
    EXPECT_TRUE(env.LogLines().contains(QStringLiteral("Debugging Enabled: Tolvane")));
}

TEST(Startup, FinalizeStartsTheChecksTheSettingsAskFor)
{
    // The settings are added to the key that marks the setup as done. With none added both checks
    // start, so a missing key counts as on; each false turns off its own check and leaves the
    // other alone.
    const struct {
        const char* settings;
        int updateRequests;
        int noticeRequests;
    } cases[] = {
        {"", 1, 1},
        {"<key>CheckUpdatesAtStartup</key><false/>", 0, 1},
        {"<key>WebNoticesCheckEnabled</key><false/>", 1, 0},
        {"<key>CheckUpdatesAtStartup</key><false/><key>WebNoticesCheckEnabled</key><false/>", 0, 0},
    };
    for (const auto& c : cases) {
        StartupEnvironment env;
        env.Prefs().WriteUserFile(
            PreferenceFolders::PlistWith(QByteArray("<key>CompletedInitialSetup</key><true/>") + c.settings));
        ASSERT_TRUE(Startup::StandardInitialize());
        Startup::Finalize();
        EXPECT_EQ(GlobalMethods::xUpdateChecker()->RequestsStarted(), c.updateRequests) << c.settings;
        EXPECT_FALSE(GlobalMethods::xUpdateChecker()->showAllNotices) << c.settings;
        EXPECT_EQ(GlobalMethods::xWebNoticeChecker()->RequestsStarted(), c.noticeRequests) << c.settings;
        // The time of the last check is set only when a request went out, so with notices off it
        // must stay invalid.
        EXPECT_EQ(GlobalMethods::LastWebNoticeCheck().isValid(), c.noticeRequests == 1) << c.settings;
        EXPECT_TRUE(env.Messages().isEmpty()) << c.settings;
    }
}

TEST(Startup, AnUpdateCheckWithoutAChecker)
{
    StartupEnvironment env;
    // Without StandardInitialize there is no update checker, which the program takes for a damaged
    // copy.
    GlobalMethods::ShowCheckForUpdates(false);
    EXPECT_EQ(env.Messages(), QStringList{QStringLiteral("Cannot check for updates as this copy of Tolvane is damaged."
                                                         "\n\nPlease redownload this product from our web site.")});
}

TEST(Startup, TheAppcastAddressCarriesItsFourKeysInOrder)
{
    // The blank becomes %20 and the ampersand %26; left as it is, the ampersand would end the
    // value and begin a new key.
    EXPECT_EQ(Startup::AppcastAddress(QStringLiteral("https://www.pelmar.invalid"), QStringLiteral("1.0.0"),
                                      QStringLiteral("debian"), QStringLiteral("12 & more")),
              QStringLiteral("https://www.pelmar.invalid/versions-sparkle.php?appname=tolvane&appversion=1.0.0"
                             "&sysplatform=debian&sysversion=12%20%26%20more"));
    // Without arguments the values come from the build and the machine, so only the fixed
    // beginning and the order of the last two keys can be compared.
    const QString address = Startup::AppcastAddress();
    EXPECT_TRUE(address.startsWith(BuildSettings::ServerBaseUrl() + QStringLiteral("/versions-sparkle.php?appname=tolvane&appversion=") +
                                   BuildSettings::ShortVersion() + QStringLiteral("&sysplatform=")));
    EXPECT_LT(address.indexOf(QStringLiteral("&sysplatform=")), address.indexOf(QStringLiteral("&sysversion=")));
}

TEST(Startup, TheNoticeTimerAsksForWebNoticesEachTimeItFires)
{
    StartupEnvironment env;
    env.CompleteInitialSetup();
    ASSERT_TRUE(Startup::StandardInitialize());
    // Five milliseconds instead of six hours, so that the test sees it fire.
    GlobalMethods::tmrWebNoticeCheck()->SetPeriod(5);
    GlobalMethods::tmrWebNoticeCheck()->SetMode(TimerWebNoticeCheck::ModeMultiple);
    QElapsedTimer clock;
    clock.start();
    // Waits for the second request, as one alone would not show that the timer repeats, but gives
    // up after five seconds; the timer fires only while events are processed.
    while (GlobalMethods::xWebNoticeChecker()->RequestsStarted() < 2 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(GlobalMethods::xWebNoticeChecker()->RequestsStarted(), 2);
    GlobalMethods::tmrWebNoticeCheck()->SetMode(TimerWebNoticeCheck::ModeOff);
    EXPECT_FALSE(GlobalMethods::tmrWebNoticeCheck()->isActive());
}
