#pragma once

#include <QString>

// The key as the controls' KeyDown events see it: one character, with the control keys as the
// classic character codes (Return 13, Enter 3, Backspace 8, Tab 9, Escape 27, Home 1, End 4,
// Page Up 11, Page Down 12, arrows left 28, right 29, up 30, down 31, forward Delete 127) and
// every other key as the first character it types; empty for keys that type nothing.
namespace KeyText {

QString FromKey(int qtKey, const QString& typed);

}  // namespace KeyText
