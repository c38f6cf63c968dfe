/*
 * Sets up the non-blocking message window, whose contents come from the shared controls object;
 * closing deletes the window, so it must be created with new.
 */
#include "common/wndMsgBox.h"

wndMsgBox::wndMsgBox()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void wndMsgBox::Layout()
{
    MsgBoxControls::ApplyWindowProperties(*this, WindowZRQ::DocumentFrame, true);
}

void wndMsgBox::CreateControls()
{
    controls_.Create(*this);
}

void wndMsgBox::AddMenuHandlers()
{
    AddStandardMenuHandlers();
}

void wndMsgBox::Event_Open()
{
    // Message windows never appear in the Window menu.
    IncludeInWindowMenu = false;
}

void wndMsgBox::Show()
{
    WindowZRQ::Show(true);
}
