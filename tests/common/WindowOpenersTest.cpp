/*
 * Checks what happens when the user asks for the release notes, the special characters, the
 * preferences window or a web address. The browser opener and the maker of the preferences window
 * are services, which the tests replace with recorders; messages and log lines are captured as
 * well. A test then triggers the real menu action, or calls the function behind it, and looks at
 * what was recorded. The services are global, so a replacement must be in place before the action
 * and has to be taken out again before the objects it points to are gone.
 */
#include "dialogs/WindowOpeners.h"

#include "app/App.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/BuildSettings.h"
#include "platform/MenuItems.h"
#include "app/PreferenceTestSupport.h"
#include "common/FrontWindow.h"
#include "common/TestBundle.h"
#include "dialogs/WindowMenu.h"
#include "platform/MenuBar.h"
#include "support/MessageRecorder.h"
#include "platform/UrlOpener.h"
#include "platform/WindowList.h"
#include "support/LogCapture.h"
#include "windowing/WindowZRQ.h"
#include "dialogs/WindowServices.h"
#include "platform/PlatformServices.h"
#include "support/ChangeServices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Records every address the program asks the browser to open while it lives.
class OpenedUrls {
public:
    OpenedUrls()
    {
        // The stored function points back to this object, so the object must stay where it is and
        // the destructor must clear the service.
        ChangeServices<PlatformServices>([&](auto& services) {
            services.OpenUrl = [this](const QString& url) {
                urls.append(url);
                // True tells the caller that the page was opened, so no failure message is to
                // follow.
                return true;
            };
        });
    }
    ~OpenedUrls() { ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; }); }
    QStringList urls;
};

// A preferences window that records what the opener asked of it.
class FakePreferences final : public WindowZRQ, public PreferencesWindow {
public:
    explicit FakePreferences(int pageCount)
    {
        // The window is the parent of the stack and the stack that of its pages, so Qt deletes
        // them together with the window.
        pages_ = new QStackedWidget(this);
        for (int i = 0; i < pageCount; ++i)
            pages_->addWidget(new QWidget(pages_));
    }
    WindowZRQ& Window() override { return *this; }
    void ToolbarInitialize() override { steps << QStringLiteral("ToolbarInitialize"); }
    void LoadSoftwareUpdateSettings() override { steps << QStringLiteral("LoadSoftwareUpdateSettings"); }
    void LoadDebugSettings() override { steps << QStringLiteral("LoadDebugSettings"); }
    void ConfigureControls() override { steps << QStringLiteral("ConfigureControls"); }
    QStackedWidget* panMain() override { return pages_; }
    void ChangeTitle(int pane, bool animate, bool third) override
    {
        // The booleans are written as 0 and 1, so pane 2 without animation and with the third
        // argument set reads "ChangeTitle 2 0 1". The extra step below makes the exact comparison
        // of the steps fail if the window is shown too early.
        steps << QStringLiteral("ChangeTitle %1 %2 %3").arg(pane).arg(animate).arg(third);
        // Showing before the pane is chosen would show the wrong pane.
        if (isVisible())
            steps << QStringLiteral("already visible");
    }

    QStringList steps;

protected:
    void Layout() override
    {
        setWindowTitle(QStringLiteral("General"));
        SetSize(300, 200);
    }

private:
    QStackedWidget* pages_;
};

// Registers a maker of fake preferences windows for one test and counts what it made.
class PreferencesMaker {
public:
    explicit PreferencesMaker(int pageCount = 4)
    {
        ChangeServices<WindowServices>([&](auto& services) {
            services.MakePreferencesWindow = [this, pageCount]() -> PreferencesWindow* {
                // The opener gets a plain pointer while this class keeps the ownership, so the
                // window must not be deleted anywhere else.
                auto* window = new FakePreferences(pageCount);
                window->Constructor();
                made.append(window);
                return window;
            };
        });
    }
    ~PreferencesMaker()
    {
        // The service is cleared before the windows are deleted, because its function holds a
        // pointer to this object.
        ChangeServices<WindowServices>([&](auto& services) { services.MakePreferencesWindow = {}; });
        for (FakePreferences* window : made)
            delete window;
    }
    QList<FakePreferences*> made;
};

// Stores a window record in which only the last panel matters to these tests; the position and the
// other values are filler. It is called after CorePreferences::Load().
void SaveLastPanel(int lastPanel)
{
    CorePreferences::SetPrefsDictionaryValue(
        Prefs::WindowPreferences.Key(),
        CorePreferences::WindowRecord(QRect(100, 100, 300, 200), false, 1, 1, true, lastPanel));
}

// An ordinary document window that can take the front from the preferences window.
class Document final : public WindowZRQ {
protected:
    void Layout() override
    {
        setWindowTitle(QStringLiteral("Game"));
        SetSize(300, 200);
    }
};

}  // namespace

TEST(ReleaseNotes, OpenTheShippedPageAsAFileAddress)
{
    OpenedUrls opened;
    MessageRecorder messages;
    // A disabled action ignores trigger(), so the item is enabled by hand instead of through an
    // enabling pass.
    HelpReleaseNotes()->SetEnabled(true);
    HelpReleaseNotes()->Action()->trigger();
    ASSERT_EQ(opened.urls.size(), 1);
    const QUrl url(opened.urls[0]);
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.toLocalFile().endsWith(QStringLiteral("/HTML/releasenotes.html")));
    EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile());
    // Both paths are made canonical, so a symbolic link or a ".." on the way to the same file does
    // not count as a difference.
    EXPECT_EQ(QFileInfo(url.toLocalFile()).canonicalFilePath(),
              QFileInfo(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/HTML/releasenotes.html")).canonicalFilePath());
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST(ReleaseNotes, AMissingPageIsReportedAndNothingOpens)
{
    // The folder may be missing, or it may exist without the page; both must end in the same
    // message and in no attempt to open anything.
    const struct {
        const char* situation;
        bool makeFolder;
    } cases[] = {{"no HTML folder", false}, {"an empty HTML folder", true}};
    for (const auto& c : cases) {
        TestBundle bundle;
        if (c.makeFolder)
            bundle.Dir().MakeFolder("Tolvane/Resources/HTML");
        OpenedUrls opened;
        MessageRecorder messages;
        GlobalMethods::ShowReleaseNotes();
        EXPECT_TRUE(opened.urls.isEmpty()) << c.situation;
        ASSERT_EQ(messages.Messages().size(), 1) << c.situation;
        EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("Failed to locate the release notes for this product."));
        EXPECT_EQ(messages.Messages()[0].Description,
                  QStringLiteral("Please redownload and install this application. If the problem persists, please "
                                 "contact Pelmar Software."));
        EXPECT_TRUE(messages.Messages()[0].Modal);
    }
}

TEST(SpecialCharacters, TheMenuCommandBringsUpNothing)
{
    OpenedUrls opened;
    MessageRecorder messages;
    const QList<QWidget*> before = WindowList::OpenWindows();
    EditSpecialCharactersCarbon()->SetEnabled(true);
    EditSpecialCharactersCarbon()->Action()->trigger();
    // Lets queued events run first, so that a window opened with a delay would still be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowList::OpenWindows(), before);
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST(PreferencesWindow, ThePaneShownLastIsLimitedToThePanes)
{
    // With four pages the highest pane opened is 2, so a saved 3 or 5 becomes 2, and negative
    // values become 0. With one page, or none, the answer is 0 whatever was saved.
    const struct {
        int lastPanel, pageCount, pane;
    } cases[] = {{0, 4, 0}, {1, 4, 1}, {2, 4, 2}, {3, 4, 2}, {5, 4, 2}, {-1, 4, 0}, {-7, 4, 0}, {2, 1, 0}, {3, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GlobalMethods::PreferencesPaneToShow(c.lastPanel, c.pageCount), c.pane)
            << c.lastPanel << " of " << c.pageCount;
}

TEST(PreferencesWindow, ANewWindowIsFilledThenOpensOnTheSavedPane)
{
    // No saved value opens pane 0. The others pass through the same limits as above: 5 opens pane
    // 2, -1 opens pane 0, and 1 stays.
    const struct {
        std::optional<int> saved;
        int pane;
    } cases[] = {{std::nullopt, 0}, {5, 2}, {-1, 0}, {1, 1}};
    for (const auto& c : cases) {
        // Made anew for each case and before the preferences are loaded, as the first case counts
        // on there being no saved pane.
        PreferenceFolders folders;
        CorePreferences::Load();
        if (c.saved)
            SaveLastPanel(*c.saved);
        PreferencesMaker maker;
        GlobalMethods::ShowPreferencesWindow(false);
        ASSERT_EQ(maker.made.size(), 1);
        FakePreferences* window = maker.made[0];
        // The whole list is compared, so the order counts as well: the contents are filled and the
        // controls set before the pane is chosen, and nothing is called twice. For a saved 5 the
        // last step is "ChangeTitle 2 0 1".
        EXPECT_EQ(window->steps,
                  (QStringList{"ToolbarInitialize", "LoadSoftwareUpdateSettings", "LoadDebugSettings",
                               "ConfigureControls", QStringLiteral("ChangeTitle %1 0 1").arg(c.pane)}))
            << c.saved.value_or(-100);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->IncludeInWindowMenu);
        EXPECT_EQ(WindowList::FrontWindow(), window);
    }
}

TEST(PreferencesWindow, AskingAgainOnlyBringsTheOpenWindowForward)
{
    PreferenceFolders folders;
    CorePreferences::Load();
    PreferencesMaker maker;
    EditPreferences()->SetEnabled(true);
    EditPreferences()->Action()->trigger();
    ASSERT_EQ(maker.made.size(), 1);
    FakePreferences* prefs = maker.made[0];
    ASSERT_TRUE(QTest::qWaitForWindowExposed(prefs));
    // A copy of the steps from the first opening, to compare with after the second request.
    const QStringList filled = prefs->steps;

    Document other;
    other.Constructor();
    other.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // Another window has to be in front first, or bringing the preferences forward would change
    // nothing that could be seen.
    ASSERT_EQ(WindowList::FrontWindow(), &other);
    // The saved pane changes while the window is open. An opener that chose the pane again would
    // add a ChangeTitle step, and the comparison below would fail.
    SaveLastPanel(2);
    EXPECT_TRUE(BecomesFront(prefs, [] {
        EditPreferences()->SetEnabled(true);
        EditPreferences()->Action()->trigger();
    }));
    EXPECT_EQ(maker.made.size(), 1);
    EXPECT_EQ(prefs->steps, filled);  // nothing reloaded

    // The window stays out of the Window menu's list.
    App()->MenuBar()->RunEnablingPass();
    // Two windows are open but one is listed, because the opener has cleared IncludeInWindowMenu
    // on the preferences window.
    ASSERT_EQ(GlobalMethods::xWindowMenuItems().size(), 1);
    EXPECT_EQ(GlobalMethods::xWindowMenuItems()[0]->Text(), QStringLiteral("Game"));
}

TEST(PreferencesWindow, WithoutTheWindowNothingOpensAndALineIsLogged)
{
    // There is no PreferencesMaker here, so the service has no function to call; the opener has to
    // notice that, log it and return.
    LogCapture log;
    const QList<QWidget*> before = WindowList::OpenWindows();
    GlobalMethods::ShowPreferencesWindow(false);
    EXPECT_EQ(WindowList::OpenWindows(), before);
    EXPECT_TRUE(log.Contains(QStringLiteral("No preferences window can be made.")));
}

namespace {

// No program that could open an address can be found while it lives.
class NoOpenerOnThePath {
public:
    // Keeps both variables before changing them, so that the destructor can restore the
    // environment of the whole process for later tests.
    NoOpenerOnThePath() : path_(qgetenv("PATH")), browser_(qgetenv("BROWSER"))
    {
        qputenv("PATH", QByteArray(TOLVANE_BINARY_DIR "/no-such-folder"));
        qunsetenv("BROWSER");
    }
    ~NoOpenerOnThePath()
    {
        qputenv("PATH", path_);
        // An unset variable reads as empty, so BROWSER then stays unset instead of coming back as
        // an empty value.
        if (!browser_.isEmpty())
            qputenv("BROWSER", browser_);
    }

private:
    QByteArray path_;
    QByteArray browser_;
};

}  // namespace

TEST(OpeningAddresses, WhenNoBrowserStartsTheUserIsToldTheAddress)
{
    const QString help = BuildSettings::ServerBaseUrl() + QStringLiteral("/support/wiki/index.php/Tolvane");
    const QString notes =
        QFileInfo(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/HTML/releasenotes.html")).canonicalFilePath();
    const struct {
        MenuItem* item;
        QString shown;  // the address as the message gives it: a local file by its path
    } cases[] = {{HelpHelp(), help}, {HelpReleaseNotes(), notes}};
    for (const auto& c : cases) {
        QStringList tried;
        ChangeServices<PlatformServices>([&](auto& services) {
            // Returning false plays the part of a browser that does not start, which is what leads
            // to the message.
            services.OpenUrl = [&tried](const QString& url) {
                tried.append(url);
                return false;
            };
        });
        MessageRecorder messages;
        c.item->SetEnabled(true);
        c.item->Action()->trigger();
        // Cleared before the checks, because a failed ASSERT leaves the test at once and the
        // service would be left with a reference to a list that is gone.
        ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; });
        // One request makes one attempt; a failure is reported and not tried again.
        EXPECT_EQ(tried.size(), 1) << c.item->Name.toStdString();
        ASSERT_EQ(messages.Messages().size(), 1) << c.item->Name.toStdString();
        EXPECT_EQ(messages.Messages()[0].Header, QStringLiteral("The page could not be opened."));
        const QString description = messages.Messages()[0].Description;
        EXPECT_TRUE(description.contains(QStringLiteral("open this address yourself:\n\n"))) << description.toStdString();
        // The address is the last line of the text, so it is cut off after the last line break.
        const QString address = description.section(QLatin1Char('\n'), -1);
        // canonicalFilePath() is empty for a path that does not exist. A web address is therefore
        // compared as it stands, and a local file by its canonical path.
        const QString canonical = QFileInfo(address).canonicalFilePath();
        EXPECT_EQ(canonical.isEmpty() ? address : canonical, c.shown);
        EXPECT_FALSE(messages.Messages()[0].Modal);
    }
}

TEST(OpeningAddresses, TheSystemOpenerThatFindsNoBrowserLeadsToTheMessage)
{
    // OpenUrl is not replaced in this test, so the request takes the program's normal road and
    // fails because no opener can be found.
    const NoOpenerOnThePath nothing;
    MessageRecorder messages;
    EXPECT_FALSE(GlobalMethods::OpenAddress(QStringLiteral("https://www.pelmar.invalid/support")));
    ASSERT_EQ(messages.Messages().size(), 1);
    // The address closes the message after an empty line, whole and unchanged, so the user can
    // copy it.
    EXPECT_TRUE(messages.Messages()[0].Description.endsWith(QStringLiteral("\n\nhttps://www.pelmar.invalid/support")));
}
