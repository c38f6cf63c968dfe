#include "controls/ComboBoxUndo.h"

#include "common/UniversalExtension.h"
#include "controls/MenuPopUp.h"
#include "controls/TextMenuCommands.h"
#include "platform/MenuItem.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>

namespace {

void AppendCommand(MenuItem& menu, const char* text, bool enabled)
{
    UniversalExtension::AppendZRQ(menu, QString::fromLatin1(text), QString(), enabled, nullptr, false, QString(), true);
}

}  // namespace

ComboBoxUndo::ComboBoxUndo(QWidget* parent) : ComboBoxBugFix(parent) {}

ComboBoxUndo::~ComboBoxUndo() = default;

void ComboBoxUndo::ResetHistory()
{
    history_.Reset(Text());
}

void ComboBoxUndo::Event_Open()
{
    ResetHistory();
    Q_EMIT Open();
}

void ComboBoxUndo::Event_TextChanged()
{
    history_.Changed(Text());
    history_.Seen(Text());
    Q_EMIT TextChanged();
}

void ComboBoxUndo::UndoAction()
{
    if (!history_.CanUndo())
        return;
    history_.Undo([this](const QString& text) { SetText(text); });
    SetSelection(static_cast<int>(Text().size()), 0);
}

// --- contextual menu -----------------------------------------------------------------------

bool ComboBoxUndo::Event_MouseDown(int, int)
{
    // The press has given the box the focus already; a contextual one shows the menu.
    if (!IsContextualClick())
        return false;
    ShowContextualMenu(QCursor::pos());
    return true;
}

void ComboBoxUndo::contextMenuEvent(QContextMenuEvent* event)
{
    // A right press was answered in Event_MouseDown; the menu key comes here.
    if (event->reason() != QContextMenuEvent::Mouse)
        ShowContextualMenu(event->globalPos());
    event->accept();
}

void ComboBoxUndo::ShowContextualMenu(const QPoint& globalPosition)
{
    MenuItem base;
    PopulateBase(base);
    if (MenuItem* chosen = PopUpMenu(base, globalPosition))
        HandleItem(*chosen);
}

void ComboBoxUndo::PopulateBase(MenuItem& base)
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    const bool textAvailable = clipboard && clipboard->hasText();
    const bool selection = SelLength() != 0;
    AppendCommand(base, "Undo", history_.CanUndo());
    UniversalExtension::AddSeparatorZRQ(base);
    AppendCommand(base, "Cut", selection);
    AppendCommand(base, "Copy", selection);
    AppendCommand(base, "Paste", textAvailable);
    AppendCommand(base, "Delete", selection);
    UniversalExtension::AddSeparatorZRQ(base);
    AppendCommand(base, "Select All", SelLength() != Text().size() && !Text().isEmpty());
    UniversalExtension::AddSeparatorZRQ(base);
    auto speech = std::make_unique<MenuItem>();
    speech->SetText(QStringLiteral("Speech"));
    AppendCommand(*speech, "Start Speaking", !Text().isEmpty());
    AppendCommand(*speech, "Stop Speaking", true);
    base.Append(std::move(speech));
}

void ComboBoxUndo::HandleItem(const MenuItem& item)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = Text();
    const int start = SelStart();
    const int length = SelLength();
    const QString before = text.left(start);
    const QString selected = text.mid(start, length);
    const QString after = text.mid(start + length);
    auto is = [&item](const char* name) { return item.Text().compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };

    if (is("Undo")) {
        UndoAction();
    } else if (is("Cut")) {
        clipboard->setText(selected);
        SetText(before + after);
        SetSelection(start, 0);
    } else if (is("Copy")) {
        clipboard->setText(selected);
    } else if (is("Paste")) {
        const QString pasted = clipboard->text();
        SetText(before + pasted + after);
        SetSelection(start + static_cast<int>(pasted.size()), 0);
    } else if (is("Delete")) {
        SetText(before + after);
        SetSelection(start, 0);
    } else if (is("Select All")) {
        SetSelection(0, static_cast<int>(text.size()));
    } else if (is("Start Speaking")) {
        TextMenuCommands::SpeakSelectionOrText(length, selected, text);
    } else if (is("Stop Speaking")) {
        TextMenuCommands::StopSpeaking();
    }
}
