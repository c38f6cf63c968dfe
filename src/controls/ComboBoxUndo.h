#pragma once

#include "controls/ComboBoxBugFix.h"
#include "controls/TextHistory.h"
#include "windowing/UndoHistoryControl.h"

class MenuItem;

// The completing combo box with a history of whole texts that Undo steps back through (no
// limit, no redo), and a contextual menu of its own: Undo, Cut, Copy, Paste, Delete, Select All
// and Speech (Start Speaking, Stop Speaking), each enabled for the present state. A right click
// or the keyboard's menu key shows it; its press goes no further.
class ComboBoxUndo : public ComboBoxBugFix, public UndoHistoryControl {
    Q_OBJECT
public:
    explicit ComboBoxUndo(QWidget* parent = nullptr);
    ~ComboBoxUndo() override;

    // Makes the current text the only history entry.
    void ResetHistory() override;
    // Appends the contextual menu's items to base, enabled for the present state.
    virtual void PopulateBase(MenuItem& base);
    // Carries out the command whose text the item has; any other text does nothing.
    virtual void HandleItem(const MenuItem& item);

    // The history, oldest first.
    const QStringList& History() const { return history_.Texts(); }

protected:
    void Event_TextChanged() override;
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void UndoAction();
    void ShowContextualMenu(const QPoint& globalPosition);

    TextHistory history_;
};
