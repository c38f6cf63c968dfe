/*
 * Stateless helpers that leave the control's own work to the caller: undoing and replacing come in
 * as functions, and text and selection as values. For the undo keys two calls work in sequence,
 * ClaimUndoShortcut on the shortcut check and HandleUndoKeys on the key press that follows.
 */
#include "controls/TextMenuCommands.h"

#include "controls/Speech.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace TextMenuCommands {

void EnableSelectAllAndSpeech(int selLength, const QString& text)
{
    if (MenuItem* item = EditSelectAll())
        item->SetEnabled(selLength != text.size() && !text.isEmpty());
    if (MenuItem* item = SpeechStartSpeaking(); item && !text.isEmpty())
        item->SetEnabled(true);
    if (MenuItem* item = SpeechStopSpeaking())
        item->SetEnabled(true);
}

void SpeakSelectionOrText(int selLength, const QString& selected, const QString& text)
{
    Speech::Speak(selLength != 0 ? selected : text, true);
}

void StopSpeaking()
{
    // Speaking a single space takes the place of whatever is being spoken.
    Speech::Speak(QStringLiteral(" "), true);
}

bool ClaimUndoShortcut(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    // The cast relies on the type check above, as shortcut checks arrive as key events.
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo))
        return false;
    event->accept();
    return true;
}

bool HandleUndoKeys(QKeyEvent* event, const std::function<void()>& undo)
{
    if (event->matches(QKeySequence::Undo))
        undo();
    else if (!event->matches(QKeySequence::Redo))
        return false;
    // Redo is accepted without action, so the caller does not pass it on to the stock editor.
    event->accept();
    return true;
}

void TakeOverUndo(QMenu& menu, bool canUndo, const std::function<void()>& undo)
{
    // The stock items carry their shortcut after a tab (and, in newer Qt, an object name).
    auto is = [](const QAction* action, const char* name, QKeySequence::StandardKey key) {
        return action->objectName() == QLatin1String(name) ||
               action->text().endsWith(QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText));
    };
    for (QAction* action : menu.actions()) {
        if (is(action, "edit-undo", QKeySequence::Undo)) {
            // Removes the stock connection first; otherwise one click would also run the editor's
            // own undo.
            action->disconnect();
            action->setObjectName(QStringLiteral("edit-undo"));
            action->setEnabled(canUndo);
            QObject::connect(action, &QAction::triggered, &menu, [undo] { undo(); });
        } else if (is(action, "edit-redo", QKeySequence::Redo)) {
            menu.removeAction(action);
        }
    }
}

void ReplaceEach(const std::function<QString()>& text, const QString& find, int replacementLength,
                 const std::function<void(int at)>& replaceAt)
{
    // An empty text to find would be found everywhere, for ever.
    if (find.isEmpty())
        return;
    int from = 0;
    for (;;) {
        const int at = static_cast<int>(text().indexOf(find, from, Qt::CaseInsensitive));
        if (at < 0)
            return;
        replaceAt(at);
        // Replacing "a" with "aa" in "aA" gives "aaA", the search resumes at 2, and the result is
        // "aaaa". Starting from at instead would find the inserted text again without end.
        from = at + replacementLength;
    }
}

int FindFirst(const QString& text, const QString& find)
{
    return find.isEmpty() ? -1 : static_cast<int>(text.indexOf(find, 0, Qt::CaseInsensitive));
}

int TrailingLineEndLength(const QString& text)
{
    // CR LF is tested first because it also ends in LF; counted as 1, it would leave a CR behind
    // and be reported twice.
    if (text.endsWith(QLatin1String("\r\n")))
        return 2;
    return text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')) ? 1 : 0;
}

}  // namespace TextMenuCommands
