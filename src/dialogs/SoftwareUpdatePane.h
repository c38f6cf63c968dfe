#pragma once

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The software-update pane of the preferences window as the update checker sees it: while a
// check runs, the checker sets these controls directly in every open preferences window (the
// progress bar, the "Check Now" button, the status and date labels), and the update-available
// window sets the start-up check box. The pane implements it; none of them is ever null.
class SoftwareUpdatePane {
public:
    virtual ~SoftwareUpdatePane() = default;

    // The last check's status message ("Not checked." until a check has run).
    virtual QLabel* lblLastThisCheck() = 0;
    // The moment of the last check ("Never" until one has succeeded).
    virtual QLabel* lblLastChecked() = 0;
    // Shown only while an own-feed check runs; maximum 100, or 0 for a bar without an end.
    virtual QProgressBar* progUpdates() = 0;
    // "Check Now".
    virtual QPushButton* btnUpdateCheck() = 0;
    // "Check for updates on launch".
    virtual QCheckBox* chkSUCheckAtStartup() = 0;
};
