#pragma once

// What the windows need of a list control: every cell marked for repainting when the window is
// activated or deactivated (row and column -1 stand for all).
class ListControl {
public:
    virtual ~ListControl() = default;
    virtual void InvalidateCell(int row, int column) = 0;
};
