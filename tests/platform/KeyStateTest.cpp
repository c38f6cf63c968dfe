/*
 * Checks the way from a Qt key event to the question whether a Mac key is held. MacKeyCode turns a
 * Qt key and its modifiers into a code, HandleKeyEvent marks or clears that code, and IsDown looks
 * it up. The last test sends its keys through a shown window and reads the table that the whole
 * process shares.
 */
#include "platform/KeyState.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(KeyState, QtKeysMapToMacKeyCodes)
{
    // The keypad modifier chooses between two codes for one Qt key: 1 is 18 in the main row and 83
    // on the keypad. Shift changes nothing. Code 0 is a real key, A, so it must not be read as no
    // key.
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, 53}, {Qt::Key_P, Qt::NoModifier, 35},
        {Qt::Key_Return, Qt::NoModifier, 36}, {Qt::Key_Enter, Qt::KeypadModifier, 76},
        {Qt::Key_R, Qt::NoModifier, 15},      {Qt::Key_Space, Qt::NoModifier, 49},
        {Qt::Key_Left, Qt::NoModifier, 123},  {Qt::Key_Right, Qt::NoModifier, 124},
        {Qt::Key_Down, Qt::NoModifier, 125},  {Qt::Key_Up, Qt::NoModifier, 126},
        {Qt::Key_W, Qt::NoModifier, 13},      {Qt::Key_A, Qt::NoModifier, 0},
        {Qt::Key_S, Qt::NoModifier, 1},       {Qt::Key_D, Qt::NoModifier, 2},
        {Qt::Key_Q, Qt::NoModifier, 12},      {Qt::Key_A, Qt::ShiftModifier, 0},
        {Qt::Key_1, Qt::KeypadModifier, 83},  {Qt::Key_1, Qt::NoModifier, 18},
        {Qt::Key_F13, Qt::NoModifier, KeyState::kNoKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyState::MacKeyCode(c.qtKey, c.modifiers), c.code) << c.qtKey;
}

TEST(KeyState, HeldKeysFollowPressAndRelease)
{
    KeyState state;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    state.HandleKeyEvent(press);
    EXPECT_TRUE(state.IsDown(49));
    // An auto-repeat release between repeats does not let go of the key.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(), true);
    // The last constructor argument, true, marks this release as an auto-repeat.
    state.HandleKeyEvent(repeatRelease);
    EXPECT_TRUE(state.IsDown(49));
    state.HandleKeyEvent(release);
    EXPECT_FALSE(state.IsDown(49));
    // Codes outside the range of keys, below or above, count as not held.
    EXPECT_FALSE(state.IsDown(-1));
    EXPECT_FALSE(state.IsDown(500));
}

TEST(KeyState, TheApplicationFeedsTheGlobalTable)
{
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Keys left held by an earlier test would still be in the shared table.
    KeyState::Global().Clear();
    // HandleKeyEvent is not called here; the event must reach the table by way of the application.
    QTest::keyPress(&window, Qt::Key_Left);
    EXPECT_TRUE(KeyState::Global().IsDown(123));
    QTest::keyRelease(&window, Qt::Key_Left);
    EXPECT_FALSE(KeyState::Global().IsDown(123));
}
