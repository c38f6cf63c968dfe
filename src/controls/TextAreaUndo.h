#pragma once

#include "platform/MenuCommandTarget.h"
#include "windowing/UndoHistoryControl.h"

#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

// The program's text box for longer texts, multi-line or single-line.
// - Multi-line and editable: Undo (the Edit menu's, Ctrl+Z, the contextual menu's) takes back
//   the text editor's own steps, one at a time; there is no redo.
// - Single-line: no undo; Return and Enter are reported as Action (and not inserted), and a
//   line ending that arrives at the end of the text is cut off and reported the same way.
// While it has the focus it answers the Edit menu's Undo, Cut, Paste, Delete and Select All and
// the Speech items. Losing the focus drops the selection unless KeepSelectionOnLosingFocus.
// Tab moves the focus on unless AcceptTabs; a screen reader reads the area's accessible name.
class TextAreaUndo : public QTextEdit, public MenuCommandTarget, public UndoHistoryControl {
    Q_OBJECT
public:
    explicit TextAreaUndo(QWidget* parent = nullptr);
    ~TextAreaUndo() override;

    // Runs the Open handling once; the first showing of the area does it too. The layout
    // properties (MultiLine, ReadOnly above all) are set before.
    void OpenControl();

    // Layout properties.
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly);
    bool Styled() const { return acceptRichText(); }
    void SetStyled(bool styled) { setAcceptRichText(styled); }
    bool ScrollBarVertical() const { return scrollVertical_; }
    void SetScrollBarVertical(bool shown);
    bool ScrollBarHorizontal() const { return scrollHorizontal_; }
    void SetScrollBarHorizontal(bool shown);
    void SetHasBorder(bool border);
    void SetAcceptTabs(bool accept) { setTabChangesFocus(!accept); }
    bool DisableUndo = false;  // the Undo command then does nothing
    bool HasFocus = false;     // kept by the area: from gaining the focus to losing it
    bool KeepSelectionOnLosingFocus() const { return mKeepSelectionOnLosingFocus; }
    void SetKeepSelectionOnLosingFocus(bool keep) { mKeepSelectionOnLosingFocus = keep; }

    // The plain text and the selection, in characters.
    QString Text() const { return toPlainText(); }
    virtual void SetText(const QString& text);
    QString SelText() const;
    virtual void SetSelText(const QString& text);
    int SelStart() const;
    void SetSelStart(int start);  // collapses the selection there
    int SelLength() const;
    void SetSelLength(int length);
    virtual void AppendText(const QString& text);
    virtual void Paste();

    // The style of the selection; with nothing selected they read False (alignment 1, left) and
    // setting them changes nothing. Alignments: 0 default, 1 left, 2 centre, 3 right.
    bool SelBold() const;
    void SetSelBold(bool on);
    bool SelUnderline() const;
    void SetSelUnderline(bool on);
    bool SelItalic() const;
    void SetSelItalic(bool on);
    int SelAlignment() const;
    void SetSelAlignment(int alignment);

    // One alignment per paragraph; setting gives the first paragraphs the codes there are.
    QList<int> ParaghraphAlignments() const;
    void SetParaghraphAlignments(const QList<int>& alignments);

    void SaveSelectionZRQ();
    void RestoreSelectionZRQ();

    // Bracket a run of changes made by code: the editor lays the text out once, at the end,
    // and an undo takes the run back as one step. An end without a begin raises.
    void CocoaBeginEditingZRQ();
    void CocoaEndEditingZRQ();

    // Nothing to reset: the editor's own undo steps stay, the single-line form has none.
    void ResetHistory() override;
    // Replace the first, or every, occurrence of find (letter case aside) through the selection.
    virtual void StyleReplace(const QString& find, const QString& replacement);
    virtual void StyleReplaceAll(const QString& find, const QString& replacement);

    // Whether an undo step is possible (and offered in the menus).
    bool CanUndo() const;

    // Menu handling while the area has the focus.
    void EnableMenuItems() override;
    bool MenuCommand(const MenuItem& item) override;

    // The menu handlers; each answers True.
    virtual bool EditUndo_Action();
    virtual bool EditPaste_Action();
    virtual bool SpeechStopSpeaking_Action();
    virtual bool EditSelectAll_Action();
    virtual bool SpeechStartSpeaking_Action();
    virtual bool EditCut_Action();
    virtual bool EditClear_Action();

Q_SIGNALS:
    void Action();
    void TextChange();
    void Open();
    void KeyDown(const QString& key, bool& consumed);
    void GotFocus();
    void LostFocus();
    // The area has set its menu items; the window may set more.
    void EnableMenuItemsEvent();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Event_TextChange();
    void UndoAction();
    void FixScrollbars();
    void ApplyScrollBars();
    void MergeSelectionFormat(const QTextCharFormat& format);

    bool mKeepSelectionOnLosingFocus = false;
    int SavedSelLength = 0;
    int SavedSelStart = 0;
    bool multiLine_ = true;
    bool scrollVertical_ = true;
    bool scrollHorizontal_ = false;
    bool opened_ = false;
    QString lastText_;
    QTextCursor editBatch_;
    int editBatchDepth_ = 0;
};
