/*
 * Turns a QTextEdit into a plain-text area with a single-line and a multi-line form, Edit menu
 * commands and signals of its own. Keys arrive in keyPressEvent and menu choices in MenuCommand,
 * and both lead to shared methods such as UndoAction. Text changes come back through
 * Event_TextChange, which compares them with lastText_ before reporting. OpenControl decides once,
 * at the first show at the latest, whether undo steps are kept, so the multi-line and read-only
 * settings must be made before it. Calls that begin and end an edit batch must be paired.
 */
#include "controls/TextAreaUndo.h"

#include "controls/KeyText.h"
#include "controls/TextMenuCommands.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "platform/RuntimeException.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Gives 0 for a paragraph with no alignment of its own, 1 for left, 2 for centre and 3 for right.
// The property is checked first because alignment() answers left when none is set, which would
// make 0 look like 1.
int AlignmentCode(const QTextBlockFormat& format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return 0;
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return 2;
    if (horizontal & Qt::AlignRight)
        return 3;
    return 1;
}

// The reverse of AlignmentCode. AlignAbsolute keeps left and right literal in right-to-left
// paragraphs, where Qt would otherwise swap them. A code outside 1 to 3 removes the property, so
// the paragraph reads back as 0.
void SetAlignmentCode(QTextBlockFormat& format, int code)
{
    switch (code) {
    case 1: format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case 2: format.setAlignment(Qt::AlignHCenter); break;
    case 3: format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    default: format.clearProperty(QTextFormat::BlockAlignment); break;
    }
}

}  // namespace

TextAreaUndo::TextAreaUndo(QWidget* parent) : QTextEdit(parent)
{
    // Pasted rich text comes in as plain text; styles are set through the SetSel methods instead.
    setAcceptRichText(false);
    setTabChangesFocus(true);
    ApplyScrollBars();
    connect(this, &QTextEdit::textChanged, this, [this] { Event_TextChange(); });
}

TextAreaUndo::~TextAreaUndo() = default;

void TextAreaUndo::OpenControl()
{
    // The widget can be shown many times, but Open must be reported once.
    if (opened_)
        return;
    opened_ = true;
    // Only an editable multi-line area keeps the editor's undo steps.
    if (multiLine_ && !isReadOnly()) {
        setUndoRedoEnabled(true);
    } else {
        ResetHistory();
        setUndoRedoEnabled(false);
    }
    Q_EMIT Open();
}

void TextAreaUndo::showEvent(QShowEvent* event)
{
    // Runs first, so handlers of Open are done before the editor handles its first show.
    OpenControl();
    QTextEdit::showEvent(event);
}

void TextAreaUndo::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    // A read-only text can still be read and selected from the keyboard.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// --- layout properties ---------------------------------------------------------------------

void TextAreaUndo::SetMultiLine(bool multiLine)
{
    multiLine_ = multiLine;
    setLineWrapMode(multiLine ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    ApplyScrollBars();
}

void TextAreaUndo::SetScrollBarVertical(bool shown)
{
    scrollVertical_ = shown;
    ApplyScrollBars();
}

void TextAreaUndo::SetScrollBarHorizontal(bool shown)
{
    scrollHorizontal_ = shown;
    ApplyScrollBars();
}

void TextAreaUndo::ApplyScrollBars()
{
    // The single-line form has no scroll bars whatever was asked for. The two wishes are stored
    // apart, so they take effect again when the area becomes multi-line.
    const bool vertical = multiLine_ && scrollVertical_;
    const bool horizontal = multiLine_ && scrollHorizontal_;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextAreaUndo::SetHasBorder(bool border)
{
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

// --- text and selection --------------------------------------------------------------------

void TextAreaUndo::SetText(const QString& text)
{
    // setPlainText also clears the undo history and the selection, so this change can't be undone;
    // SetSelText and AppendText go through a cursor instead.
    setPlainText(text);
    FixScrollbars();
}

QString TextAreaUndo::SelText() const
{
    // The editor separates paragraphs with U+2029 in a selection; the text says "\n".
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return selected;
}

void TextAreaUndo::SetSelText(const QString& text)
{
    // Inserting replaces the selection, or adds at the caret when there is none. Setting the
    // cursor back leaves the caret behind the new text.
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
    FixScrollbars();
}

int TextAreaUndo::SelStart() const
{
    return textCursor().selectionStart();
}

// Also drops the selection, so a caller that sets both must set the start before the length. The
// position is clamped because QTextCursor refuses one outside the text.
void TextAreaUndo::SetSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(start, 0, static_cast<int>(Text().size())));
    setTextCursor(cursor);
}

int TextAreaUndo::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextAreaUndo::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    // The anchor stays at the start while the position moves. In a text of 10 characters, start 7
    // and length 5 would end at 12; the clamp makes it 10, so 3 characters are selected.
    cursor.setPosition(std::clamp(start + length, 0, static_cast<int>(Text().size())), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void TextAreaUndo::AppendText(const QString& text)
{
    // A cursor of its own keeps the user's selection from being replaced by the appended text.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    FixScrollbars();
}

void TextAreaUndo::Paste()
{
    paste();
    FixScrollbars();
}

void TextAreaUndo::FixScrollbars()
{
    // The editor lays long texts out bit by bit; asking for the whole size finishes the layout,
    // so the scroll bars fit the new text at once.
    if (!multiLine_ || !(scrollVertical_ || scrollHorizontal_))
        return;
    document()->documentLayout()->documentSize();
}

// --- selection style -----------------------------------------------------------------------

void TextAreaUndo::MergeSelectionFormat(const QTextCharFormat& format)
{
    // Merging touches just the properties set in format, so making a selection bold leaves its
    // italics and underlining as they were.
    QTextCursor cursor = textCursor();
    cursor.mergeCharFormat(format);
}

// False without a selection. In a selection of mixed styles the answer comes from the text at the
// cursor's end of it, not from the whole.
bool TextAreaUndo::SelBold() const
{
    return SelLength() != 0 && textCursor().charFormat().fontWeight() >= QFont::Bold;
}

void TextAreaUndo::SetSelBold(bool on)
{
    if (SelLength() == 0)
        return;
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeSelectionFormat(format);
}

bool TextAreaUndo::SelUnderline() const
{
    return SelLength() != 0 && textCursor().charFormat().fontUnderline();
}

void TextAreaUndo::SetSelUnderline(bool on)
{
    if (SelLength() == 0)
        return;
    QTextCharFormat format;
    format.setFontUnderline(on);
    MergeSelectionFormat(format);
}

bool TextAreaUndo::SelItalic() const
{
    return SelLength() != 0 && textCursor().charFormat().fontItalic();
}

void TextAreaUndo::SetSelItalic(bool on)
{
    if (SelLength() == 0)
        return;
    QTextCharFormat format;
    format.setFontItalic(on);
    MergeSelectionFormat(format);
}

int TextAreaUndo::SelAlignment() const
{
    // Without a selection the answer is 1, even where the paragraph has no alignment of its own.
    if (SelLength() == 0)
        return 1;
    return AlignmentCode(textCursor().blockFormat());
}

void TextAreaUndo::SetSelAlignment(int alignment)
{
    if (SelLength() == 0)
        return;
    QTextCursor cursor = textCursor();
    // Starts from the present block format because setBlockFormat replaces the whole format, and
    // the paragraph's other settings would be lost.
    QTextBlockFormat format = cursor.blockFormat();
    SetAlignmentCode(format, alignment);
    cursor.setBlockFormat(format);
}

// Gives one code per paragraph in document order; an empty text still has one paragraph and so one
// code.
QList<int> TextAreaUndo::ParaghraphAlignments() const
{
    QList<int> codes;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        codes.append(AlignmentCode(block.blockFormat()));
    return codes;
}

void TextAreaUndo::SetParaghraphAlignments(const QList<int>& alignments)
{
    int i = 0;
    // Stops at the shorter of the two: with three paragraphs and two codes the third keeps its
    // alignment, and surplus codes are ignored.
    for (QTextBlock block = document()->begin(); block.isValid() && i < alignments.size(); block = block.next(), ++i) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        SetAlignmentCode(format, alignments.at(i));
        cursor.setBlockFormat(format);
    }
}

void TextAreaUndo::SaveSelectionZRQ()
{
    SavedSelStart = SelStart();
    SavedSelLength = SelLength();
}

void TextAreaUndo::RestoreSelectionZRQ()
{
    // The start goes first because setting it drops the selection. If the text has shrunk, both
    // are clamped: a saved start of 8 and length of 4 in a text of 5 leave the caret at 5 with
    // nothing selected.
    SetSelStart(SavedSelStart);
    SetSelLength(SavedSelLength);
}

// Batches may nest: the outermost call alone opens the edit block, and everything up to the
// matching end becomes one undo step. The cursor is a member because the same one closes the block
// later.
void TextAreaUndo::CocoaBeginEditingZRQ()
{
    if (editBatchDepth_++ == 0) {
        editBatch_ = QTextCursor(document());
        editBatch_.beginEditBlock();
    }
}

void TextAreaUndo::CocoaEndEditingZRQ()
{
    // Checked before counting down, so the depth can't become negative and upset later batches.
    if (editBatchDepth_ == 0)
        throw UnsupportedOperationException(QStringLiteral("A batch of text changes was ended that was never begun."));
    if (--editBatchDepth_ == 0)
        editBatch_.endEditBlock();
}

// --- history and replacing -----------------------------------------------------------------

void TextAreaUndo::ResetHistory() {}

bool TextAreaUndo::CanUndo() const
{
    return multiLine_ && !isReadOnly() && document()->isUndoAvailable();
}

void TextAreaUndo::UndoAction()
{
    if (isReadOnly() || DisableUndo || !multiLine_)
        return;
    undo();
}

void TextAreaUndo::StyleReplace(const QString& find, const QString& replacement)
{
    if (isReadOnly())
        return;
    // The match is selected and then replaced through SetSelText, which leaves the caret behind
    // the replacement. Without a match, text and selection stay as they are.
    const int at = TextMenuCommands::FindFirst(Text(), find);
    if (at < 0)
        return;
    SetSelStart(at);
    SetSelLength(static_cast<int>(find.size()));
    SetSelText(replacement);
}

void TextAreaUndo::StyleReplaceAll(const QString& find, const QString& replacement)
{
    if (isReadOnly())
        return;
    const int findLength = static_cast<int>(find.size());
    // The text is passed as a function, so it can be read again after a replacement has shifted
    // the positions.
    TextMenuCommands::ReplaceEach([this] { return Text(); }, find, static_cast<int>(replacement.size()),
                                  [&](int at) {
                                      SetSelStart(at);
                                      SetSelLength(findLength);
                                      SetSelText(replacement);
                                  });
}

void TextAreaUndo::Event_TextChange()
{
    // The editor also reports changes of style alone; only a change of the text counts.
    const QString current = Text();
    if (current == lastText_)
        return;
    // Stored before anything is reported, because SetText below and the signal handlers can bring
    // this method in again. For a single-line "ab" plus a line ending, the inner pass sees "ab"
    // and emits TextChange; then the outer pass emits Action and a TextChange of its own.
    lastText_ = current;

    if (!multiLine_) {
        // A line ending at the end is cut off and reported like Return. Setting the text runs
        // this handler again at once, so one ending goes per pass. The editor keeps CR LF and
        // CR as one paragraph break, "\n".
        if (const int ending = TextMenuCommands::TrailingLineEndLength(current); ending > 0) {
            SetText(current.left(current.size() - ending));
            // Setting the text put the caret at the start. The length is read again because inner
            // passes may have cut further line endings.
            SetSelStart(static_cast<int>(Text().size()));
            horizontalScrollBar()->setValue(0);
            verticalScrollBar()->setValue(0);
            Q_EMIT Action();
        }
    }
    Q_EMIT TextChange();
}

// --- keys and focus ------------------------------------------------------------------------

bool TextAreaUndo::event(QEvent* event)
{
    // Ctrl+Z is the area's Undo (in keyPressEvent), not a shortcut of the menu bar's; there is
    // no redo.
    if (TextMenuCommands::ClaimUndoShortcut(event))
        return true;
    return QTextEdit::event(event);
}

// A key passes three stages: the window's KeyDown handlers, then the undo keys, then the editor. A
// consumed key stops at the first, so a handler can also hold back undo.
void TextAreaUndo::keyPressEvent(QKeyEvent* event)
{
    const QString key = KeyText::FromKey(event->key(), event->text());
    if (!key.isEmpty()) {
        const int code = key.at(0).unicode();
        const bool returnKey = code == 13 || code == 3;
        // The single-line form reports Return and Enter before the window is asked.
        if (!multiLine_ && returnKey)
            Q_EMIT Action();
        bool consumed = false;
        Q_EMIT KeyDown(key, consumed);
        // In the single-line form Return ends here even if no handler consumed it; the editor
        // would start a new paragraph.
        if (consumed || (!multiLine_ && returnKey)) {
            event->accept();
            return;
        }
    }
    if (TextMenuCommands::HandleUndoKeys(event, [this] { UndoAction(); }))
        return;
    QTextEdit::keyPressEvent(event);
}

void TextAreaUndo::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    HasFocus = true;
    Q_EMIT GotFocus();
}

void TextAreaUndo::focusOutEvent(QFocusEvent* event)
{
    HasFocus = false;
    // Setting the start to itself drops the selection: one from 3 to 7 becomes a caret at 3.
    if (!mKeepSelectionOnLosingFocus && SelLength() > 0)
        SetSelStart(SelStart());
    QTextEdit::focusOutEvent(event);
    Q_EMIT LostFocus();
}

// --- menus ---------------------------------------------------------------------------------

void TextAreaUndo::EnableMenuItems()
{
    // The item may be absent. Undo is switched on here but not off.
    if (MenuItem* item = EditUndo(); item && CanUndo())
        item->SetEnabled(true);
    TextMenuCommands::EnableSelectAllAndSpeech(SelLength(), Text());
    Q_EMIT EnableMenuItemsEvent();
}

// True means the item was one of the area's own commands, even if it changed nothing, as with Cut
// in a read-only text. Other items, EditCopy among them, answer false.
bool TextAreaUndo::MenuCommand(const MenuItem& item)
{
    const QString& name = item.Name;
    if (name == QLatin1String("EditUndo"))
        return EditUndo_Action();
    if (name == QLatin1String("EditPaste"))
        return EditPaste_Action();
    if (name == QLatin1String("SpeechStopSpeaking"))
        return SpeechStopSpeaking_Action();
    if (name == QLatin1String("EditSelectAll"))
        return EditSelectAll_Action();
    if (name == QLatin1String("SpeechStartSpeaking"))
        return SpeechStartSpeaking_Action();
    if (name == QLatin1String("EditCut"))
        return EditCut_Action();
    if (name == QLatin1String("EditClear"))
        return EditClear_Action();
    return false;
}

bool TextAreaUndo::EditUndo_Action()
{
    UndoAction();
    return true;
}

bool TextAreaUndo::EditPaste_Action()
{
    // The editor's paste leaves a read-only text as it is.
    Paste();
    return true;
}

bool TextAreaUndo::SpeechStopSpeaking_Action()
{
    TextMenuCommands::StopSpeaking();
    return true;
}

bool TextAreaUndo::EditSelectAll_Action()
{
    selectAll();
    return true;
}

bool TextAreaUndo::SpeechStartSpeaking_Action()
{
    TextMenuCommands::SpeakSelectionOrText(SelLength(), SelText(), Text());
    return true;
}

bool TextAreaUndo::EditCut_Action()
{
    // A read-only text is never cut, whichever form the area has.
    if (isReadOnly())
        return true;
    if (multiLine_) {
        cut();
        return true;
    }
    // Copying must come before the removal below, which empties the selection.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(SelText());
    SetSelText(QString());
    return true;
}

bool TextAreaUndo::EditClear_Action()
{
    if (isReadOnly())
        return true;
    if (multiLine_) {
        // Without a selection this removes nothing.
        textCursor().removeSelectedText();
        return true;
    }
    SetSelText(QString());
    return true;
}

void TextAreaUndo::contextMenuEvent(QContextMenuEvent* event)
{
    // The editor's standard menu, with its Undo the area's and no Redo.
    QMenu* menu = createStandardContextMenu(event->pos());
    TextMenuCommands::TakeOverUndo(*menu, CanUndo(), [this] { UndoAction(); });
    // exec returns when the menu has closed, so it can be deleted right after;
    // createStandardContextMenu leaves that to its caller.
    menu->exec(event->globalPos());
    delete menu;
}
