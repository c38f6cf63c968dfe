#pragma once

#include "dialogs/MsgBoxWindow.h"

// The message window shown modally: a movable modal dialog without a close box, dismissed only
// with its OK button. Only GlobalMethods::MsgBoxZRQ creates it.
class wndMsgBoxModal : public MsgBoxWindow {
    Q_OBJECT
public:
    wndMsgBoxModal();
};
