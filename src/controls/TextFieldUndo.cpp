/*
 * Edits from typing, code and undo meet in Event_TextChange, which passes the text to the history,
 * cuts a trailing line ending and then tells listeners. The undo key, the Edit menu and the
 * contextual menu all end in UndoAction, which puts an older text back with setText and so runs
 * that same handler again while the history ignores the change. Opening the field must come before
 * the user edits it, because it sets the text that undo can go back to.
 */
#include "controls/TextFieldUndo.h"

#include "platform/MenuItems.h"
#include "controls/KeyText.h"
#include "controls/TextMenuCommands.h"
#include "platform/MenuItem.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

TextFieldUndo::TextFieldUndo(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Event_TextChange(); });
}

TextFieldUndo::~TextFieldUndo() = default;

void TextFieldUndo::OpenControl()
{
    if (opened_)
        return;
    opened_ = true;
    // The starting text becomes the first entry, even when it is empty. An untouched empty field
    // then holds one entry, typing "a" makes two, and CanUndo turns true. Texts set before opening
    // are no longer steps.
    ResetHistory();
    Q_EMIT Open();
}

void TextFieldUndo::showEvent(QShowEvent* event)
{
    OpenControl();
    QLineEdit::showEvent(event);
}

// --- history -------------------------------------------------------------------------------

void TextFieldUndo::Event_TextChange()
{
    // This has to see the text before Seen stores it below, since a change is recognised by
    // comparing it with the last text seen.
    history_.Changed(text());

    // A line ending at the end is cut off and reported like Return. Setting the text runs this
    // handler again at once, so one ending goes per pass.
    const QString current = text();
    const int ending = TextMenuCommands::TrailingLineEndLength(current);
    if (ending > 0) {
        // For "ab" followed by CR LF LF, this pass cuts 1 character and the nested pass cuts 2, so
        // Action is emitted twice. Each Action comes after the nested pass has already sent its
        // TextChange.
        setText(current.left(current.size() - ending));
        setCursorPosition(text().size());
        Q_EMIT Action();
    }

    // Runs after the cut and before the signal, so a listener that changes the text again is
    // compared with what the field now holds. It also runs during an undo, keeping the last text
    // seen in step with the restored one.
    history_.Seen(text());
    Q_EMIT TextChange();
}

void TextFieldUndo::ResetHistory()
{
    history_.Reset(text());
}

bool TextFieldUndo::CanUndo() const
{
    return history_.CanUndo() && !isReadOnly();
}

void TextFieldUndo::UndoAction()
{
    if (!CanUndo())
        return;
    // setText emits textChanged before it returns, while the history still marks the undo as
    // running. That is why the restored text is not added as a new entry.
    history_.Undo([this](const QString& text) { setText(text); });
    setCursorPosition(text().size());
}

// --- replacing -----------------------------------------------------------------------------

void TextFieldUndo::StyleReplace(const QString& find, const QString& replacement)
{
    if (isReadOnly())
        return;
    const int at = TextMenuCommands::FindFirst(text(), find);
    if (at < 0)
        return;
    // insert overwrites the selection, so the replacement arrives as one ordinary edit and can be
    // undone.
    setSelection(at, find.size());
    insert(replacement);
}

void TextFieldUndo::StyleReplaceAll(const QString& find, const QString& replacement)
{
    if (isReadOnly())
        return;
    // The text is passed as a function because every replacement changes it and the next search
    // needs the current one. Each replacement is an edit of its own, so undo takes them back one
    // by one.
    TextMenuCommands::ReplaceEach([this] { return text(); }, find, static_cast<int>(replacement.size()),
                                  [&](int at) {
                                      setSelection(at, find.size());
                                      insert(replacement);
                                  });
}

// --- settings ------------------------------------------------------------------------------

bool TextFieldUndo::Password() const
{
    return echoMode() == QLineEdit::Password;
}

void TextFieldUndo::SetPassword(bool password)
{
    // The focus ring setting is read first and written back, so switching the echo mode leaves it
    // as it was.
    const bool ring = UseFocusRing();
    setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    SetUseFocusRing(ring);
}

bool TextFieldUndo::UseFocusRing() const
{
    return testAttribute(Qt::WA_MacShowFocusRect);
}

void TextFieldUndo::SetUseFocusRing(bool use)
{
    setAttribute(Qt::WA_MacShowFocusRect, use);
}

int TextFieldUndo::SelStart() const
{
    // selectionStart gives -1 when nothing is selected, hence the fallback to the insertion point.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TextFieldUndo::SelLength() const
{
    return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

// --- keys and focus ------------------------------------------------------------------------

bool TextFieldUndo::event(QEvent* event)
{
    // The stock line edit would claim Ctrl+Z for an undo of its own; the field's history
    // answers it instead (in keyPressEvent), and there is no redo.
    if (TextMenuCommands::ClaimUndoShortcut(event))
        return true;
    return QLineEdit::event(event);
}

void TextFieldUndo::keyPressEvent(QKeyEvent* event)
{
    const QString key = KeyText::FromKey(event->key(), event->text());
    if (!key.isEmpty()) {
        bool consumed = false;
        Q_EMIT KeyDown(key, consumed);
        // A listener that sets consumed ends the handling here: no Action, no undo and no
        // insertion by the line edit.
        if (consumed) {
            event->accept();
            return;
        }
        const int code = key.at(0).unicode();
        // 13 is Return and 3 is Enter. The key still goes on to the line edit afterwards.
        if (code == 13 || code == 3)
            Q_EMIT Action();
    }
    if (TextMenuCommands::HandleUndoKeys(event, [this] { UndoAction(); }))
        return;
    QLineEdit::keyPressEvent(event);
}

void TextFieldUndo::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    HasFocus = true;
    Q_EMIT GotFocus();
}

void TextFieldUndo::focusOutEvent(QFocusEvent* event)
{
    HasFocus = false;
    // Moving the cursor drops the selection and leaves the insertion point where it began.
    if (SelLength() > 0)
        setCursorPosition(SelStart());
    QLineEdit::focusOutEvent(event);
    Q_EMIT LostFocus();
}

// --- menus ---------------------------------------------------------------------------------

void TextFieldUndo::EnableMenuItems()
{
    // Undo is only ever switched on here; when no step is possible its state is left alone.
    if (MenuItem* item = EditUndo(); item && CanUndo())
        item->SetEnabled(true);
    TextMenuCommands::EnableSelectAllAndSpeech(SelLength(), text());
    Q_EMIT EnableMenuItemsEvent();
}

bool TextFieldUndo::MenuCommand(const MenuItem& item)
{
    if (item.Name == QLatin1String("EditSelectAll"))
        return EditSelectAll_Action();
    if (item.Name == QLatin1String("EditUndo"))
        return EditUndo_Action();
    if (item.Name == QLatin1String("SpeechStartSpeaking"))
        return SpeechStartSpeaking_Action();
    if (item.Name == QLatin1String("SpeechStopSpeaking"))
        return SpeechStopSpeaking_Action();
    // False tells the caller that the command was not handled here.
    return false;
}

bool TextFieldUndo::EditSelectAll_Action()
{
    selectAll();
    return true;
}

bool TextFieldUndo::EditUndo_Action()
{
    UndoAction();
    return true;
}

bool TextFieldUndo::SpeechStartSpeaking_Action()
{
    TextMenuCommands::SpeakSelectionOrText(SelLength(), selectedText(), text());
    return true;
}

bool TextFieldUndo::SpeechStopSpeaking_Action()
{
    TextMenuCommands::StopSpeaking();
    return true;
}

void TextFieldUndo::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu of a text field, with its Undo taken by the field's history (the stock
    // one would undo the line edit's own steps) and no Redo.
    QMenu* menu = createStandardContextMenu();
    // The menu must be changed before exec, which blocks until it closes; the field owns the menu
    // and deletes it afterwards.
    TextMenuCommands::TakeOverUndo(*menu, CanUndo(), [this] { UndoAction(); });
    menu->exec(event->globalPos());
    delete menu;
}
