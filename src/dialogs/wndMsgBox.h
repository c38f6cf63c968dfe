#pragma once

#include "dialogs/MsgBoxWindow.h"

// The message window shown without blocking: a document window with a close box. Only
// GlobalMethods::MsgBoxZRQ creates it; it deletes itself when closed.
class wndMsgBox : public MsgBoxWindow {
    Q_OBJECT
public:
    wndMsgBox();

    using WindowZRQ::Show;
    void Show() override;
};
