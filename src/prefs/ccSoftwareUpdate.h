#pragma once

#include "dialogs/SoftwareUpdatePane.h"
#include "windowing/ContainerZRQ.h"

class QFrame;

// The "Software Update" page of the preferences window: what the update check does, whether
// it runs at launch, "Check Now", and the outcome of the last check (its message and when it
// ran). While a check runs, the update checker drives the progress bar, the button and the two
// labels from outside (SoftwareUpdatePane): idle, the date shows and the button is enabled;
// checking, the progress bar stands in the date's row and the button is disabled.
class ccSoftwareUpdate : public ContainerZRQ, public SoftwareUpdatePane {
    Q_OBJECT
public:
    static constexpr int kWidth = 481;
    static constexpr int kHeight = 215;

    explicit ccSoftwareUpdate(QWidget* parent = nullptr);

    // Fills the controls from the preferences, writing nothing back; the visibility of the
    // date and the progress bar and the button's state stay as they are.
    void LoadSettings();

    // True while LoadSettings fills the controls.
    bool assigningValues = false;

    QLabel* lblDescription() const { return lblDescription_; }
    QCheckBox* chkSUCheckAtStartup() override { return chkSUCheckAtStartup_; }
    QPushButton* btnUpdateCheck() override { return btnUpdateCheck_; }
    QFrame* Separator1() const { return Separator1_; }
    // The caption set; its one member has index 1 ("Last check:"). nullptr for another index.
    QLabel* lblBigInfo(int index) const;
    QLabel* lblLastThisCheck() override { return lblLastThisCheck_; }
    QProgressBar* progUpdates() override { return progUpdates_; }
    QLabel* lblLastChecked() override { return lblLastChecked_; }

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

    QLabel* lblDescription_ = nullptr;
    QCheckBox* chkSUCheckAtStartup_ = nullptr;
    QPushButton* btnUpdateCheck_ = nullptr;
    QFrame* Separator1_ = nullptr;
    QLabel* lblBigInfo1_ = nullptr;
    QLabel* lblLastThisCheck_ = nullptr;
    QProgressBar* progUpdates_ = nullptr;
    QLabel* lblLastChecked_ = nullptr;
};
