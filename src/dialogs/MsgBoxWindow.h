#pragma once

#include "windowing/WindowZRQ.h"

#include <QString>

class ApplicationIconCanvas;
class QLabel;
class QPushButton;
class StrayInputGuard;

// Where a message window places its controls, given the heights the header and the
// description need: the description below the header, the button below both the text and the
// icon, and the window 20 points below the button.
struct MsgBoxGeometry {
    bool HeaderVisible = true;
    int DescriptionTop = 0;
    int ButtonTop = 0;
    int WindowHeight = 0;
};
MsgBoxGeometry ComputeMsgBoxGeometry(bool hasHeader, int headerHeight, int descriptionHeight);

// What the two message windows share: their window properties but frame and close box, the
// application icon, the bold header, the description and the OK button that closes the window,
// and how a message is filled in and the window sized to it. Message windows never appear in
// the Window menu.
class MsgBoxWindow : public WindowZRQ {
    Q_OBJECT
public:
    static constexpr int kWindowWidth = 475;
    static constexpr int kWindowHeight = 106;

    // Fills in a message and sizes the window to it.
    void Fill(const QString& header, const QString& description);
    // For a message that opens under the player's hands: the keys and clicks of its first
    // moment, and keys held from before, do not answer it.
    void SettleBeforeInput();
    // The guard of SettleBeforeInput, or nullptr.
    const StrayInputGuard* InputGuard() const { return inputGuard_; }

    ApplicationIconCanvas* cvsAppIcon() const { return cvsAppIcon_; }
    QLabel* lblHeader() const { return lblHeader_; }
    QLabel* lblDescription() const { return lblDescription_; }
    QPushButton* btnDismiss() const { return btnDismiss_; }

protected:
    MsgBoxWindow(int frame, bool closeBox);

    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;

private:
    int frame_;
    bool closeBox_;
    ApplicationIconCanvas* cvsAppIcon_ = nullptr;
    QLabel* lblHeader_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QPushButton* btnDismiss_ = nullptr;
    StrayInputGuard* inputGuard_ = nullptr;
};
