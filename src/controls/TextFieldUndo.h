#pragma once

#include "controls/TextHistory.h"
#include "platform/MenuCommandTarget.h"
#include "windowing/UndoHistoryControl.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

// The program's single-line text entry. It keeps a history of whole texts (the current one and
// up to 20 before it) that Undo steps back through; it answers the Edit menu's Undo and Select
// All and the Speech items while it has the focus; Return and Enter are reported as Action, and
// a line ending that arrives at the end of the text (pasted, dropped or set by code) is cut off
// and reported the same way. Ctrl+Z and the contextual menu's Undo use the field's history.
class TextFieldUndo : public QLineEdit, public MenuCommandTarget, public UndoHistoryControl {
    Q_OBJECT
public:
    static constexpr int kMaxHistory = 21;

    explicit TextFieldUndo(QWidget* parent = nullptr);
    ~TextFieldUndo() override;

    // Runs the Open handling once; the first showing of the field does it too.
    void OpenControl();

    // Makes the current text the only history entry.
    void ResetHistory() override;
    // Replace the first, or every, occurrence of find (letter case aside) through the selection.
    virtual void StyleReplace(const QString& find, const QString& replacement);
    virtual void StyleReplaceAll(const QString& find, const QString& replacement);

    bool Password() const;
    virtual void SetPassword(bool password);
    bool UseFocusRing() const;
    void SetUseFocusRing(bool use);

    bool HasFocus = false;

    // The history, oldest first, and whether an undo step can be taken.
    const QStringList& History() const { return history_.Texts(); }
    bool CanUndo() const;

    // The selection in the field's terms: start of the selection (or the insertion point), its
    // length and its text.
    int SelStart() const;
    int SelLength() const;

    // Menu handling while the field has the focus.
    void EnableMenuItems() override;
    bool MenuCommand(const MenuItem& item) override;

    // The menu handlers; each answers True.
    virtual bool EditSelectAll_Action();
    virtual bool EditUndo_Action();
    virtual bool SpeechStartSpeaking_Action();
    virtual bool SpeechStopSpeaking_Action();

Q_SIGNALS:
    void TextChange();
    // The field has set its menu items; the window may set more.
    void EnableMenuItemsEvent();
    void Open();
    void GotFocus();
    void LostFocus();
    void Action();
    void KeyDown(const QString& key, bool& consumed);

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

    TextHistory history_{kMaxHistory};
    bool opened_ = false;
};
