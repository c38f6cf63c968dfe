/*
 * Checks the helpers that tie a widget to its native window and the mouse to window coordinates,
 * and that a GL context refuses a widget without a native window. Null widgets and windows never
 * shown must throw. The tests that need a native window show the widget and wait until it is
 * exposed before asking.
 */
#include "gl/LumoGL.h"
#include "gl/LumoGLContext.h"
#include "gl/ModuleAdditions.h"
#include "platform/RuntimeException.h"

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

TEST(ModuleAdditions, TheWindowRefIsTheNativeWindowOfAShownWindow)
{
    EXPECT_THROW(ModuleAdditions::GetWindowRef(nullptr), NilObjectException);
    QWidget window;
    auto* child = new QWidget(&window);
    EXPECT_THROW(ModuleAdditions::GetWindowRef(&window), UnsupportedOperationException) << "never shown";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(ModuleAdditions::GetWindowRef(&window), window.windowHandle());
    EXPECT_EQ(ModuleAdditions::GetWindowRef(child), window.windowHandle());
}

TEST(ModuleAdditions, TheMouseIsGivenInTheWindowsCoordinates)
{
    EXPECT_THROW(ModuleAdditions::MouseXfix(nullptr), NilObjectException);
    QWidget window;
    window.resize(300, 200);
    auto* control = new QWidget(&window);
    control->setGeometry(100, 50, 80, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(control->mapToGlobal(QPoint(10, 20)));
    // The cursor may arrive after setPos returns, so this waits up to 50 times 10 ms for it.
    for (int i = 0; i < 50 && control->mapFromGlobal(QCursor::pos()) != QPoint(10, 20); ++i)
        QTest::qWait(10);
    // The control's corner (100, 50) plus the point (10, 20) inside it gives (110, 70) in the
    // window.
    EXPECT_EQ(ModuleAdditions::MouseXfix(control), 110);
    EXPECT_EQ(ModuleAdditions::MouseYfix(control), 70);
}

TEST(ModuleAdditions, AWindowContextNeedsTheNativeWindow)
{
    QWidget window;
    window.resize(50, 50);
    EXPECT_THROW(LumoGLContext{window}, UnsupportedOperationException);
    EXPECT_EQ(LumoGL::CurrentContext(), nullptr);
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty()) << "no GL surface is left behind";
}
