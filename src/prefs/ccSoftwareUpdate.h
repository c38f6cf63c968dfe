#pragma once

#include "windowing/ContainerZRQ.h"

#include <QDateTime>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// The "Software Update" page of the preferences window: what the update check does, whether
// it runs at launch, "Check Now", and the outcome of the last check (its message and when it
// ran). Every pane follows the update check's status from the moment it is built: idle, the
// date shows and the button is enabled; checking, the progress bar stands in the date's row
// and the button is disabled.
class ccSoftwareUpdate : public ContainerZRQ {
    Q_OBJECT
public:
    static constexpr int kWidth = 481;
    static constexpr int kHeight = 215;

    explicit ccSoftwareUpdate(QWidget* parent = nullptr);

    // Fills the message, the date and the box from the update check's status, writing nothing
    // back; the visibility of the date and the progress bar and the button's state stay as
    // they are.
    void LoadSettings();

    // True while LoadSettings fills the controls.
    bool assigningValues = false;

    QLabel* lblDescription() const { return lblDescription_; }
    QCheckBox* chkSUCheckAtStartup() const { return chkSUCheckAtStartup_; }
    QPushButton* btnUpdateCheck() const { return btnUpdateCheck_; }
    QFrame* Separator1() const { return Separator1_; }
    // The caption set; its one member has index 1 ("Last check:"). nullptr for another index.
    QLabel* lblBigInfo(int index) const;
    QLabel* lblLastThisCheck() const { return lblLastThisCheck_; }
    QProgressBar* progUpdates() const { return progUpdates_; }
    QLabel* lblLastChecked() const { return lblLastChecked_; }

    void chkSUCheckAtStartup_Action(QCheckBox* box);
    void btnUpdateCheck_Action(QPushButton* button);

protected:
    void Event_Open() override;
    void Event_Resizing() override;
    void Event_Resized() override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void CentreCheckButton();
    // The pane's parts of the update check's status.
    void FollowStatus();
    void ShowChecking(bool checking);
    void ShowProgress(int value, int maximum);
    void ShowLastCheck(const QDateTime& moment);
    void ShowCheckAtLaunch(bool on);

    QLabel* lblDescription_ = nullptr;
    QCheckBox* chkSUCheckAtStartup_ = nullptr;
    QPushButton* btnUpdateCheck_ = nullptr;
    QFrame* Separator1_ = nullptr;
    QLabel* lblBigInfo1_ = nullptr;
    QLabel* lblLastThisCheck_ = nullptr;
    QProgressBar* progUpdates_ = nullptr;
    QLabel* lblLastChecked_ = nullptr;
};
