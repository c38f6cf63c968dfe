#pragma once

#include "windowing/WindowZRQ.h"

class ApplicationIconCanvas;
class QCheckBox;
class QLabel;
class QPushButton;

// The question asked before an XML file of more than 50 MB is loaded: Yes or No, and whether
// to remember the answer. The creator fills in the file's name and size in lblWarning, shows
// the window modally and reads StillLoad and RememberDecision afterwards.
class wndWarnXMLSize : public WindowZRQ {
    Q_OBJECT
public:
    wndWarnXMLSize();

    // True after Yes, false after No.
    bool StillLoad = false;
    // The check box "Remember this decision" as the user last left it.
    bool RememberDecision = false;

    ApplicationIconCanvas* cvsAppIcon() const { return cvsAppIcon_; }
    QLabel* lblWarning() const { return lblWarning_; }
    QLabel* lblSmallInfo() const { return lblSmallInfo_; }
    QCheckBox* chkRemember() const { return chkRemember_; }
    QPushButton* btnYes() const { return btnYes_; }
    QPushButton* btnNo() const { return btnNo_; }

    // Grows the two texts to the room they need with this system's fonts (the window grows with
    // them) and places the window again over the window in front. Called once lblWarning holds
    // the file's name and size.
    void FitTexts();

    void chkRemember_Action();
    void btnYes_Action();
    void btnNo_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;

private:
    void CreateControls0();

    ApplicationIconCanvas* cvsAppIcon_ = nullptr;
    QLabel* lblWarning_ = nullptr;
    QLabel* lblSmallInfo_ = nullptr;
    QCheckBox* chkRemember_ = nullptr;
    QPushButton* btnYes_ = nullptr;
    QPushButton* btnNo_ = nullptr;
};
