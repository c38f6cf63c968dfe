#pragma once

#include <QString>
#include <functional>

class QEvent;
class QKeyEvent;
class QMenu;

// What the program's text controls share of the Edit menu, speech, their contextual menus and
// find-and-replace.
namespace TextMenuCommands {

// Select All is enabled while there is text and not all of it is selected (and disabled
// otherwise); Start Speaking is enabled while there is text; Stop Speaking always.
void EnableSelectAllAndSpeech(int selLength, const QString& text);

// Speaks the selection, or the whole text when nothing is selected, cutting off any speech.
void SpeakSelectionOrText(int selLength, const QString& selected, const QString& text);
void StopSpeaking();

// Ctrl+Z belongs to a text control's own undo, not to a shortcut of the menu bar: true (the
// event accepted) for a shortcut check of the undo or redo keys.
bool ClaimUndoShortcut(QEvent* event);
// The undo key runs undo, the redo key does nothing (there is no redo); true when the key was
// one of them and has been handled.
bool HandleUndoKeys(QKeyEvent* event, const std::function<void()>& undo);

// In a control's standard contextual menu: its Undo runs the control's own undo (enabled as the
// control says) and its Redo goes, as the control offers none.
void TakeOverUndo(QMenu& menu, bool canUndo, const std::function<void()>& undo);

// Replaces every occurrence of find (letter case aside) in the text, left to right: each search
// starts after the replacement just made. replaceAt selects and replaces one occurrence. An
// empty find replaces nothing.
void ReplaceEach(const std::function<QString()>& text, const QString& find, int replacementLength,
                 const std::function<void(int at)>& replaceAt);
// The first occurrence of find (letter case aside); -1 when there is none or find is empty.
int FindFirst(const QString& text, const QString& find);

// How many characters the line ending at the end of the text takes: 2 for CR LF, 1 for a lone
// CR or LF, 0 without one. Single-line text controls cut it off and report it like Return.
int TrailingLineEndLength(const QString& text);

}  // namespace TextMenuCommands
