// The yardstick of the start-up benchmark: the least a Qt program that shows a full-screen
// window does before its first pixel. One raster QWidget (no OpenGL), shown full screen on the
// primary screen, paints black with a filled 800 x 600 rectangle in its middle, as the title
// window paints black with its picture in the middle. It links Qt's widgets alone, and runs
// until it is killed.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class FilledWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        const QRect middle((width() - 800) / 2, (height() - 600) / 2, 800, 600);
        painter.fillRect(middle, QColor(40, 90, 160));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FilledWindow window;
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    // The screen's size from the start, with or without a window manager to make it so.
    window.setGeometry(window.screen()->geometry());
    window.showFullScreen();
    return app.exec();
}
