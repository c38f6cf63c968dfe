#include "controls/ComboBoxBugFix.h"

#include "controls/KeyText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

ComboBoxBugFix::ComboBoxBugFix(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Return never adds the typed text as a row, and the platform completes nothing.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { PlatformTextChanged(); });
}

ComboBoxBugFix::~ComboBoxBugFix() = default;

void ComboBoxBugFix::OpenControl()
{
    if (opened_)
        return;
    opened_ = true;
    if (AutoComplete()) {
        mAutoCompleteZRQ = true;
        SetAutoComplete(false);
    }
    Event_Open();
}

void ComboBoxBugFix::showEvent(QShowEvent* event)
{
    OpenControl();
    QComboBox::showEvent(event);
}

void ComboBoxBugFix::Event_Open()
{
    Q_EMIT Open();
}

bool ComboBoxBugFix::AutoComplete() const
{
    return autoComplete_;
}

void ComboBoxBugFix::SetAutoComplete(bool on)
{
    // Until Open the setting is only remembered: the box's own completion is the only one.
    autoComplete_ = on;
}

// --- text ----------------------------------------------------------------------------------

void ComboBoxBugFix::SetText(const QString& text)
{
    setEditText(text);
}

int ComboBoxBugFix::SelStart() const
{
    const QLineEdit* edit = lineEdit();
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int ComboBoxBugFix::SelLength() const
{
    const QLineEdit* edit = lineEdit();
    return edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
}

void ComboBoxBugFix::SetSelection(int start, int length)
{
    if (length > 0)
        lineEdit()->setSelection(start, length);
    else
        lineEdit()->setCursorPosition(start);
}

void ComboBoxBugFix::AddRow(const QString& text)
{
    // The first row added would otherwise become the chosen one and replace the text; the
    // text is the same afterwards, so nothing is reported.
    const QString kept = Text();
    const bool noneChosen = currentIndex() < 0;
    const QSignalBlocker quietBox(this);
    const QSignalBlocker quietText(lineEdit());
    addItem(text);
    if (noneChosen) {
        setCurrentIndex(-1);
        setEditText(kept);
    }
}

void ComboBoxBugFix::AddRowWithTagZRQ(const QString& text, const QVariant& tag)
{
    AddRow(text);
    SetRowTag(count() - 1, tag);
}

void ComboBoxBugFix::PlatformTextChanged()
{
    LastChangedText = Text();
    Event_TextChanged();
}

void ComboBoxBugFix::Event_TextChanged()
{
    Q_EMIT TextChanged();
}

void ComboBoxBugFix::RaiseNeededTextChange()
{
    if (!SameText(Text(), LastChangedText))
        Event_TextChanged();
}

// --- completion ----------------------------------------------------------------------------

bool ComboBoxBugFix::Complete(const QString& key)
{
    const QString text = Text();
    const int selStart = SelStart();
    const int selLength = SelLength();
    const QString candidate = (selLength < 1 ? text : text.left(selStart)) + key;

    QString completion;
    for (int row = 0; row < count(); ++row) {
        const QString rowText = itemText(row);
        // A row equal to the candidate is passed over: there is nothing to add from it.
        if (rowText.size() != candidate.size() && SameText(rowText.left(candidate.size()), candidate)) {
            completion = rowText.right(rowText.size() - candidate.size());
            break;
        }
    }
    if (completion.isEmpty() || selStart + selLength != text.size())
        return false;
    SetText(candidate.left(selStart + 1) + completion);
    SetSelection(selStart + 1, static_cast<int>(completion.size()));
    return true;
}

void ComboBoxBugFix::keyPressEvent(QKeyEvent* event)
{
    const QString key = KeyText::FromKey(event->key(), event->text());
    if (!key.isEmpty() && Complete(key)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// --- focus and mouse -----------------------------------------------------------------------

void ComboBoxBugFix::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    mHasFocus = true;
    Q_EMIT GotFocus();
}

void ComboBoxBugFix::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    mHasFocus = false;
    RaiseNeededTextChange();
    Q_EMIT LostFocus();
}

bool ComboBoxBugFix::Event_MouseDown(int x, int y)
{
    bool handled = false;
    Q_EMIT MouseDown(x, y, handled);
    return handled;
}

bool ComboBoxBugFix::HandlePress(const QPoint& at, Qt::MouseButton button)
{
    if (!mHasFocus)
        setFocus(Qt::MouseFocusReason);
    pressButton_ = button;
    const bool handled = Event_MouseDown(at.x(), at.y());
    pressButton_ = Qt::NoButton;
    return handled;
}

void ComboBoxBugFix::mousePressEvent(QMouseEvent* event)
{
    if (HandlePress(event->position().toPoint(), event->button())) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

bool ComboBoxBugFix::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the text part reaches the line edit inside first: it is the box's press.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (HandlePress(lineEdit()->mapTo(this, mouse->position().toPoint()), mouse->button()))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}
