#pragma once

#include <Qt>
#include <bitset>

class QKeyEvent;

// Which keys are held down, by Mac virtual key code (Escape 53, P 35, Return 36, keypad Enter 76,
// R 15, Space 49, arrows 123 to 126, W 13, A 0, S 1, D 2, Q 12): the game asks for keys by those
// numbers. The application feeds every key event it sees into the global table.
class KeyState {
public:
    static constexpr int kNoKey = -1;
    static constexpr int kCodeCount = 128;

    // The Mac virtual key code of a Qt key (keypad keys need the keypad modifier), or kNoKey.
    static int MacKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The table the application keeps up to date.
    static KeyState& Global();

    void Press(int code);
    void Release(int code);
    bool IsDown(int code) const;
    void Clear() { held_.reset(); }

    // Press or release from a key press or release event; auto-repeats change nothing.
    void HandleKeyEvent(const QKeyEvent& event);

private:
    std::bitset<kCodeCount> held_;
};
