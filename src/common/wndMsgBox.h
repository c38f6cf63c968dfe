#pragma once

#include "common/MsgBoxControls.h"
#include "windowing/WindowZRQ.h"

// The message window shown without blocking: a document window with a close box. Only
// GlobalMethods::MsgBoxZRQ creates it; it deletes itself when closed.
class wndMsgBox : public WindowZRQ {
    Q_OBJECT
public:
    wndMsgBox();

    using WindowZRQ::Show;
    void Show() override;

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
