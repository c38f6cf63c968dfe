/*
 * Qt frees this message window when it closes, so create it with new.
 */
#include "dialogs/wndMsgBox.h"

wndMsgBox::wndMsgBox() : MsgBoxWindow(DocumentFrame, true)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void wndMsgBox::Show()
{
    WindowZRQ::Show(true);
}
