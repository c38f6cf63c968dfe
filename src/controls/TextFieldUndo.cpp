#include "controls/TextFieldUndo.h"

#include "platform/MenuItems.h"
#include "controls/KeyText.h"
#include "controls/Speech.h"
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
    if (!Undoing && text().compare(sLastText, Qt::CaseInsensitive) != 0) {
        undoString.append(text());
        while (undoString.size() > kMaxHistory)
            undoString.removeFirst();
    }

    // A line ending at the end is cut off and reported like Return. Setting the text runs this
    // handler again at once, so one ending goes per pass.
    const QString current = text();
    int ending = 0;
    if (current.endsWith(QLatin1String("\r\n")))
        ending = 2;
    else if (current.endsWith(QLatin1Char('\r')) || current.endsWith(QLatin1Char('\n')))
        ending = 1;
    if (ending > 0) {
        setText(current.left(current.size() - ending));
        setCursorPosition(text().size());
        Q_EMIT Action();
    }

    sLastText = text();
    Q_EMIT TextChange();
}

void TextFieldUndo::ResetHistory()
{
    undoString.clear();
    undoString.append(text());
}

bool TextFieldUndo::CanUndo() const
{
    return undoString.size() >= 2 && !isReadOnly();
}

void TextFieldUndo::UndoAction()
{
    if (!CanUndo())
        return;
    Undoing = true;
    setText(undoString.at(undoString.size() - 2));
    undoString.removeLast();
    setCursorPosition(text().size());
    Undoing = false;
}

// --- replacing -----------------------------------------------------------------------------

void TextFieldUndo::StyleReplace(const QString& find, const QString& replacement)
{
    if (isReadOnly() || find.isEmpty())
        return;
    const int at = text().indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    setSelection(at, find.size());
    insert(replacement);
}

void TextFieldUndo::StyleReplaceAll(const QString& find, const QString& replacement)
{
    // An empty text to find would be found everywhere, for ever: nothing is replaced.
    if (isReadOnly() || find.isEmpty())
        return;
    int from = 0;
    for (;;) {
        const int at = text().indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        setSelection(at, find.size());
        insert(replacement);
        from = at + replacement.size();
    }
}

// --- settings ------------------------------------------------------------------------------

bool TextFieldUndo::Password() const
{
    return echoMode() == QLineEdit::Password;
}

void TextFieldUndo::SetPassword(bool password)
{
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
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TextFieldUndo::keyPressEvent(QKeyEvent* event)
{
    const QString key = KeyText::FromKey(event->key(), event->text());
    if (!key.isEmpty()) {
        bool consumed = false;
        Q_EMIT KeyDown(key, consumed);
        if (consumed) {
            event->accept();
            return;
        }
        const int code = key.at(0).unicode();
        if (code == 13 || code == 3)
            Q_EMIT Action();
    }
    if (event->matches(QKeySequence::Undo)) {
        UndoAction();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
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
    if (SelLength() > 0)
        setCursorPosition(SelStart());
    QLineEdit::focusOutEvent(event);
    Q_EMIT LostFocus();
}

// --- menus ---------------------------------------------------------------------------------

void TextFieldUndo::EnableMenuItems()
{
    if (MenuItem* item = EditUndo(); item && CanUndo())
        item->SetEnabled(true);
    if (MenuItem* item = EditSelectAll())
        item->SetEnabled(SelLength() != text().size() && !text().isEmpty());
    if (MenuItem* item = SpeechStartSpeaking(); item && !text().isEmpty())
        item->SetEnabled(true);
    if (MenuItem* item = SpeechStopSpeaking())
        item->SetEnabled(true);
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
    Speech::Speak(SelLength() != 0 ? selectedText() : text(), true);
    return true;
}

bool TextFieldUndo::SpeechStopSpeaking_Action()
{
    Speech::Speak(QStringLiteral(" "), true);
    return true;
}

void TextFieldUndo::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu of a text field, with its Undo taken by the field's history (the stock
    // one would undo the line edit's own steps) and no Redo.
    QMenu* menu = createStandardContextMenu();
    // The stock items carry their shortcut after a tab (and, in newer Qt, an object name).
    auto is = [](const QAction* action, const char* name, QKeySequence::StandardKey key) {
        return action->objectName() == QLatin1String(name) ||
               action->text().endsWith(QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText));
    };
    for (QAction* action : menu->actions()) {
        if (is(action, "edit-undo", QKeySequence::Undo)) {
            action->disconnect();
            action->setObjectName(QStringLiteral("edit-undo"));
            action->setEnabled(CanUndo());
            connect(action, &QAction::triggered, this, [this] { UndoAction(); });
        } else if (is(action, "edit-redo", QKeySequence::Redo)) {
            menu->removeAction(action);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}
