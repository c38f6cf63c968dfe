#pragma once

#include "windowing/CanvasControl.h"

#include <QWidget>
#include <memory>

class PictureZRQ;
class QPainter;

// The base of the program's drawn canvases: a backdrop picture pair drawn at the control's
// top-left corner at the window's backing scale before anything else. Subclasses draw on top in
// Event_Paint; for a plain canvas the window draws there through the Paint signal. The events of
// the canvas a subclass does not take over reach the window as the signals below.
class CanvasZRQ : public QWidget, public CanvasControl {
    Q_OBJECT
public:
    explicit CanvasZRQ(QWidget* parent = nullptr);
    ~CanvasZRQ() override;

    // The backdrop is shared with whoever set it; setting it (also to the same one, or none)
    // repaints the whole canvas at the next pass of the event loop.
    std::shared_ptr<PictureZRQ> BackdropZRQ() const { return mBackdropZRQ; }
    void SetBackdropZRQ(std::shared_ptr<PictureZRQ> backdrop);

    // Runs the Open handling once; the first showing of the canvas does it too.
    void OpenControl();

    // Repaints at the next pass of the event loop, or (Refresh) at once.
    void Invalidate(bool eraseBackground = true) override;
    void Refresh(bool eraseBackground = true);

    // Whether the canvas erases itself before painting (the window's colour shows through
    // where nothing is drawn otherwise).
    bool EraseBackground() const { return eraseBackground_; }
    void SetEraseBackground(bool erase);

    // The canvas's window is the active one.
    virtual bool Active() const;

    // Over the canvas: 0 <= x <= width and 0 <= y <= height (both far edges count), as the
    // buttons drawn on canvases test a press.
    bool IsOver(int x, int y) const { return x >= 0 && x <= width() && y >= 0 && y <= height(); }

    // Whether a press now is the second of a pair: within 30 ticks of the last press, which
    // did not itself end a pair (downMode 0). Keeps this press's moment in lastPressTicks; a
    // first press (lastPressTicks 0) is never the second.
    static bool IsSecondPress(double& lastPressTicks, int downMode);

Q_SIGNALS:
    void Paint(QPainter& g);
    void Open();
    void MouseEnter();
    void MouseExit();
    void MouseDown(int x, int y, bool& handled);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    void DoubleClick(int x, int y);

protected:
    // The canvas's events; each default raises the signal of its name. A press answered True
    // by Event_MouseDown receives the drags and the release.
    virtual void Event_Paint(QPainter& g);
    virtual void Event_Open();
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_DoubleClick(int x, int y);

    // The whole-number backing scale of the window that holds the canvas.
    virtual int BackingScale() const;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::shared_ptr<PictureZRQ> mBackdropZRQ;
    bool opened_ = false;
    bool pressed_ = false;
    bool eraseBackground_ = true;
};
