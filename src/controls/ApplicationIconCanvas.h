#pragma once

#include <QWidget>

class QPainter;

// A 64 by 64 point canvas showing the application's icon, sharp at the window's backing scale:
// the project picture "picAppIcon" with its double-resolution twin, or, while that picture is
// missing, the icon the desktop shows for the program.
// TODO(merge): derives from CanvasZRQ (backdrop drawn first) once that class is part of the
// program; its paint hook then calls DrawIcon.
class ApplicationIconCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 64;

    explicit ApplicationIconCanvas(QWidget* parent = nullptr);

    // Draws the icon at (0, 0) for the given backing scale.
    static void DrawIcon(QPainter& g, int scale);

Q_SIGNALS:
    // Raised at the end of every paint, after the icon.
    void Paint(QPainter& g);

protected:
    void Event_Open();
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
