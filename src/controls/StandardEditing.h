#pragma once

class MenuItem;
class QWidget;

// The text controls' own editing as the Edit menu offers it: Cut, Copy, Paste and Delete act on
// the focused line edit or text editor (a text field, a text area, a viewer, an editable combo
// box), and each is enabled only when that control can do it. Undo and Select All are the
// program's text controls' own (they keep their own history).
namespace StandardEditing {

// Enables the four items as the focused control allows; nothing for any other control.
void EnableMenuItems(QWidget* focus);
// Runs a chosen item on the focused control; true when it was one of the four and acted.
bool MenuCommand(QWidget* focus, const MenuItem& item);

}  // namespace StandardEditing
