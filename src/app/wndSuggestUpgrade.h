#pragma once

#include "windowing/WindowZRQ.h"

class ApplicationIconCanvas;
class QCheckBox;
class QLabel;
class QPushButton;

// The modal warning start-up shows on a system older than the program supports: "Quit" ends
// the process at once, "Continue..." lets start-up go on. Whether the warning comes again is
// the check box's value, stored whenever the window closes.
class wndSuggestUpgrade : public WindowZRQ {
    Q_OBJECT
public:
    wndSuggestUpgrade();

    ApplicationIconCanvas* cvsAppIcon() const { return cvsAppIcon_; }
    QLabel* lblBigBoldInfo() const { return lblBigBoldInfo_; }
    QLabel* lblSmallInfo() const { return lblSmallInfo_; }
    QCheckBox* chkTigerWarning() const { return chkTigerWarning_; }
    QPushButton* btnQuit() const { return btnQuit_; }
    QPushButton* btnSubmitReport() const { return btnSubmitReport_; }

    void btnQuit_Action();
    void btnSubmitReport_Action();
    // Runs before every close; stores the check box and lets the close go ahead.
    bool Event_CancelClose(bool appQuitting) override;

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    void CreateControls0();

    ApplicationIconCanvas* cvsAppIcon_ = nullptr;
    QLabel* lblBigBoldInfo_ = nullptr;
    QLabel* lblSmallInfo_ = nullptr;
    QCheckBox* chkTigerWarning_ = nullptr;
    QPushButton* btnQuit_ = nullptr;
    QPushButton* btnSubmitReport_ = nullptr;
};
