#pragma once

#include "controls/CanvasZRQ.h"

#include <memory>

class PictureZRQ;

// A push button that is nothing but a picture: it draws its normal, pressed or disabled picture
// pair at the window's backing scale and raises Action when pressed on and released over it.
// Two presses at most 30 ticks apart pair up as a double click. The button draws no frame, text
// or focus ring, and its painting raises no Paint.
class ButtonCanvasZRQ : public CanvasZRQ {
    Q_OBJECT
public:
    explicit ButtonCanvasZRQ(QWidget* parent = nullptr);
    ~ButtonCanvasZRQ() override;

    // Shared with the window that sets them; setting them does not repaint.
    std::shared_ptr<PictureZRQ> Icon;
    std::shared_ptr<PictureZRQ> IconDisabled;
    std::shared_ptr<PictureZRQ> IconPressed;

Q_SIGNALS:
    void Action(int x, int y);
    // Raised once, at the first paint, before the icons are read.
    void AskForIcons();

protected:
    void Event_DoubleClick(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Open() override;
    void Event_Paint(QPainter& g) override;

private:
    bool MousePressed = false;
    bool MouseIn = false;
    bool HasAskedForIcon = false;
    int iDownMode = 0;
    double lastClickTicks = 0;
};
