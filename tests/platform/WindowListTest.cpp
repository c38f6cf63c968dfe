#include "platform/WindowList.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(WindowList, WindowsStandFrontFirstAndLeaveWhenHidden)
{
    QWidget first;
    QWidget second;
    first.show();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    // An activation that comes late would move its window to the front: the second one takes
    // the focus (the program holds the display's focus lock) before the order is read.
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    QList<QWidget*> windows = WindowList::Windows();
    ASSERT_GE(windows.size(), 2);
    EXPECT_EQ(windows[0], &second);
    EXPECT_EQ(windows[1], &first);

    first.hide();
    first.show();
    EXPECT_EQ(WindowList::FrontWindow(), &first);
    second.hide();
    EXPECT_FALSE(WindowList::Windows().contains(&second));
    EXPECT_NE(WindowList::HandleOf(&first), WindowList::HandleOf(&second));
}
