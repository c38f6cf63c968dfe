#pragma once

#include <QToolBar>

class QAction;
class ToolButton;

// The program's toolbar control: a QToolBar that keeps its items in order and tells whether
// the user may customise it.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    int Count() const { return static_cast<int>(actions().size()); }
    // The item at a position from 0; nullptr outside the items.
    QAction* Item(int position) const;
    // Puts the button after the others; the toolbar owns it.
    void Append(ToolButton* button);

    // Whether the user may change how the toolbar shows (off unless the window turns it on).
    bool AllowsUserCustomization = false;
};
