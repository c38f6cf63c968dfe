// The real program from the build tree on a display of its own: Edit > Preferences...'s
// shortcut (Ctrl+comma) over the title window opens the preferences window on its General
// page, a toolbar button switches to the Software Update page and the window glides to its
// height, asking again brings the same window forward, File > Close closes it, and the menu
// item itself opens a new window on the page shown last. Screenshots
// go to the build tree's "screenshots" folder.
#include "windows/ProgramOnDisplay.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using PreferencesRun = ProgramOnDisplayTest;

// Dark pixels (text, the check boxes' frames) inside the area.
int Ink(const QImage& screen, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(screen.pixel(x, y)) < 110 ? 1 : 0;
    return ink;
}

// The share of light pixels (the window's own background) inside the area.
double LightShare(const QImage& screen, const QRect& area)
{
    int light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            light += qGray(screen.pixel(x, y)) > 180 ? 1 : 0;
    return double(light) / (area.width() * area.height());
}

TEST_F(PreferencesRun, EditPreferencesOpensTheWindowAndItsPagesSwitch)
{
    ASSERT_TRUE(StartProgram(program, display)) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display)) << program.Errors().toStdString();
    display.Screenshot(QStringLiteral("preferences-before"));

    display.Key(QStringLiteral("ctrl+comma"));
    ASSERT_TRUE(WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("General")).isEmpty(); }, 15000))
        << program.Errors().toStdString();
    const QString window = display.WindowsNamed(QStringLiteral("General")).first();
    // The window has taken its size and drawn itself.
    display.SettledGrab();
    const QSize size = display.WindowSize(window);
    EXPECT_EQ(size.width(), 481);
    const int toolbar = size.height() - 173;
    EXPECT_GT(toolbar, 20) << "a toolbar above the 173 points of the General page";
    EXPECT_LT(toolbar, 120);

    display.Screenshot(QStringLiteral("preferences-general-screen"));
    const QImage general = WindowPicture(display, window, QStringLiteral("preferences-general"));
    ASSERT_EQ(general.size(), size);
    // A light window with the General page's texts: the three check boxes' captions at the top
    // of the page, the goal row below them, and the toolbar's buttons.
    EXPECT_GT(LightShare(general, general.rect()), 0.7);
    EXPECT_GT(Ink(general, QRect(20, toolbar + 14, 300, 68)), 150) << "the check boxes and their captions";
    EXPECT_GT(Ink(general, QRect(20, toolbar + 108, 380, 48)), 60) << "the goal's label, percentage and scale";
    EXPECT_GT(Ink(general, QRect(0, 0, 240, toolbar)), 60) << "the toolbar's buttons";
    EXPECT_LT(Ink(general, QRect(20, toolbar + 160, 441, 13)), 5) << "nothing below the scale";

    // The toolbar's second button: the Software Update page, 215 points high. The button's
    // place depends on the captions' widths; a few places are tried.
    bool switched = false;
    for (int attempt = 0; attempt < 4 && !switched; ++attempt) {
        display.Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                               QString::number(100 + attempt * 20), QString::number(toolbar / 2),
                                               QStringLiteral("click"), QStringLiteral("1")});
        switched = WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("Software Update")).isEmpty(); }, 3000);
    }
    ASSERT_TRUE(switched) << "the Software Update button";
    ASSERT_TRUE(WaitUntil([&] { return display.WindowSize(window).height() == 215 + toolbar; }, 5000))
        << display.WindowSize(window).height();
    display.SettledScreenshot(QStringLiteral("preferences-software-update-screen"));
    const QImage update = WindowPicture(display, window, QStringLiteral("preferences-software-update"));
    ASSERT_EQ(update.size(), QSize(481, 215 + toolbar));
    EXPECT_GT(Ink(update, QRect(185, toolbar + 104, 110, 20)), 20) << "Check Now";
    EXPECT_GT(Ink(update, QRect(20, toolbar + 14, 441, 34)), 150) << "the description";
    EXPECT_GT(Ink(update, QRect(20, toolbar + 154, 441, 36)), 40) << "the last check and its date";

    // Asking again brings the same window forward: still one, on its page.
    const QImage beforeAsking = display.SettledGrab();
    display.Key(QStringLiteral("ctrl+comma"));
    // Whatever the request brings about has happened once the screen is still again.
    display.ChangedFrom(beforeAsking, 3000);
    display.SettledGrab();
    EXPECT_EQ(display.WindowsNamed(QStringLiteral("Software Update")).size(), 1);
    EXPECT_TRUE(display.WindowsNamed(QStringLiteral("General")).isEmpty());

    display.KeyInWindow(window, QStringLiteral("ctrl+w"));
    EXPECT_TRUE(WaitUntil([&] { return display.WindowsNamed(QStringLiteral("Software Update")).isEmpty(); }, 10000));
    ASSERT_TRUE(program.Running()) << program.Errors().toStdString();
    ASSERT_TRUE(WaitForTitleWindow(display));

    // The menu itself: Edit, then its last item, Preferences.... The new window opens on the
    // page the closed one showed last, at that page's height.
    bool reopened = false;
    for (int attempt = 0; attempt < 3 && !reopened; ++attempt) {
        QImage screen = display.SettledGrab();
        display.Key(QStringLiteral("alt+e"));
        screen = display.ChangedFrom(screen);
        display.Key(QStringLiteral("Up"));
        display.ChangedFrom(screen);
        display.Key(QStringLiteral("Return"));
        reopened = WaitUntil([&] { return !display.WindowsNamed(QStringLiteral("Software Update")).isEmpty(); }, 5000);
        if (!reopened)
            display.Key(QStringLiteral("Escape"));
    }
    display.Screenshot(QStringLiteral("preferences-reopened-screen"));
    ASSERT_TRUE(reopened) << "Edit > Preferences...";
    const QString again = display.WindowsNamed(QStringLiteral("Software Update")).first();
    EXPECT_EQ(display.WindowSize(again), QSize(481, 215 + toolbar));
    display.KeyInWindow(again, QStringLiteral("ctrl+w"));
    EXPECT_TRUE(WaitUntil([&] { return display.WindowsNamed(QStringLiteral("Software Update")).isEmpty(); }, 10000));
    ASSERT_TRUE(WaitForTitleWindow(display));
    ClickExit(display);
    ASSERT_TRUE(program.EndsCleanly(20000)) << program.Errors().toStdString();
}

}  // namespace
