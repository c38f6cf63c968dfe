// The update-available window and the web-notice window on a real display: their keys, their
// boxes, their buttons, their resizing, and what they show, read back from the screen.
#include "UpdateTestSupport.h"
#include "app/PreferenceTestSupport.h"

#include "common/CorePreferences.h"
#include "common/UpdateCheckStatus.h"
#include "common/Prefs.h"
#include "controls/ApplicationIconCanvas.h"
#include "controls/HTMLViewerZRQ.h"
#include "files/XMLExtension.h"
#include "platform/BuildSettings.h"
#include "platform/PlatformServices.h"
#include "platform/PropertyListValue.h"
#include "platform/UrlOpener.h"
#include "prefs/ccSoftwareUpdate.h"
#include "prefs/wndPreferences.h"
#include "support/ChangeServices.h"
#include "support/MessageRecorder.h"
#include "update/UpdateFeed.h"
#include "update/WebNotice.h"
#include "update/wndUpdateAvailable.h"
#include "update/wndWebNotice.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Private preferences, a browser that only notes what it was asked to open, and every window
// of the test closed at the end.
class UpdateWindows : public ::testing::Test {
protected:
    // Runs after the members are built, so folders is in place before the preferences are loaded.
    // The opener captures the fixture, which ties its life to that of the test.
    void SetUp() override
    {
        CorePreferences::Load();
        ChangeServices<PlatformServices>([&](auto& services) {
            services.OpenUrl = [this](const QString& url) {
                opened.append(url);
                // True reports that a browser started. Download closes its window on that answer
                // and stays open on false.
                return true;
            };
        });
    }
    void TearDown() override
    {
        // The opener must go before the fixture does, or a later call would append to a list that
        // no longer exists.
        ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; });
        for (QWidget* window : WindowList::OpenWindows())
            window->close();
        // Closed windows are deleted through the event loop, so it runs for a moment before the
        // status they follow is reset.
        Spin(50);
        // The status is shared by the whole process, so a check or switch left over from one test
        // would show in the next.
        UpdateCheckStatus::Shared().Reset();
    }

    // Filled in by hand, so these tests do not depend on the XML reader. Version 2.0 is what the
    // window texts and the skipped version are compared with.
    static UpdateFeed NewerFeed(const QString& download = QStringLiteral("https://example.org/Tolvane-2.0.tar.gz"))
    {
        UpdateFeed feed;
        feed.Result = UpdateFeed::Reading::ProductFound;
        feed.Version = QStringLiteral("2.0");
        feed.DownloadAddress = download;
        feed.ReleaseNotes = QStringLiteral("<h1>Faster planes</h1><p>More snow on every roof.</p>");
        return feed;
    }

    template <typename Window>
    static void Activate(Window& window)
    {
        // A failed ASSERT leaves just this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. Key presses need the window to be
        // active, not merely on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Dark pixels (text) inside the area of the window's picture.
    static int Ink(const QImage& picture, const QRect& area)
    {
        // The area is in picture pixels, so callers multiply window points by the device pixel
        // ratio: at a ratio of 2, a box at (20, 100) is read from (40, 200). QRect's bottom() and
        // right() are the last row and column inside it, hence the loops include them.
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(picture.pixel(x, y)) < 100)
                    ++ink;
        return ink;
    }

    static QString Stored(const Preference<QString>& text) { return text.Read(); }

    PreferenceFolders folders;
    QStringList opened;
};

}  // namespace

TEST_F(UpdateWindows, TheOfferShowsTheVersionsAndTheReleaseNotes)
{
    // The test does not own the window. It is deleted some time after it closes, and TearDown
    // closes whatever is still open.
    wndUpdateAvailable* window = wndUpdateAvailable::Offer(NewerFeed());
    ASSERT_NO_FATAL_FAILURE(Activate(*window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Update Available"));
    EXPECT_EQ(window->size(), QSize(550, 500));
    EXPECT_EQ(window->lblMessage()->text(), QStringLiteral("There is an update for Tolvane available and ready for download!"));
    EXPECT_EQ(window->lblThixVersionName()->text(), QStringLiteral("This Version: ") + BuildSettings::ShortVersion());
    EXPECT_EQ(window->lblCurrentVersion()->text(), QStringLiteral("What's new in Tolvane 2.0:"));
    EXPECT_TRUE(window->htmlReleaseNotes()->toPlainText().contains(QStringLiteral("Faster planes")));
    EXPECT_EQ(window->htmlReleaseNotes()->TemporaryPages().size(), 1u);

    // The notes are laid out a little after they are set.
    QImage picture;
    QRect notes;
    qreal scale = 1;
    // Each try takes a new picture and stores its scale and the notes' place, so the pixel checks
    // below use the very picture that passed.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        picture = window->grab().toImage();
        scale = picture.devicePixelRatio();
        // geometry() is relative to the parent, which serves as window coordinates because the
        // notes lie directly in the window. The notice test has to map them instead.
        notes = window->htmlReleaseNotes()->geometry();
        return Ink(picture, QRect(notes.topLeft() * scale, notes.size() * scale)) > 100;
    }, 5000)) << "the notes' text";
    // The frame one point outside the notes, in the dark bevel colour.
    const QRgb frame = window->palette().color(QPalette::Dark).rgb();
    // left() is the first column inside the box, so one less is the frame. Likewise bottom() is
    // the last row inside: a box from row 100 with height 50 ends at 149, and its frame is at 150.
    EXPECT_EQ(picture.pixel(QPoint(notes.left() - 1, notes.center().y()) * scale), frame);
    EXPECT_EQ(picture.pixel(QPoint(notes.center().x(), notes.bottom() + 1) * scale), frame);
}

TEST_F(UpdateWindows, AFeedWithoutReleaseNotesSaysSoInTheirBox)
{
    // Notes made of nothing but spaces and line breaks count as none.
    for (const char* notes : {"", " \n\t "}) {
        UpdateFeed feed = NewerFeed();
        feed.ReleaseNotes = QString::fromLatin1(notes);
        wndUpdateAvailable* window = wndUpdateAvailable::Offer(feed);
        ASSERT_NO_FATAL_FAILURE(Activate(*window));
        EXPECT_EQ(window->htmlReleaseNotes()->toPlainText().trimmed(), UpdateFeed::NoReleaseNotesText())
            << "notes \"" << notes << "\"";
        // The box shows it: no blank white box under "What's new".
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QImage picture = window->grab().toImage();
            const qreal scale = picture.devicePixelRatio();
            const QRect box = window->htmlReleaseNotes()->geometry();
            // One line of text, where an empty page leaves none.
            return Ink(picture, QRect(box.topLeft() * scale, box.size() * scale)) > 30;
        }, 5000)) << "notes \"" << notes << "\"";
        window->close();
    }
    // Notes of their own are shown as they are, without the remark.
    wndUpdateAvailable* window = wndUpdateAvailable::Offer(NewerFeed());
    // The document's text can be read before it is painted, so this window need not be activated.
    EXPECT_FALSE(window->htmlReleaseNotes()->toPlainText().contains(UpdateFeed::NoReleaseNotesText()));
}

TEST_F(UpdateWindows, EscapePressesIgnoreAndReturnDownload)
{
    // QPointer becomes null when the window is deleted, which gives the test something to wait
    // for. A plain pointer would dangle.
    QPointer<wndUpdateAvailable> ignored = wndUpdateAvailable::Offer(NewerFeed());
    ASSERT_NO_FATAL_FAILURE(Activate(*ignored));
    // The key goes to the notes rather than to the window, because a focused child sees a key
    // first and must not keep it from the Ignore button.
    QTest::keyClick(ignored->htmlReleaseNotes(), Qt::Key_Escape);
    ASSERT_TRUE(SpinUntil([&] { return ignored.isNull(); }));
    EXPECT_TRUE(opened.isEmpty());

    QPointer<wndUpdateAvailable> downloaded = wndUpdateAvailable::Offer(NewerFeed());
    ASSERT_NO_FATAL_FAILURE(Activate(*downloaded));
    // Return is sent to a check box for the same reason: it has to press Download whichever
    // control has the focus.
    QTest::keyClick(downloaded->chkUpdates(), Qt::Key_Return);
    ASSERT_TRUE(SpinUntil([&] { return downloaded.isNull(); }));
    // The list was not cleared after the first window, so one entry covers both: Ignore opened
    // nothing and Download opened one address.
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/Tolvane-2.0.tar.gz")});
}

TEST_F(UpdateWindows, DownloadOpensOnlyAWebAddress)
{
    const struct {
        const char* what;
        // Web addresses are opened as given, and an empty one falls back to the home page with a
        // slash added. A file, a bare path or a script opens nothing and gives one message.
        QString address;
        QStringList opened;
        int messages;
    } cases[] = {
        {"a web address", QStringLiteral("http://example.org/t.tar.gz"), {QStringLiteral("http://example.org/t.tar.gz")}, 0},
        {"none: the maker's home page", QString(), {BuildSettings::ServerBaseUrl() + QStringLiteral("/")}, 0},
        {"a file", QStringLiteral("file:///etc/passwd"), {}, 1},
        {"a program", QStringLiteral("/usr/bin/xterm"), {}, 1},
        {"a script", QStringLiteral("javascript:alert(1)"), {}, 1},
    };
    for (const auto& c : cases) {
        opened.clear();
        // The recorder keeps the messages of earlier cases, so each case counts from here. If the
        // file case brought the total to 1, the program case starts at 1, ends at 2 and has added
        // 1.
        const qsizetype told = folders.Messages().size();
        QPointer<wndUpdateAvailable> window = wndUpdateAvailable::Offer(NewerFeed(c.address));
        window->btnClose()->click();
        EXPECT_EQ(opened, c.opened) << c.what;
        EXPECT_EQ(folders.Messages().size() - told, c.messages) << c.what;
        if (c.messages) {
            EXPECT_EQ(folders.Messages().last(), wndUpdateAvailable::RefusedDownloadMessage());
        }
        // The window also closes after a refused address, unlike after a browser that fails to
        // start, where a second try can help.
        EXPECT_TRUE(SpinUntil([&] { return window.isNull(); })) << c.what;
    }
}

namespace {

// The system's own opener, with no program on the path that could open an address.
class NoBrowserOnThePath {
public:
    // Both variables are saved before either is changed, so the destructor can put them back even
    // if the test stops at a failed ASSERT.
    NoBrowserOnThePath() : path_(qgetenv("PATH")), browser_(qgetenv("BROWSER"))
    {
        // An empty function selects the system's own opener, so the fixture's recording one has to
        // be taken out first.
        ChangeServices<PlatformServices>([&](auto& services) { services.OpenUrl = {}; });
        qputenv("PATH", QByteArray(TOLVANE_BINARY_DIR "/no-such-folder"));
        qunsetenv("BROWSER");
    }
    ~NoBrowserOnThePath()
    {
        qputenv("PATH", path_);
        // qgetenv gives an empty value both for an unset variable and for an empty one, and in
        // both cases BROWSER is left unset.
        if (!browser_.isEmpty())
            qputenv("BROWSER", browser_);
    }

private:
    QByteArray path_;
    QByteArray browser_;
};

}  // namespace

TEST_F(UpdateWindows, WhenNoBrowserStartsDownloadTellsTheAddressAndTheWindowStays)
{
    const QString address = QStringLiteral("https://download.tolvane.invalid/Tolvane-2.0.tar.gz");
    // The two rounds fail in different places, first in an opener that returns false and then in
    // the system's own, and the user must be told the same thing.
    for (const bool systemOpener : {false, true}) {
        const char* what = systemOpener ? "no browser on the path" : "a browser that fails";
        QStringList tried;
        // Held in an optional so that one round of the two changes the environment, and so that it
        // can be restored halfway through the body.
        std::optional<NoBrowserOnThePath> nothing;
        if (systemOpener) {
            nothing.emplace();
        } else {
            ChangeServices<PlatformServices>([&](auto& services) {
                // Captures a variable of this round by reference. The opener installed further
                // down replaces it before the round ends.
                services.OpenUrl = [&tried](const QString& url) {
                    tried.append(url);
                    return false;
                };
            });
        }
        // Made anew in each round, so the single message expected below belongs to this one.
        MessageRecorder told;
        QPointer<wndUpdateAvailable> window = wndUpdateAvailable::Offer(NewerFeed(address));
        ASSERT_NO_FATAL_FAILURE(Activate(*window));
        QTest::keyClick(window->chkUpdates(), Qt::Key_Return);
        // In the system round no recording opener is installed, so nothing can be noted here. The
        // message is the evidence that opening was tried.
        EXPECT_EQ(tried, systemOpener ? QStringList() : QStringList{address}) << what;
        ASSERT_EQ(told.Messages().size(), 1) << what;
        EXPECT_EQ(told.Messages()[0].Header, QStringLiteral("The page could not be opened.")) << what;
        EXPECT_TRUE(told.Messages()[0].Description.endsWith(QStringLiteral("\n\n") + address)) << what;
        EXPECT_FALSE(told.Messages()[0].Modal) << what;
        ASSERT_FALSE(window.isNull()) << what;
        EXPECT_TRUE(window->isVisible()) << what << ": the offer stays open to try again";
        // Puts PATH and BROWSER back. In the round without the changed environment the optional is
        // empty and this does nothing.
        nothing.reset();

        // Once a browser starts, Download opens the address and the window goes.
        ChangeServices<PlatformServices>([&](auto& services) {
            services.OpenUrl = [this](const QString& url) {
                opened.append(url);
                return true;
            };
        });
        opened.clear();
        window->btnClose()->click();
        EXPECT_EQ(opened, QStringList{address}) << what;
        EXPECT_TRUE(SpinUntil([&] { return window.isNull(); })) << what;
    }
}

TEST_F(UpdateWindows, TheBoxesActOnThePreferencesAtOnce)
{
    // The preferences window is made and loaded first, so that it is already open when the update
    // window changes the switch they share.
    const std::unique_ptr<wndPreferences> prefs(wndPreferences::Make());
    prefs->LoadSoftwareUpdateSettings();
    QCheckBox* atLaunch = prefs->ccSoftwareUpdate1().chkSUCheckAtStartup();
    ASSERT_TRUE(atLaunch->isChecked());
    // An older skipped version is stored on purpose: the box stands for the offered 2.0, so a
    // stored 1.5 must leave it unticked.
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateIgnoreVersion"), QStringLiteral("1.5"));
    wndUpdateAvailable* window = wndUpdateAvailable::Offer(NewerFeed());
    ASSERT_NO_FATAL_FAILURE(Activate(*window));
    EXPECT_TRUE(window->chkUpdates()->isChecked()) << "the launch check is on by default";
    EXPECT_FALSE(window->chkDoNotRemind()->isChecked());

    // Clicks near the left edge, on the box itself. The default is the middle of the control,
    // which may lie beyond the end of a short label, where a check box does not react.
    QTest::mouseClick(window->chkUpdates(), Qt::LeftButton, {}, QPoint(5, window->chkUpdates()->height() / 2));
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup")));
    EXPECT_FALSE(atLaunch->isChecked()) << "the open preferences window follows";

    QTest::mouseClick(window->chkDoNotRemind(), Qt::LeftButton, {}, QPoint(5, window->chkDoNotRemind()->height() / 2));
    EXPECT_EQ(Stored(Prefs::SoftwareUpdateIgnoreVersion), QStringLiteral("2.0"));
    QTest::mouseClick(window->chkDoNotRemind(), Qt::LeftButton, {}, QPoint(5, window->chkDoNotRemind()->height() / 2));
    EXPECT_TRUE(CorePreferences::GetPrefsStoredValue(Prefs::SoftwareUpdateIgnoreVersion.Key()).IsNil())
        << "unticked removes the key, whatever it held before";

    // Ticks the box again, since the click before removed the key, to show that closing through
    // Download does not clear the choice.
    QTest::mouseClick(window->chkDoNotRemind(), Qt::LeftButton, {}, QPoint(5, window->chkDoNotRemind()->height() / 2));
    window->btnClose()->click();
    EXPECT_EQ(Stored(Prefs::SoftwareUpdateIgnoreVersion), QStringLiteral("2.0"))
        << "Download keeps the version skipped";
}

TEST_F(UpdateWindows, TheUpdateWindowsControlsFollowItsEdges)
{
    wndUpdateAvailable* window = wndUpdateAvailable::Offer(NewerFeed());
    ASSERT_NO_FATAL_FAILURE(Activate(*window));
    // The starting places are kept, and the checks below add the growth to them: the window goes
    // from 550 by 500 to 750 by 600, which is 200 wider and 100 taller.
    const QRect icon = window->cvsAppIcon()->geometry();
    const QRect label = window->lblDetails()->geometry();
    const QRect notes = window->htmlReleaseNotes()->geometry();
    const QRect box = window->chkDoNotRemind()->geometry();
    const QRect ignore = window->btnIgnore()->geometry();
    const QRect download = window->btnClose()->geometry();
    window->resize(750, 600);
    // The layout follows the resize through the event loop, so the places are compared once the
    // notes have grown.
    ASSERT_TRUE(SpinUntil([&] { return window->htmlReleaseNotes()->width() == notes.width() + 200; }));
    EXPECT_EQ(window->cvsAppIcon()->geometry(), icon);
    // adjusted() with 200 in third place moves the right edge alone, so the label stretches.
    // translated() moves a control without changing its size, as with the buttons below.
    EXPECT_EQ(window->lblDetails()->geometry(), label.adjusted(0, 0, 200, 0));
    EXPECT_EQ(window->htmlReleaseNotes()->geometry(), notes.adjusted(0, 0, 200, 100));
    EXPECT_EQ(window->chkDoNotRemind()->geometry(), box.translated(0, 100));
    EXPECT_EQ(window->btnIgnore()->geometry(), ignore.translated(0, 100));
    EXPECT_EQ(window->btnClose()->geometry(), download.translated(200, 100));
    window->resize(300, 200);
    // 200 is asked for and 368 is what the minimum allows, so reaching that height shows that the
    // request was handled.
    ASSERT_TRUE(SpinUntil([&] { return window->height() == 368; }));
    EXPECT_EQ(window->size(), QSize(500, 368)) << "no smaller than its minimum";
}

TEST_F(UpdateWindows, TheNoticeWindowShowsTheNoticeInItsWhiteFrame)
{
    WebNotice notice;
    notice.Result = WebNotice::Reading::Notice;
    notice.UUID = 42;
    notice.Message = QStringLiteral("<h1>Holiday hours</h1><p>Our support desk closes early.</p>"
                                    "<p><a href='file:///etc/passwd'>a file</a> <a href='https://example.org/'>web</a></p>");
    wndWebNotice* window = wndWebNotice::Present(notice);
    ASSERT_NO_FATAL_FAILURE(Activate(*window));
    EXPECT_EQ(window->windowTitle(), QString());
    EXPECT_EQ(window->size(), QSize(640, 475));
    EXPECT_EQ(window->ThisUUID, 42);
    EXPECT_TRUE(window->htmlMessage()->toPlainText().contains(QStringLiteral("Holiday hours")));
    // The message lies inside Rectangle1, so its own geometry starts at (1, 1) there. Mapping it
    // to the window gives the place in the picture.
    const QRect message(window->htmlMessage()->mapTo(window, QPoint(0, 0)), window->htmlMessage()->size());
    // The message is laid out a little after it is set.
    QImage picture;
    qreal scale = 1;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        picture = window->grab().toImage();
        scale = picture.devicePixelRatio();
        return Ink(picture, QRect(message.topLeft() * scale, message.size() * scale)) > 100;
    }, 5000)) << "the notice's text";
    const QRect frame = window->Rectangle1()->geometry();
    EXPECT_EQ(frame, QRect(96, 42, 524, 343));
    EXPECT_EQ(QColor(picture.pixel(QPoint(frame.left(), frame.center().y()) * scale)), QColor(179, 179, 179));
    // right() is 96 + 524 - 1 = 619 and bottom() is 42 + 343 - 1 = 384, so the point read is (616,
    // 381). That is inside the message, near its corner, and shows that the page is white up to
    // there.
    EXPECT_EQ(QColor(picture.pixel(QPoint(frame.right() - 3, frame.bottom() - 3) * scale)), QColor(Qt::white));
    // One point of frame stays free on each side: 524 - 2 = 522 and 343 - 2 = 341.
    EXPECT_EQ(message, QRect(97, 43, 522, 341));

    // A link from the server reaches the browser only as a web address.
    Q_EMIT window->htmlMessage()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    Q_EMIT window->htmlMessage()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/")});
}

TEST_F(UpdateWindows, ReturnPressesDoneAndEscapeRemindMeLater)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Done stores the notice's number, here 8, while Remind Me Later stores nothing, so the
        // notice can come back.
        const char* acknowledged;
    } cases[] = {
        {Qt::Key_Return, {}, "8"},
        {Qt::Key_Enter, Qt::KeypadModifier, "8"},
        {Qt::Key_Escape, {}, ""},
        {Qt::Key_Period, Qt::ControlModifier, ""},
    };
    for (const auto& c : cases) {
        // Cleared for each key, or the 8 stored by Return would still be there when Escape is
        // checked.
        Prefs::WebNoticesAcknowledged.Write(QString());
        WebNotice notice;
        notice.UUID = 8;
        QPointer<wndWebNotice> window = wndWebNotice::Present(notice);
        ASSERT_NO_FATAL_FAILURE(Activate(*window));
        // Sent to the check box, so the window has to act on the key although another control has
        // the focus.
        QTest::keyClick(window->chkShowAnnouncements(), c.key, c.modifiers);
        ASSERT_TRUE(SpinUntil([&] { return window.isNull(); })) << c.key;
        EXPECT_EQ(Stored(Prefs::WebNoticesAcknowledged), QString::fromLatin1(c.acknowledged)) << c.key;
        // The ignored notices are a separate list, which must stay empty because none of these
        // keys presses Ignore.
        EXPECT_TRUE(Stored(Prefs::WebNoticesIgnored).isEmpty());
    }
}

TEST_F(UpdateWindows, TheNoticeWindowGrowsWithItsFrameAndButtonsAtTheBottom)
{
    WebNotice notice;
    notice.UUID = 1;
    wndWebNotice* window = wndWebNotice::Present(notice);
    ASSERT_NO_FATAL_FAILURE(Activate(*window));
    const QRect done = window->btnDone()->geometry();
    const QRect later = window->btnRemindMeLater()->geometry();
    const QRect ignore = window->btnIgnore()->geometry();
    const QRect box = window->chkShowAnnouncements()->geometry();
    const QRect label = window->lblBigInfo()->geometry();
    window->resize(840, 575);
    // The window grows by 200 and 100 from 640 by 475, so the frame's width becomes 524 + 200 =
    // 724. Waiting for it lets the layout finish before the other controls are compared.
    ASSERT_TRUE(SpinUntil([&] { return window->Rectangle1()->width() == 724; }));
    EXPECT_EQ(window->Rectangle1()->geometry(), QRect(96, 42, 724, 443));
    // Relative to the frame, so the corner stays at (1, 1) while the size grows to 724 - 2 by 443
    // - 2.
    EXPECT_EQ(window->htmlMessage()->geometry(), QRect(1, 1, 722, 441));
    EXPECT_EQ(window->lblBigInfo()->geometry(), label.adjusted(0, 0, 200, 0));
    EXPECT_EQ(window->btnDone()->geometry(), done.translated(200, 100));
    EXPECT_EQ(window->btnRemindMeLater()->geometry(), later.translated(200, 100));
    EXPECT_EQ(window->btnIgnore()->geometry(), ignore.translated(0, 100));
    EXPECT_EQ(window->chkShowAnnouncements()->geometry(), box.translated(0, 100));
    window->resize(500, 300);
    // The size the window opens with is also its smallest, so asking for 500 by 300 takes it back
    // to 640 by 475.
    ASSERT_TRUE(SpinUntil([&] { return window->height() == 475; }));
    EXPECT_EQ(window->size(), QSize(640, 475));
}

TEST_F(UpdateWindows, TheNoticesPageFileGoesWithItsWindow)
{
    WebNotice notice;
    notice.UUID = 5;
    notice.Message = QStringLiteral("<p>Bye</p>");
    wndWebNotice* window = wndWebNotice::Present(notice);
    ASSERT_EQ(window->htmlMessage()->TemporaryPages().size(), 1u);
    // Copied out of the list, because the list belongs to the viewer and goes with the window,
    // while the file is still asked about afterwards.
    const FolderItem page = window->htmlMessage()->TemporaryPages().front();
    EXPECT_TRUE(page.Exists());
    window->btnRemindMeLater()->click();
    // The file goes when the window is deleted, which happens after the click returns, so the test
    // waits for it.
    ASSERT_TRUE(SpinUntil([&] { return !page.Exists(); }));
}

TEST_F(UpdateWindows, ThePreferencesPaneAndTheUpdateWindowFollowOneStatus)
{
    // Neither window knows of the other. A click in one changes this status, and its signal
    // updates the box in the other, so the test drives the switch from the status, from the pane
    // and from the update window in turn.
    UpdateCheckStatus& status = UpdateCheckStatus::Shared();
    const std::unique_ptr<wndPreferences> prefs(wndPreferences::Make());
    prefs->LoadSoftwareUpdateSettings();
    ccSoftwareUpdate& pane = prefs->ccSoftwareUpdate1();
    wndUpdateAvailable* offer = wndUpdateAvailable::Offer(NewerFeed());
    ASSERT_NO_FATAL_FAILURE(Activate(*offer));
    ASSERT_TRUE(pane.chkSUCheckAtStartup()->isChecked());
    ASSERT_TRUE(offer->chkUpdates()->isChecked());

    // The launch switch, wherever it changes: both boxes show it.
    status.SetCheckAtLaunch(false);
    EXPECT_FALSE(pane.chkSUCheckAtStartup()->isChecked());
    EXPECT_FALSE(offer->chkUpdates()->isChecked());
    pane.chkSUCheckAtStartup()->click();
    EXPECT_TRUE(offer->chkUpdates()->isChecked()) << "the update window follows the pane";
    EXPECT_TRUE(status.CheckAtLaunch());
    offer->chkUpdates()->click();
    EXPECT_FALSE(pane.chkSUCheckAtStartup()->isChecked()) << "the pane follows the update window";
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(QStringLiteral("CheckUpdatesAtStartup")));
    // The changes have now gone both ways, and neither window may be left marked as still
    // assigning.
    EXPECT_FALSE(offer->assigningValues);
    EXPECT_FALSE(pane.assigningValues);

    // A check runs, and a pane built while it runs shows it as the first one does.
    status.BeginCheck();
    status.ShowProgress(40, 100);
    // This pane missed the signals sent so far, so it must read the current status while it is
    // being made instead of waiting for the next change.
    const std::unique_ptr<wndPreferences> later(wndPreferences::Make());
    later->LoadSoftwareUpdateSettings();
    for (ccSoftwareUpdate* each : {&pane, &later->ccSoftwareUpdate1()}) {
        const char* which = each == &pane ? "the open pane" : "the pane built later";
        EXPECT_EQ(each->lblLastThisCheck()->text(), QStringLiteral("Checking...")) << which;
        // isHidden() is asked because these preferences windows are not shown by the test, and
        // isVisible() is false for a child of a window that is not on the screen.
        EXPECT_FALSE(each->progUpdates()->isHidden()) << which;
        EXPECT_EQ(each->progUpdates()->value(), 40) << which;
        EXPECT_EQ(each->progUpdates()->maximum(), 100) << which;
        // The bar and this label take turns: the bar shows during a check, the label after it.
        EXPECT_TRUE(each->lblLastChecked()->isHidden()) << which;
        EXPECT_FALSE(each->btnUpdateCheck()->isEnabled()) << which;
        EXPECT_FALSE(each->chkSUCheckAtStartup()->isChecked()) << which;
    }

    // An answer of unknown length, then the outcome: every pane shows each step.
    status.ShowProgress(0, 0);
    const QDateTime moment(QDate(2026, 12, 24), QTime(18, 30));
    status.EndCheck(QStringLiteral("No new software updates were available."), moment);
    for (ccSoftwareUpdate* each : {&pane, &later->ccSoftwareUpdate1()}) {
        // EndCheck hides the bar but leaves its maximum at 0, which shows that the step of unknown
        // length reached both panes.
        EXPECT_EQ(each->progUpdates()->maximum(), 0);
        EXPECT_EQ(each->lblLastThisCheck()->text(), QStringLiteral("No new software updates were available."));
        // The expected text comes from the same formatter as the label's, so the check does not
        // depend on how dates are written on this machine.
        EXPECT_EQ(each->lblLastChecked()->text(), XMLExtension::NiceDateZRQ(moment, true));
        EXPECT_FALSE(each->lblLastChecked()->isHidden());
        EXPECT_TRUE(each->progUpdates()->isHidden());
        EXPECT_TRUE(each->btnUpdateCheck()->isEnabled());
    }
    EXPECT_FALSE(offer->chkUpdates()->isChecked()) << "a check leaves the launch switch alone";
}
