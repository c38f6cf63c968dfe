#include "common/wndMsgBoxModal.h"

wndMsgBoxModal::wndMsgBoxModal()
{
}

void wndMsgBoxModal::Layout()
{
    MsgBoxControls::ApplyWindowProperties(*this, WindowZRQ::MovableModalFrame, false);
}

void wndMsgBoxModal::CreateControls()
{
    controls_.Create(*this);
}

void wndMsgBoxModal::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndMsgBoxModal::Event_Open()
{
    // Message windows never appear in the Window menu.
    IncludeInWindowMenu = false;
}
