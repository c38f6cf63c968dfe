#pragma once

#include "controls/CanvasZRQ.h"

class QPainter;

// A 64 by 64 point canvas showing the application's icon, sharp at the window's backing scale:
// the project picture "picAppIcon" with its double-resolution twin, or, while that picture is
// missing, the icon the desktop shows for the program. A backdrop, when one is set, lies under
// the icon; the canvas's Paint signal is raised after the icon.
class ApplicationIconCanvas : public CanvasZRQ {
    Q_OBJECT
public:
    static constexpr int kSize = 64;

    explicit ApplicationIconCanvas(QWidget* parent = nullptr);

    // Draws the icon at (0, 0) for the given backing scale.
    static void DrawIcon(QPainter& g, int scale);

protected:
    void Event_Paint(QPainter& g) override;
    // Takes the icon's size whatever the layout gave; the canvas keeps its Open to itself.
    void Event_Open() override;
};
