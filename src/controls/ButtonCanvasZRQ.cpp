/*
 * Turns the canvas's mouse events into button behaviour. Press, drag and release update
 * MousePressed and MouseIn and repaint at once, and painting picks the picture from these flags.
 */
#include "controls/ButtonCanvasZRQ.h"

#include "common/GlobalImages.h"

ButtonCanvasZRQ::ButtonCanvasZRQ(QWidget* parent) : CanvasZRQ(parent) {}

ButtonCanvasZRQ::~ButtonCanvasZRQ() = default;

void ButtonCanvasZRQ::Event_DoubleClick(int x, int y)
{
    Q_EMIT DoubleClick(x, y);
}

bool ButtonCanvasZRQ::Event_MouseDown(int x, int y)
{
    if (IsSecondPress(lastClickTicks, iDownMode)) {
        Q_EMIT DoubleClick(x, y);
        // A press that ends a pair cannot start another: of presses at ticks 100, 120 and 130, the
        // third is not a second press.
        iDownMode = 1;
    } else {
        iDownMode = 0;
    }
    MousePressed = true;
    MouseIn = true;
    Refresh(true);
    bool ignored = false;
    Q_EMIT MouseDown(x, y, ignored);
    // Claiming the press makes the base pass on its drags and release.
    return true;
}

void ButtonCanvasZRQ::Event_MouseDrag(int x, int y)
{
    MouseIn = IsOver(x, y);
    Refresh(true);
    Q_EMIT MouseDrag(x, y);
}

void ButtonCanvasZRQ::Event_MouseUp(int x, int y)
{
    MousePressed = false;
    MouseIn = IsOver(x, y);
    Refresh(true);
    Q_EMIT MouseUp(x, y);
    if (MouseIn)
        Q_EMIT Action(x, y);
}

void ButtonCanvasZRQ::Event_Open()
{
    Q_EMIT Open();
}

void ButtonCanvasZRQ::Event_Paint(QPainter& g)
{
    if (!HasAskedForIcon) {
        // Set before the signal, so a repaint during a slot does not ask again.
        HasAskedForIcon = true;
        Q_EMIT AskForIcons();
    }
    if (!Icon)
        return;
    // A missing picture falls back to Icon; an inactive window also gets the disabled one.
    const std::shared_ptr<PictureZRQ>& disabled = IconDisabled ? IconDisabled : Icon;
    const std::shared_ptr<PictureZRQ>& pressed = IconPressed ? IconPressed : Icon;
    const std::shared_ptr<PictureZRQ>& picture =
        Active() && isEnabled() ? (MouseIn && MousePressed ? pressed : Icon) : disabled;
    GlobalImages::DrawPictureZRQ(g, picture.get(), 0, 0, BackingScale());
}
