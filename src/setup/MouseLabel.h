#pragma once

#include <QLabel>

class QMouseEvent;

// A label that tells its window about presses on it: MouseDown with the position in the label;
// a handler that sets handled to True receives the release as MouseUp, wherever the button is
// released, and otherwise the press ends there.
class MouseLabel : public QLabel {
    Q_OBJECT
public:
    explicit MouseLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void MouseDown(int x, int y, bool& handled);
    void MouseUp(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};
