#pragma once

#include "windowing/WindowZRQ.h"

#include <memory>

class ApplicationIconCanvas;
class ControlAnchors;
class HTMLViewerZRQ;
class QCheckBox;
class QLabel;
class QPushButton;
struct UpdateFeed;

// Offers a newer version that the program's own update check found: the running version, the
// found one with its release notes, a box for the check at launch (which follows the update
// check's status, as the preferences window does) and one that skips this version in later
// silent checks (both act on the preferences at once), Ignore and Download.
// Not modal; every offer gets a window of its own, which deletes itself when it closes.
class wndUpdateAvailable : public WindowZRQ {
    Q_OBJECT
public:
    wndUpdateAvailable();
    ~wndUpdateAvailable() override;

    // Creates, fills in and shows a window for the feed's version.
    static wndUpdateAvailable* Offer(const UpdateFeed& feed);
    // What Download says when the download address is not a web address.
    static QString RefusedDownloadMessage();

    ApplicationIconCanvas* cvsAppIcon() const { return cvsAppIcon_; }
    QLabel* lblMessage() const { return lblMessage_; }
    QLabel* lblDetails() const { return lblDetails_; }
    QLabel* lblThixVersionName() const { return lblThixVersionName_; }
    QLabel* lblCurrentVersion() const { return lblCurrentVersion_; }
    QCheckBox* chkUpdates() const { return chkUpdates_; }
    QCheckBox* chkDoNotRemind() const { return chkDoNotRemind_; }
    QPushButton* btnIgnore() const { return btnIgnore_; }
    QPushButton* btnClose() const { return btnClose_; }
    HTMLViewerZRQ* htmlReleaseNotes() const { return htmlReleaseNotes_; }

    void chkUpdates_Open();
    void chkUpdates_Action();
    void chkDoNotRemind_Action();
    void btnIgnore_Action();
    void btnClose_Action();

    // The address Download opens; empty means the maker's home page.
    QString downloadURL;
    // True while code sets a check box: the boxes then store nothing.
    bool assigningValues = false;
    // The version offered, which the "do not remind" box stores.
    QString foundVersion;

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Resizing() override;
    void Event_Paint(QPainter& g) override;

private:
    void CreateControls0();
    // Sets chkUpdates without storing anything.
    void ShowCheckAtLaunch(bool on);

    std::unique_ptr<ControlAnchors> anchors_;
    ApplicationIconCanvas* cvsAppIcon_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    QLabel* lblDetails_ = nullptr;
    QLabel* lblThixVersionName_ = nullptr;
    QLabel* lblCurrentVersion_ = nullptr;
    QCheckBox* chkUpdates_ = nullptr;
    QCheckBox* chkDoNotRemind_ = nullptr;
    QPushButton* btnIgnore_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    HTMLViewerZRQ* htmlReleaseNotes_ = nullptr;
};
