/*
 * Builds the modal message window with a movable modal frame.
 */
#include "common/wndMsgBoxModal.h"

wndMsgBoxModal::wndMsgBoxModal() : MsgBoxWindow(MovableModalFrame, false) {}
