/*
 * Works out what the focused text widget can do and links that to the Edit menu. ControlOf turns
 * the widget into a TextControl with four flags and four actions; EnableMenuItems copies the flags
 * to the menu items, and MenuCommand runs the action that matches a chosen item. Nothing is kept
 * between calls, so selection, read-only state and clipboard are read afresh each time.
 */
#include "controls/StandardEditing.h"

#include "platform/MenuItem.h"
#include "platform/MenuItems.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <optional>

namespace StandardEditing {
namespace {

// What a focused text control can do now, and how.
struct TextControl {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool clear = false;
    // The actions hold the bare widget pointer, so a TextControl must not be kept beyond the
    // widget's life.
    std::function<void()> doCut, doCopy, doPaste, doClear;
};

bool ClipboardHasText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

TextControl LineEditControl(QLineEdit* edit)
{
    const bool selection = edit->hasSelectedText();
    const bool editable = !edit->isReadOnly();
    // A password field lets nobody read its text off the clipboard.
    const bool readable = edit->echoMode() == QLineEdit::Normal;
    // The values follow the field order of TextControl. Clear stays open to a password field
    // because it puts nothing on the clipboard.
    return {selection && editable && readable, selection && readable, editable && ClipboardHasText(),
            selection && editable, [edit] { edit->cut(); }, [edit] { edit->copy(); }, [edit] { edit->paste(); },
            [edit] { edit->del(); }};
}

// A template because QTextEdit and QPlainTextEdit offer the same editing calls without sharing a
// base class that declares them.
template <typename Editor>
TextControl EditorControl(Editor* edit)
{
    const bool selection = edit->textCursor().hasSelection();
    const bool editable = !edit->isReadOnly();
    return {selection && editable, selection, editable && edit->canPaste(), selection && editable,
            [edit] { edit->cut(); }, [edit] { edit->copy(); }, [edit] { edit->paste(); },
            [edit] { edit->textCursor().removeSelectedText(); }};
}

std::optional<TextControl> ControlOf(QWidget* focus)
{
    // An editable combo box is served through its inner line edit; one without falls through to
    // nullopt. So does a null focus, since qobject_cast passes null on.
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
        return LineEditControl(combo->lineEdit());
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        return LineEditControl(edit);
    if (auto* edit = qobject_cast<QTextEdit*>(focus))
        return EditorControl(edit);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(focus))
        return EditorControl(edit);
    return std::nullopt;
}

}  // namespace

void EnableMenuItems(QWidget* focus)
{
    const std::optional<TextControl> control = ControlOf(focus);
    if (!control)
        return;
    const struct {
        MenuItem* item;
        bool enabled;
    } items[] = {{EditCut(), control->cut}, {EditCopy(), control->copy}, {EditPaste(), control->paste},
                 {EditClear(), control->clear}};
    for (const auto& entry : items)
        if (entry.item)
            entry.item->SetEnabled(entry.enabled);
}

bool MenuCommand(QWidget* focus, const MenuItem& item)
{
    const std::optional<TextControl> control = ControlOf(focus);
    if (!control)
        return false;
    const struct {
        const char* name;
        bool enabled;
        // Refers into control, which outlives the loop, so no function is copied.
        const std::function<void()>& run;
    } commands[] = {{"EditCut", control->cut, control->doCut},
                    {"EditCopy", control->copy, control->doCopy},
                    {"EditPaste", control->paste, control->doPaste},
                    {"EditClear", control->clear, control->doClear}};
    for (const auto& command : commands) {
        if (item.Name != QLatin1String(command.name))
            continue;
        // A command that is known but disabled does nothing and answers false, just like an
        // unknown one.
        if (command.enabled)
            command.run();
        return command.enabled;
    }
    return false;
}

}  // namespace StandardEditing
