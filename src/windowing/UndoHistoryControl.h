#pragma once

// A text control with an undo history (field, area or combo box): the window's undo reset
// starts its history again from the text it holds now.
class UndoHistoryControl {
public:
    virtual ~UndoHistoryControl() = default;
    virtual void ResetHistory() = 0;
};
