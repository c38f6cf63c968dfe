/*
 * Only picks the base window's frame and flag; the behaviour is all inherited.
 */
#include "dialogs/wndMsgBoxModal.h"

wndMsgBoxModal::wndMsgBoxModal() : MsgBoxWindow(MovableModalFrame, false) {}
