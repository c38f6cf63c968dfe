#pragma once

#include "windowing/WindowZRQ.h"

#include <cstdint>
#include <memory>

class ApplicationIconCanvas;
class ControlAnchors;
class HTMLViewerZRQ;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
struct WebNotice;

// Shows one web notice and records the user's answer: Done and Ignore put the notice's number
// in their list so that it never shows again, Remind Me Later (and any other close) records
// nothing. The box below the notice switches the notice checks on and off at once. Not modal;
// the window deletes itself when it closes.
class wndWebNotice : public WindowZRQ {
    Q_OBJECT
public:
    wndWebNotice();
    ~wndWebNotice() override;

    // Creates, fills in and shows a window for the notice.
    static wndWebNotice* Present(const WebNotice& notice);

    ApplicationIconCanvas* cvsAppIcon() const { return cvsAppIcon_; }
    QLabel* lblBigInfo() const { return lblBigInfo_; }
    QFrame* Rectangle1() const { return Rectangle1_; }
    HTMLViewerZRQ* htmlMessage() const { return htmlMessage_; }
    QCheckBox* chkShowAnnouncements() const { return chkShowAnnouncements_; }
    QPushButton* btnIgnore() const { return btnIgnore_; }
    QPushButton* btnRemindMeLater() const { return btnRemindMeLater_; }
    QPushButton* btnDone() const { return btnDone_; }

    void btnDone_Action();
    void btnRemindMeLater_Action();
    void btnIgnore_Action();
    void chkShowAnnouncements_Action();

    // True while the creator fills in the window: the check box then stores nothing.
    bool AssigningValues = false;
    // The number of the notice shown.
    std::int32_t ThisUUID = 0;

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Resized() override;
    void Event_Resizing() override;

private:
    void CreateControls0();

    std::unique_ptr<ControlAnchors> anchors_;
    std::unique_ptr<ControlAnchors> frameAnchors_;
    ApplicationIconCanvas* cvsAppIcon_ = nullptr;
    QLabel* lblBigInfo_ = nullptr;
    QFrame* Rectangle1_ = nullptr;
    HTMLViewerZRQ* htmlMessage_ = nullptr;
    QCheckBox* chkShowAnnouncements_ = nullptr;
    QPushButton* btnIgnore_ = nullptr;
    QPushButton* btnRemindMeLater_ = nullptr;
    QPushButton* btnDone_ = nullptr;
};
