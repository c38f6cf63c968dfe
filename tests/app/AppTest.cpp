/*
 * Checks the program-wide pieces outside any one window: the application object, the build moment
 * and its count in seconds, the level file type, documents named on the command line, and menu
 * items that open pages or the about box. Two tests put an OpenUrl of their own into the shared
 * PlatformServices; it writes to a local list, so they take it out again before that list goes.
 * The last test needs a child process, as it checks how the program ends.
 */
#include "app/App.h"
#include "app/BuildDate.h"
#include "files/FileTypes.h"
#include "platform/MenuItems.h"
#include "app/ProgramEntry.h"
#include "dialogs/wndAbout.h"
#include "platform/BuildSettings.h"
#include "support/MessageRecorder.h"
#include "platform/DateSeconds.h"
#include "platform/RuntimeException.h"
#include "platform/UrlOpener.h"
#include "platform/WindowList.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QAction>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

TEST(App, TheGlobalAccessorGivesTheOneApplicationObject)
{
    ASSERT_NE(App(), nullptr);
    EXPECT_EQ(App(), qApp);
    EXPECT_EQ(App(), App());
}

TEST(App, BuildDateIsTheFixedBuildMoment)
{
    const QDateTime first = BuildDate();
    const QDateTime second = BuildDate();
    // 39807 days of 86400 seconds lead from 1 January 1904 to 26 December 2012, and 16:21:18 adds
    // 58878: together 3439383678.
    EXPECT_EQ(DateSeconds::TotalSeconds(first), 3439383678);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.date(), QDate(2012, 12, 26));
    EXPECT_EQ(first.time(), QTime(16, 21, 18));
}

TEST(App, TotalSecondsCountsLocalSecondsFrom1904)
{
    EXPECT_EQ(DateSeconds::TotalSeconds(QDateTime(QDate(1904, 1, 1), QTime(0, 0))), 0);
    EXPECT_EQ(DateSeconds::TotalSeconds(QDateTime(QDate(1904, 1, 2), QTime(0, 0, 1))), 86401);
    EXPECT_EQ(DateSeconds::FromTotalSeconds(3439383678), BuildDate());
}

TEST(App, LevelFileTypeNamesDvxFiles)
{
    const FileTypes::FileType& type = FileTypes::XMLLevelFile();
    EXPECT_EQ(type.Name, QStringLiteral("XML Level File"));
    EXPECT_EQ(type.Extensions, QStringLiteral(".dvx"));
    EXPECT_EQ(type.MacType, QStringLiteral("XML?"));
    EXPECT_EQ(type.MacType.size(), 4);
    EXPECT_EQ(type.MacCreator, QStringLiteral("QTVL"));
    EXPECT_EQ(type.DialogFilter(), QStringLiteral("XML Level File (*.dvx)"));
    // Case does not count, the extension has to end the name, and something has to stand before
    // it.
    EXPECT_TRUE(type.Matches(QStringLiteral("winter.DVX")));
    EXPECT_FALSE(type.Matches(QStringLiteral("winter.dvx.bak")));
    EXPECT_FALSE(type.Matches(QStringLiteral(".dvx")));
}

TEST(App, DocumentArgumentsSkipOptionsAndBecomeAbsolute)
{
    // The program's own path, the option and the empty string are dropped. The word after an
    // option is not taken for its value, so the path behind -style still counts: five entries give
    // two documents.
    const QStringList documents = ProgramEntry::DocumentArguments(
        {QStringLiteral("/usr/bin/tolvane"), QStringLiteral("-style"), QStringLiteral("levels/a b.dvx"),
         QStringLiteral("/tmp/c.dvx"), QString()});
    ASSERT_EQ(documents.size(), 2);
    EXPECT_EQ(documents[0], QDir::current().absoluteFilePath(QStringLiteral("levels/a b.dvx")));
    EXPECT_EQ(documents[1], QStringLiteral("/tmp/c.dvx"));
}

TEST(App, HelpOpensTheSupportPageOnTheMakersServer)
{
    QStringList opened;
    ChangeServices<PlatformServices>([&](auto& services) {
        services.OpenUrl = [&opened](const QString& url) {
            opened.append(url);
            return true;
        };
    });
    // trigger() does nothing on a disabled action.
    HelpHelp()->SetEnabled(true);
    HelpHelp()->Action()->trigger();
    ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], BuildSettings::ServerBaseUrl() + QStringLiteral("/support/wiki/index.php/Tolvane"));
}

TEST(App, TheHelpAndEditItemsReachTheirOpeners)
{
    QStringList opened;
    ChangeServices<PlatformServices>([&](auto& services) {
        services.OpenUrl = [&opened](const QString& url) {
            opened.append(url);
            return true;
        };
    });
    MessageRecorder messages;
    // The numbers are running totals, not what a row adds: the second HelpAbout() still expects
    // one box, so the open one is used again.
    const struct {
        MenuItem* item;
        int aboutBoxes;
        int urls;
    } cases[] = {{EditSpecialCharactersCarbon(), 0, 0},
                 {HelpReleaseNotes(), 0, 1},
                 {HelpAbout(), 1, 1},
                 {HelpAbout(), 1, 1},
                 {WindowBringAlltoFront(), 1, 1}};
    for (const auto& c : cases) {
        ASSERT_NE(c.item, nullptr);
        EXPECT_TRUE(App()->DispatchMenuCommand(*c.item)) << c.item->Name.toStdString();
        int aboutBoxes = 0;
        for (QWidget* window : WindowList::OpenWindows())
            aboutBoxes += qobject_cast<wndAbout*>(window) != nullptr;
        EXPECT_EQ(aboutBoxes, c.aboutBoxes) << c.item->Name.toStdString();
        EXPECT_EQ(opened.size(), c.urls) << c.item->Name.toStdString();
    }
    ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; });
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/HTML/releasenotes.html")));
    EXPECT_TRUE(messages.Messages().isEmpty());
    for (QWidget* window : WindowList::OpenWindows())
        if (auto* about = qobject_cast<wndAbout*>(window)) {
            // The pointer turns null once the box is deleted, which can wait for the event loop to
            // run after close().
            QPointer<wndAbout> watched(about);
            about->close();
            EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000));
        }
}

TEST(App, QuittingIsNeverRefused)
{
    EXPECT_FALSE(App()->Event_CancelClose());
}

namespace {
// Throws for whatever event it gets, so a single sendEvent() is enough.
class Thrower : public QObject {
protected:
    bool event(QEvent*) override { throw NilObjectException(QStringLiteral("no level")); }
};
}  // namespace

TEST(AppDeathTest, AnExceptionNobodyCatchesEndsTheProgramWithCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Were the exception swallowed, the statement would run to its end without an exit and the
    // test would fail.
    EXPECT_EXIT(
        {
            Thrower thrower;
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(&thrower, &event);
        },
        ::testing::ExitedWithCode(1), "Exception Type: NilObjectException\nMessage: no level");
}
