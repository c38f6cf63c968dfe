/*
 * Tests message boxes at three levels: splitting the text into header and description, computing
 * the window layout from text heights, and showing real windows. A modal message blocks its
 * caller, so a timer reads and dismisses the window from inside the modal loop, and the test then
 * checks the copied values. Non-modal windows are found among the application's top-level widgets.
 * While a MessageRecorder is alive it receives the messages instead, and no window opens.
 */
#include "common/GlobalMethods.h"
#include "dialogs/MsgBoxWindow.h"
#include "dialogs/wndMsgBox.h"
#include "dialogs/wndMsgBoxModal.h"

#include "platform/MenuItems.h"
#include "controls/ApplicationIconCanvas.h"
#include "platform/MessagePresenter.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using GlobalMethods::MsgBoxZRQ;
using GlobalMethods::SplitMessage;

namespace {

// What a test read from a message window while it was on screen.
struct Seen {
    // Stays false if no window was read. Tests assert it first, because the other fields would
    // then hold only their defaults.
    bool found = false;
    QString header, description;
    bool headerVisible = false;
    int descriptionTop = 0, descriptionHeight = 0, buttonTop = 0, windowWidth = 0, windowHeight = 0;
    // Starts at the value the modal tests reject, so a field that was never filled in cannot pass.
    bool includeInWindowMenu = true;
    bool modal = false;
    bool plainText = false;
};

// Copies plain values out of the window rather than keeping a pointer, since the window may be
// gone by the time the test checks them. Any window type with these labels, button and members
// will do.
template <typename Window>
Seen Read(Window* window)
{
    Seen seen;
    seen.found = true;
    seen.header = window->lblHeader()->text();
    seen.description = window->lblDescription()->text();
    seen.headerVisible = window->lblHeader()->isVisible();
    seen.descriptionTop = window->lblDescription()->y();
    seen.descriptionHeight = window->lblDescription()->height();
    seen.buttonTop = window->btnDismiss()->y();
    seen.windowWidth = window->width();
    seen.windowHeight = window->height();
    seen.includeInWindowMenu = window->IncludeInWindowMenu;
    seen.modal = window->isModal();
    // Both labels must be plain; one that accepts markup is enough to make this false.
    seen.plainText = window->lblHeader()->textFormat() == Qt::PlainText &&
                     window->lblDescription()->textFormat() == Qt::PlainText;
    return seen;
}

// Hidden windows are left out, so a window that was closed but not yet deleted does not count as
// open.
QList<wndMsgBox*> OpenMessageWindows()
{
    QList<wndMsgBox*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<wndMsgBox*>(w); box && box->isVisible())
            found.append(box);
    return found;
}

// Shows a modal message and, from inside its modal loop, reads the window and presses Return.
Seen ShowModalAndDismiss(const QString& text)
{
    Seen seen;
    QTimer poll;
    poll.setInterval(10);
    // MsgBoxZRQ does not return while the window is up, so the reading has to happen in an event
    // handled by its modal loop. The timer repeats because the window may not be visible at the
    // first tick.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<wndMsgBoxModal*>(QApplication::activeModalWidget());
        // Once the window has been read, later ticks do nothing, so Return is pressed only once.
        if (!box || !box->isVisible() || seen.found)
            return;
        // Read before the key press, because Return dismisses the window.
        seen = Read(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    MsgBoxZRQ(text, false, true);
    return seen;
}

}  // namespace

TEST(SplitMessage, TheFirstBlankLineSeparatesHeaderAndDescription)
{
    struct Case {
        const char* text;
        bool swapQuotes;
        const char* header;
        const char* description;
    };
    // The split falls at the first blank line, whether its line ends are LF, CR or CRLF; a single
    // line end does not split. Everything after it is kept, so "Head\n\n\nBody" leaves "\nBody" as
    // the description. With swapQuotes set, each apostrophe becomes a double quote in both parts.
    const Case cases[] = {
        {"Only a header", false, "Only a header", ""},
        {"Two\nlines", false, "Two\nlines", ""},
        {"Head\n\nBody", false, "Head", "Body"},
        {"Head\r\rBody", false, "Head", "Body"},
        {"Head\r\n\r\nBody", false, "Head", "Body"},
        {"Head\n\nOne\n\nTwo", false, "Head", "One\n\nTwo"},
        {"Head\n\n\nBody", false, "Head", "\nBody"},
        {"Head\n\n", false, "Head", ""},
        {"", false, "", ""},
        {"\n\nBody", false, "", "Body"},
        {"Can't open 'x'\n\nIt's gone", true, "Can\"t open \"x\"", "It\"s gone"},
        {"Can't\n\nIt's", false, "Can't", "It's"},
    };
    for (const Case& c : cases) {
        const GlobalMethods::MessageParts parts = SplitMessage(QString::fromUtf8(c.text), c.swapQuotes);
        EXPECT_EQ(parts.Header, QString::fromUtf8(c.header)) << c.text;
        EXPECT_EQ(parts.Description, QString::fromUtf8(c.description)) << c.text;
    }
}

TEST(MsgBoxGeometry, TheWindowFitsTheTextButNeverLessThanTheIcon)
{
    struct Case {
        bool hasHeader;
        int headerHeight, descriptionHeight;
        int descriptionTop, buttonTop, windowHeight;
    };
    // Text starts at 15, and a header adds its height plus a gap of 8. The button sits 12 below
    // the description but not above 91, and the window ends 40 below the button's top. For heights
    // 34 and 40 that is 15 + 34 + 8 = 57, then 57 + 40 + 12 = 109, then 149. The lower limit of 91
    // is the icon's top 15, its height 64 and the gap of 12.
    const Case cases[] = {
        {false, 0, 0, 15, 91, 131},       // an empty text
        {false, 0, 14, 15, 91, 131},
        {true, 17, 14, 40, 91, 131},      // short texts: the icon decides
        {true, 34, 40, 57, 109, 149},     // 35 + 34 + 40
        {true, 17, 400, 40, 452, 492},    // a long description
    };
    for (const Case& c : cases) {
        const MsgBoxGeometry g = ComputeMsgBoxGeometry(c.hasHeader, c.headerHeight, c.descriptionHeight);
        EXPECT_EQ(g.HeaderVisible, c.hasHeader);
        EXPECT_EQ(g.DescriptionTop, c.descriptionTop);
        EXPECT_EQ(g.ButtonTop, c.buttonTop);
        EXPECT_EQ(g.WindowHeight, c.windowHeight);
    }
}

TEST(MsgBoxZRQ, ARecorderReadsWhatTheUserIsTold)
{
    // With a recorder in place even the modal message returns at once, as nobody has to dismiss a
    // window.
    MessageRecorder recorder;
    MsgBoxZRQ(QStringLiteral("Could not load default level set."), false, true);
    MsgBoxZRQ(QStringLiteral("No levels found in this file!\r\n\r\nThis file may not be in a Tolvane compatible format."),
              false, false);
    // Stops the test here if a message is absent, since the lines below index the list.
    ASSERT_EQ(recorder.Messages().size(), 2);
    EXPECT_EQ(recorder.Messages()[0].Header, QStringLiteral("Could not load default level set."));
    EXPECT_EQ(recorder.Messages()[0].Description, QString());
    EXPECT_TRUE(recorder.Messages()[0].Modal);
    EXPECT_EQ(recorder.Messages()[1].Header, QStringLiteral("No levels found in this file!"));
    EXPECT_EQ(recorder.Messages()[1].Description, QStringLiteral("This file may not be in a Tolvane compatible format."));
    EXPECT_FALSE(recorder.Messages()[1].Modal);
    EXPECT_TRUE(OpenMessageWindows().isEmpty());
}

TEST(MessagePresenter, PlainAlertsReachTheRecorderToo)
{
    MessageRecorder outer;
    {
        MessageRecorder inner;  // the latest recorder hears, and the earlier one is back after it
        // Alert is called directly with the two parts already separated, so no splitting takes
        // part here.
        MessagePresenter::Alert(QStringLiteral("Header"), QStringLiteral("Description"));
        ASSERT_EQ(inner.Messages().size(), 1);
        EXPECT_EQ(inner.Messages()[0].Header, QStringLiteral("Header"));
        EXPECT_EQ(inner.Messages()[0].Description, QStringLiteral("Description"));
        EXPECT_TRUE(inner.Messages()[0].Modal);
    }
    // Destroying the inner recorder installs the outer one again, and the message has not been
    // passed on to it.
    EXPECT_EQ(MessagePresenter::Installed(), &outer);
    EXPECT_TRUE(outer.Messages().isEmpty());
}

TEST(MsgBoxZRQ, AModalMessageShowsAndReturnsOnceDismissed)
{
    const Seen seen = ShowModalAndDismiss(QStringLiteral("Level set loaded\n\nLevel Count: 12"));
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.header, QStringLiteral("Level set loaded"));
    EXPECT_EQ(seen.description, QStringLiteral("Level Count: 12"));
    EXPECT_TRUE(seen.headerVisible);
    EXPECT_TRUE(seen.modal);
    EXPECT_FALSE(seen.includeInWindowMenu);
    EXPECT_TRUE(seen.plainText);
    EXPECT_EQ(seen.windowWidth, 475);
    // Text heights depend on the fonts of the machine, so the expected position is worked out from
    // the measured label instead of a fixed number.
    EXPECT_EQ(seen.buttonTop, std::max(seen.descriptionTop + seen.descriptionHeight + 12, 91));
    EXPECT_EQ(seen.windowHeight, seen.buttonTop + 40);
    // The description lies lower than the top margin plus the gap, which leaves room for a header
    // of some height.
    EXPECT_GT(seen.descriptionTop, 15 + 8);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // gone once MsgBoxZRQ returned
}

TEST(MsgBoxZRQ, AnEmptyTextHidesTheHeader)
{
    const Seen seen = ShowModalAndDismiss(QString());
    ASSERT_TRUE(seen.found);
    // Without a header the description moves up to the top margin, and the icon alone decides the
    // size, as in the first row of the geometry table.
    EXPECT_FALSE(seen.headerVisible);
    EXPECT_EQ(seen.descriptionTop, 15);
    EXPECT_EQ(seen.buttonTop, 91);
    EXPECT_EQ(seen.windowHeight, 131);
}

TEST(MsgBoxZRQ, ALongDescriptionMakesTheWindowTallerButNotWider)
{
    QString body;
    for (int i = 0; i < 40; ++i)
        body += QStringLiteral("This line of the description wraps in the window at its width. ");
    const Seen seen = ShowModalAndDismiss(QStringLiteral("Header\n\n") + body);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.windowWidth, 475);
    // With more than 200 pixels of text the lower limit of 91 cannot apply, so the button position
    // below is checked without it.
    EXPECT_GT(seen.descriptionHeight, 200);
    EXPECT_EQ(seen.buttonTop, seen.descriptionTop + seen.descriptionHeight + 12);
    EXPECT_EQ(seen.windowHeight, seen.buttonTop + 40);
}

TEST(MsgBoxZRQ, MarkupInAMessageIsShownAsText)
{
    const Seen seen = ShowModalAndDismiss(QStringLiteral("<b>file</b> & <a href='x'>y</a>"));
    ASSERT_TRUE(seen.found);
    // text() returns the same string whether or not a label interprets markup, so the label's
    // format has to be checked as well.
    EXPECT_TRUE(seen.plainText);
    EXPECT_EQ(seen.header, QStringLiteral("<b>file</b> & <a href='x'>y</a>"));
}

TEST(MsgBoxZRQ, NonModalMessagesStayOpenBesideEachOther)
{
    MsgBoxZRQ(QStringLiteral("First"), false, false);
    MsgBoxZRQ(QStringLiteral("Second\n\nwith a description"), false, false);
    QList<wndMsgBox*> open = OpenMessageWindows();
    ASSERT_EQ(open.size(), 2);
    QStringList headers;
    for (wndMsgBox* box : open) {
        headers.append(box->lblHeader()->text());
        EXPECT_FALSE(box->IncludeInWindowMenu);
        EXPECT_FALSE(box->isModal());
        EXPECT_EQ(box->width(), 475);
        // The icon's lower edge is at 15 + 64 = 79, from which the lowest button position of 91
        // follows.
        EXPECT_EQ(box->cvsAppIcon()->geometry(), QRect(24, 15, 64, 64));
    }
    // Qt promises no order for its top-level widgets, so the headers are sorted before they are
    // compared.
    headers.sort();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));

    // File > Close closes a message window that has a close box; OK closes the other.
    QPointer<wndMsgBox> first = open[0];
    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<wndMsgBox> second = open[1];
    ASSERT_NE(FileClose(), nullptr);
    EXPECT_TRUE(first->MenuCommand(*FileClose()));
    QTest::mouseClick(second->btnDismiss(), Qt::LeftButton);
    // Closing only schedules the deletion, and no event loop runs here to carry it out, so the
    // pending deletions are processed by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(OpenMessageWindows().isEmpty());
}

TEST(MsgBoxZRQ, OnlyTheNonModalWindowEnablesFileClose)
{
    wndMsgBox plain;
    // This window lives on the stack, so Qt must not delete it when it closes.
    plain.setAttribute(Qt::WA_DeleteOnClose, false);
    plain.Constructor();
    wndMsgBoxModal modal;
    modal.Constructor();
    for (WindowZRQ* window : {static_cast<WindowZRQ*>(&plain), static_cast<WindowZRQ*>(&modal)}) {
        // The menu items are shared by all windows. They are switched off before each round so
        // that what the first window enabled does not count for the second.
        for (MenuItem* item : {FileClose(), WindowMinimize(), WindowZoom()})
            item->SetEnabled(false);
        window->EnableMenuItems();
        EXPECT_EQ(FileClose()->Enabled(), window == &plain);
        EXPECT_FALSE(WindowMinimize()->Enabled());
        EXPECT_FALSE(WindowZoom()->Enabled());
    }
}
