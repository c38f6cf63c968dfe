#pragma once

#include "common/MsgBoxControls.h"
#include "windowing/WindowZRQ.h"

// The message window shown modally: a movable modal dialog without a close box, dismissed only
// with its OK button. Only GlobalMethods::MsgBoxZRQ creates it.
class wndMsgBoxModal : public WindowZRQ {
    Q_OBJECT
public:
    wndMsgBoxModal();

    MsgBoxControls& Controls() { return controls_; }
    ApplicationIconCanvas* cvsAppIcon() const { return controls_.cvsAppIcon(); }
    QLabel* lblHeader() const { return controls_.lblHeader(); }
    QLabel* lblDescription() const { return controls_.lblDescription(); }
    QPushButton* btnDismiss() const { return controls_.btnDismiss(); }

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;

private:
    MsgBoxControls controls_;
};
