#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class Toolbar;

// The sheet on which the user customises a window's toolbar: how its buttons show (icon and
// text, icon only, text only), applied at once, and "Done".
class ToolbarCustomizationSheet : public QDialog {
    Q_OBJECT
public:
    explicit ToolbarCustomizationSheet(Toolbar& toolbar);

    // Opens the sheet over the toolbar's window and returns at once; the sheet deletes itself
    // when it closes. An open sheet of the same toolbar is brought forward instead.
    static ToolbarCustomizationSheet* Open(Toolbar& toolbar);

    QComboBox* popShow() const { return popShow_; }
    QPushButton* btnDone() const { return btnDone_; }

    // The display modes the popup offers, in its order.
    static constexpr int kModes[] = {1, 2, 3};

private:
    void ApplyMode(int mode);

    Toolbar& toolbar_;
    QComboBox* popShow_ = nullptr;
    QPushButton* btnDone_ = nullptr;
};
