/*
 * Checks the about box from its text functions to its life on screen: opening, layout, drawing,
 * coming forward and closing. The window tests open it through OpenAbout, which accepts exactly
 * one box, and each of them finishes with the box closed and deleted. That matters because open
 * windows stand in one program-wide list, where a box left behind would be found by the next test.
 * The window tests need a display that exposes and activates windows.
 */
#include "dialogs/WindowOpeners.h"
#include "dialogs/wndAbout.h"

#include "app/App.h"
#include "platform/MenuItems.h"
#include "common/FrontWindow.h"
#include "common/TestBundle.h"
#include "dialogs/WindowMenu.h"
#include "controls/ApplicationIconCanvas.h"
#include "platform/BuildSettings.h"
#include "platform/MenuBar.h"
#include "platform/WindowList.h"
#include "windowing/TextFit.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Picks the boxes out of the window list by their type, so a second box opened by mistake shows up
// as a second entry.
QList<wndAbout*> OpenAboutBoxes()
{
    QList<wndAbout*> found;
    for (QWidget* window : WindowList::OpenWindows())
        if (auto* about = qobject_cast<wndAbout*>(window))
            found.append(about);
    return found;
}

// Opens the about box through the Help menu's opener and waits until it is on screen.
wndAbout* OpenAbout()
{
    GlobalMethods::ShowAboutWindow(false);
    const QList<wndAbout*> boxes = OpenAboutBoxes();
    // Null stands for no box as well as for several, so callers check the result before they use
    // it.
    if (boxes.size() != 1)
        return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(boxes.first()));
    return boxes.first();
}

// Closes the box and waits until it has deleted itself.
void CloseAndWait(wndAbout* about)
{
    // The box deletes itself, so the caller's pointer is dead after this function. QPointer turns
    // null at that moment, which gives the wait something to look at.
    QPointer<wndAbout> watched(about);
    about->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000));
}

// A plain document window of the program, shown in front.
class OtherWindow final : public WindowZRQ {
protected:
    void Layout() override
    {
        // The window list test expects this title as the text of its one menu item.
        setWindowTitle(QStringLiteral("Game"));
        SetSize(300, 200);
    }
};

// The columns of a picture that hold dark (text) pixels, between two rows.
std::pair<int, int> DarkColumns(const QImage& image, int top, int bottom)
{
    // The start values lie beyond opposite edges, so an area without dark pixels gives first
    // greater than last, which the caller's ASSERT_LT catches. The row bottom itself is not
    // searched.
    int first = image.width(), last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

}  // namespace

TEST(AboutWindow, TheNoticeEndsWithTheYearInFourDigits)
{
    // The year 999 has to be padded to 0999, and the days at either end of a year must give that
    // same year.
    const struct {
        QDate day;
        const char* years;
    } cases[] = {{QDate(2026, 12, 21), "2026"}, {QDate(2031, 1, 1), "2031"}, {QDate(999, 6, 1), "0999"},
                 {QDate(2100, 12, 31), "2100"}};
    for (const auto& c : cases) {
        const QString notice = wndAbout::RightsNotice(c.day);
        const QStringList lines = notice.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << notice.toStdString();
        // The hyphen before and the space after the year make sure that it stands there as a whole
        // number and not as part of a longer one.
        EXPECT_TRUE(lines[0].contains(QStringLiteral("-") + QLatin1String(c.years) + QStringLiteral(" "))) << notice.toStdString();
        EXPECT_TRUE(lines[0].contains(wndAbout::MakerName()));
        EXPECT_FALSE(lines[1].isEmpty());
    }
}

TEST(AboutWindow, TheVersionLineFollowsTheShortVersion)
{
    // An empty version leaves the word and its trailing space.
    for (const char* version : {"1.2.3", "0.9", ""})
        EXPECT_EQ(wndAbout::VersionText(QLatin1String(version)), QStringLiteral("Version ") + QLatin1String(version));
}

TEST(AboutWindow, TheWindowIsLaidOutAndFilledAsDesigned)
{
    wndAbout* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QString());
    EXPECT_EQ(about->Frame, WindowZRQ::DocumentFrame);
    EXPECT_TRUE(about->CloseBox);
    EXPECT_FALSE(about->MinimizeButton);
    EXPECT_FALSE(about->MaximizeButton);
    EXPECT_FALSE(about->Resizeable);
    EXPECT_FALSE(about->isModal());
    EXPECT_FALSE(about->IncludeInWindowMenu);

    // The designed frames, each label grown by what its text needs beyond its designed height
    // with this system's fonts, and everything below it moved down as much.
    const struct {
        QWidget* control;
        QRect frame;
    } frames[] = {{about->cvsAppIcon(), QRect(110, 8, 64, 64)},
                  {about->lblAppName(), QRect(24, 84, 236, 18)},
                  {about->lblAppVersion(), QRect(24, 110, 236, 13)},
                  {about->lblAppInfo(), QRect(24, 131, 236, 42)},
                  {about->lblCopyright(), QRect(24, 180, 236, 26)}};
    // If only the description needed 56 pixels instead of its 42, it would grow by 14, the notice
    // would move from 180 to 194 and the window's height would go from 226 to 240.
    int grown = 0;
    for (const auto& f : frames) {
        QRect expected = f.frame.translated(0, grown);
        if (auto* label = qobject_cast<QLabel*>(f.control)) {
            // A text that needs less than the designed height does not shrink its label. The icon
            // is no label and so adds no growth.
            const int growth = std::max(0, TextFit::NeededHeight(*label) - f.frame.height());
            expected.setHeight(f.frame.height() + growth);
            grown += growth;
        }
        EXPECT_EQ(f.control->geometry(), expected) << f.control->objectName().toStdString();
        EXPECT_TRUE(f.control->isVisible());
        EXPECT_TRUE(f.control->isEnabled());
    }
    EXPECT_EQ(about->size(), QSize(284, 226 + grown));
    EXPECT_EQ(about->cvsAppIcon()->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(about->lblAppName()->text(), QStringLiteral("Tolvane"));
    EXPECT_EQ(about->lblAppVersion()->text(), QStringLiteral("Version ") + BuildSettings::ShortVersion());
    EXPECT_EQ(about->lblAppInfo()->text(),
              QStringLiteral("Santa's fallen sick, and it's your job to fill in for him this year! Deliver as many "
                             "presents as you can!"));
    EXPECT_EQ(about->lblCopyright()->text(), wndAbout::RightsNotice(QDate::currentDate()));
    EXPECT_TRUE(about->lblCopyright()->text().contains(QString::number(QDate::currentDate().year())));

    EXPECT_TRUE(about->lblAppName()->font().bold());
    EXPECT_EQ(about->lblAppName()->font().pointSize(), 14);
    EXPECT_EQ(about->lblAppVersion()->font().pointSize(), 10);
    EXPECT_EQ(about->lblCopyright()->font().pointSize(), 10);
    for (QLabel* label : {about->lblAppName(), about->lblAppVersion(), about->lblAppInfo(), about->lblCopyright()}) {
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << label->objectName().toStdString();
        EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    CloseAndWait(about);
}

TEST(AboutWindow, TheIconAndTheCentredNameAreDrawn)
{
    TestBundle bundle;
    // Both sizes get the same red, so the check holds whichever of them the screen's scale calls
    // for.
    bundle.WritePicture(QStringLiteral("picAppIcon.png"), 64, 64, QColor(200, 0, 0));
    bundle.WritePicture(QStringLiteral("picAppIcon@2x.png"), 128, 128, QColor(200, 0, 0));
    wndAbout* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    // On a scaled display the grabbed picture has more pixels than the window has units; scaling
    // it back lets the designed coordinates be used below.
    const QImage shot = about->grab().toImage().scaled(about->size());
    // The icon covers columns 110 to 173 and rows 8 to 71, so the first point is inside it and the
    // second 10 pixels to its left.
    EXPECT_EQ(shot.pixelColor(142, 40), QColor(200, 0, 0));
    EXPECT_NE(shot.pixelColor(100, 40), QColor(200, 0, 0));

    // The name sits in the middle of the window, the same distance from either side.
    const auto [first, last] = DarkColumns(shot, 84, 102);
    ASSERT_LT(first, last);
    EXPECT_GT(first, 24);
    // In a window 284 wide the column that mirrors last is 283 - last: with last at 180, first
    // should be 103, give or take 3.
    EXPECT_NEAR(first, 284 - 1 - last, 3);
    CloseAndWait(about);
}

TEST(AboutWindow, AskingAgainBringsTheOpenBoxForward)
{
    wndAbout* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    OtherWindow other;
    other.Constructor();
    other.Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // If the other window were not in front by now, the box being in front afterwards would prove
    // nothing.
    ASSERT_EQ(WindowList::FrontWindow(), &other);

    // Triggering a disabled action does nothing, so the item is enabled here by hand.
    HelpAbout()->SetEnabled(true);
    EXPECT_TRUE(BecomesFront(about, [] { HelpAbout()->Action()->trigger(); }));
    // The list must hold the same object as before, not a second box.
    EXPECT_EQ(OpenAboutBoxes(), QList<wndAbout*>{about});
    CloseAndWait(about);
}

TEST(AboutWindow, EscapeClosesTheBoxAndOtherKeysDoNot)
{
    wndAbout* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    QPointer<wndAbout> watched(about);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A, Qt::Key_Tab}) {
        QTest::keyClick(about, key);
        // The watched pointer is tested before the box is touched, since a key that closed it
        // could leave about pointing at a deleted window.
        ASSERT_TRUE(watched) << key;
        EXPECT_TRUE(about->isVisible()) << key;
    }
    // The handler is also called directly, with a Return and with an empty text that has no first
    // character to look at.
    EXPECT_FALSE(about->Event_KeyDown(QStringLiteral("\r")));
    EXPECT_FALSE(about->Event_KeyDown(QString()));
    // Also from a label that took the focus with a click.
    QTest::mouseClick(about->lblAppInfo(), Qt::LeftButton);
    // The key goes to the widget with the focus, as a real key press would, and to the box itself
    // if there is none.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : about, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000));
    EXPECT_TRUE(OpenAboutBoxes().isEmpty());
}

TEST(AboutWindow, FileCloseClosesItAndTheNextAboutMakesANewBox)
{
    QPointer<wndAbout> first = OpenAbout();
    ASSERT_TRUE(first);
    // The pass sets the enabled state of the menu items for the window now in front, so it runs
    // after the box has opened and before the states are read.
    App()->MenuBar()->RunEnablingPass();
    EXPECT_TRUE(FileClose()->Enabled());
    EXPECT_FALSE(WindowMinimize()->Enabled());
    EXPECT_FALSE(WindowZoom()->Enabled());
    // Closing goes through the menu command and not through close(), so the way from the menu to
    // the front window is tested too.
    EXPECT_TRUE(App()->DispatchMenuCommand(*FileClose()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));

    // The first box is deleted by now, so this one cannot be the old box brought forward.
    QPointer<wndAbout> second = OpenAbout();
    ASSERT_TRUE(second);
    CloseAndWait(second);
}

TEST(AboutWindow, TheBoxStaysOutOfTheWindowList)
{
    OtherWindow other;
    other.Constructor();
    other.Show(true);
    wndAbout* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    // The mark follows the front window: the box must have become it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    App()->MenuBar()->RunEnablingPass();
    // Two windows are open but one item is expected, as the box has IncludeInWindowMenu switched
    // off.
    ASSERT_EQ(GlobalMethods::xWindowMenuItems().size(), 1);
    EXPECT_EQ(GlobalMethods::xWindowMenuItems()[0]->Text(), QStringLiteral("Game"));
    // The box is in front, so the game's item carries no mark.
    EXPECT_FALSE(GlobalMethods::xWindowMenuItems()[0]->Checked());
    CloseAndWait(about);
}

TEST(AboutWindow, TheMakersNameStaysOnOneLineOfTheNotice)
{
    // The lines the label breaks its text into, at its width in its font.
    const auto linesOf = [](const QLabel& label) {
        QStringList lines;
        // QTextLayout does not break at a line feed, so each paragraph gets a layout of its own.
        for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, label.font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width decides where the line ends, so it must be set before the line's start
                // and length are read.
                line.setLineWidth(label.contentsRect().width());
                lines << paragraph.mid(line.textStart(), line.textLength());
            }
            layout.endLayout();
        }
        return lines;
    };
    wndAbout* about = OpenAbout();
    ASSERT_NE(about, nullptr);
    const QLabel& notice = *about->lblCopyright();
    const QStringList lines = linesOf(notice);
    const QString name = QString::fromLatin1(BuildSettings::kMakerName);
    const auto whole = std::count_if(lines.begin(), lines.end(), [&](const QString& line) {
        // The label may join the parts of the name with no-break spaces while kMakerName has plain
        // ones, so they are made alike first. The replacement works on a copy, as lines is printed
        // below.
        return QString(line).replace(QChar(0x00A0), QLatin1Char(' ')).contains(name);
    });
    // A name broken over two lines would be found in neither of them and give 0.
    EXPECT_EQ(whole, 1) << lines.join(QLatin1Char('|')).toStdString();
    // The notice keeps the two lines it was drawn for.
    EXPECT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_GE(notice.height(), TextFit::NeededHeight(notice));
    CloseAndWait(about);
}
