#pragma once

#include <QString>

class ApplicationIconCanvas;
class QLabel;
class QPushButton;
class WindowZRQ;

// Where the message windows place their controls, given the heights the header and the
// description need: the description below the header, the button below both the text and the
// icon, and the window 20 points below the button.
struct MsgBoxGeometry {
    bool HeaderVisible = true;
    int DescriptionTop = 0;
    int ButtonTop = 0;
    int WindowHeight = 0;
};
MsgBoxGeometry ComputeMsgBoxGeometry(bool hasHeader, int headerHeight, int descriptionHeight);

// The controls both message windows hold: the application icon, the bold header, the
// description and the OK button, and how they are filled and sized for one message.
class MsgBoxControls {
public:
    static constexpr int kWindowWidth = 475;
    static constexpr int kWindowHeight = 106;

    // The window properties both message windows share, with their frame and close box.
    static void ApplyWindowProperties(WindowZRQ& window, int frame, bool closeBox);
    // Creates the controls in the window; the button closes it.
    void Create(WindowZRQ& window);
    // Fills in a message and sizes the window to it.
    void Fill(const QString& header, const QString& description);

    ApplicationIconCanvas* cvsAppIcon() const { return cvsAppIcon_; }
    QLabel* lblHeader() const { return lblHeader_; }
    QLabel* lblDescription() const { return lblDescription_; }
    QPushButton* btnDismiss() const { return btnDismiss_; }

private:
    WindowZRQ* window_ = nullptr;
    ApplicationIconCanvas* cvsAppIcon_ = nullptr;
    QLabel* lblHeader_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QPushButton* btnDismiss_ = nullptr;
};
