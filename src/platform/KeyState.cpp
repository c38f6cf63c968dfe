/*
 * Translates Qt key events to Mac virtual key codes and remembers which of those codes are held
 * down. HandleKeyEvent is the way in for events: it translates the key with MacKeyCode, then calls
 * Press or Release, and IsDown reads the same set. The set is keyed by code, not by Qt key, so two
 * keys that share a code also share one held state.
 */
#include "platform/KeyState.h"

#include <QKeyEvent>
#include <unordered_map>

namespace {

// Mac codes follow key positions rather than the alphabet, hence A, S, D, F as 0 to 3 and 5 coming
// after 6. Enter is left out because MacKeyCode handles it.
const std::unordered_map<int, int>& MainKeyTable()
{
    static const std::unordered_map<int, int> table = {
        {Qt::Key_A, 0},  {Qt::Key_S, 1},  {Qt::Key_D, 2},  {Qt::Key_F, 3},  {Qt::Key_H, 4},
        {Qt::Key_G, 5},  {Qt::Key_Z, 6},  {Qt::Key_X, 7},  {Qt::Key_C, 8},  {Qt::Key_V, 9},
        {Qt::Key_B, 11}, {Qt::Key_Q, 12}, {Qt::Key_W, 13}, {Qt::Key_E, 14}, {Qt::Key_R, 15},
        {Qt::Key_Y, 16}, {Qt::Key_T, 17}, {Qt::Key_1, 18}, {Qt::Key_2, 19}, {Qt::Key_3, 20},
        {Qt::Key_4, 21}, {Qt::Key_6, 22}, {Qt::Key_5, 23}, {Qt::Key_Equal, 24},
        {Qt::Key_9, 25}, {Qt::Key_7, 26}, {Qt::Key_Minus, 27}, {Qt::Key_8, 28},
        {Qt::Key_0, 29}, {Qt::Key_BracketRight, 30}, {Qt::Key_O, 31}, {Qt::Key_U, 32},
        {Qt::Key_BracketLeft, 33}, {Qt::Key_I, 34}, {Qt::Key_P, 35}, {Qt::Key_Return, 36},
        {Qt::Key_L, 37}, {Qt::Key_J, 38}, {Qt::Key_Apostrophe, 39}, {Qt::Key_K, 40},
        {Qt::Key_Semicolon, 41}, {Qt::Key_Backslash, 42}, {Qt::Key_Comma, 43},
        {Qt::Key_Slash, 44}, {Qt::Key_N, 45}, {Qt::Key_M, 46}, {Qt::Key_Period, 47},
        {Qt::Key_Tab, 48}, {Qt::Key_Space, 49}, {Qt::Key_QuoteLeft, 50},
        {Qt::Key_Backspace, 51}, {Qt::Key_Escape, 53}, {Qt::Key_Delete, 117},
        {Qt::Key_Home, 115}, {Qt::Key_End, 119}, {Qt::Key_PageUp, 116}, {Qt::Key_PageDown, 121},
        {Qt::Key_Left, 123}, {Qt::Key_Right, 124}, {Qt::Key_Down, 125}, {Qt::Key_Up, 126},
    };
    return table;
}

// Qt gives a keypad key the same key value as its main-keyboard twin, so these need their own
// table: "/" is 75 here and 44 there. The digits skip 90, with 7 at 89 and 8 at 91.
const std::unordered_map<int, int>& KeypadTable()
{
    static const std::unordered_map<int, int> table = {
        {Qt::Key_Enter, 76}, {Qt::Key_Period, 65}, {Qt::Key_Asterisk, 67}, {Qt::Key_Plus, 69},
        {Qt::Key_Slash, 75}, {Qt::Key_Minus, 78}, {Qt::Key_Equal, 81},
        {Qt::Key_0, 82}, {Qt::Key_1, 83}, {Qt::Key_2, 84}, {Qt::Key_3, 85}, {Qt::Key_4, 86},
        {Qt::Key_5, 87}, {Qt::Key_6, 88}, {Qt::Key_7, 89}, {Qt::Key_8, 91}, {Qt::Key_9, 92},
        // Keypad arrows (number lock off) steer like the arrow keys.
        {Qt::Key_Left, 123}, {Qt::Key_Right, 124}, {Qt::Key_Down, 125}, {Qt::Key_Up, 126},
    };
    return table;
}

}  // namespace

int KeyState::MacKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // A keypad key missing from the keypad table falls through to the main one: Home with number
    // lock off gives 115.
    if (modifiers & Qt::KeypadModifier) {
        auto found = KeypadTable().find(qtKey);
        if (found != KeypadTable().end())
            return found->second;
    }
    // Enter without the keypad modifier still comes from the keypad on most keyboards.
    if (qtKey == Qt::Key_Enter)
        return 76;
    auto found = MainKeyTable().find(qtKey);
    return found == MainKeyTable().end() ? kNoKey : found->second;
}

KeyState& KeyState::Global()
{
    static KeyState state;
    return state;
}

// Codes outside 0 to kCodeCount - 1 are ignored, so callers may pass on what MacKeyCode returns
// unchecked.
void KeyState::Press(int code)
{
    if (code >= 0 && code < kCodeCount)
        held_.set(static_cast<size_t>(code));
}

void KeyState::Release(int code)
{
    if (code >= 0 && code < kCodeCount)
        held_.reset(static_cast<size_t>(code));
}

bool KeyState::IsDown(int code) const
{
    // The range check comes first, so an unknown code reads as not held and never reaches the set.
    return code >= 0 && code < kCodeCount && held_.test(static_cast<size_t>(code));
}

void KeyState::HandleKeyEvent(const QKeyEvent& event)
{
    // Some systems deliver a held key as repeated release and press pairs; letting those through
    // would make the key seem to come up again and again.
    if (event.isAutoRepeat())
        return;
    const int code = MacKeyCode(event.key(), event.modifiers());
    if (event.type() == QEvent::KeyPress)
        Press(code);
    else if (event.type() == QEvent::KeyRelease)
        Release(code);
}
