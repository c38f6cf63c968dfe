#include "windows/CoreEngine.h"

#include "app/App.h"
#include "platform/BuildSettings.h"
#include "platform/MenuBar.h"
#include "platform/WindowList.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

namespace CoreEngine {
namespace {

const QString kTitleWindowName = QStringLiteral("wndMain");

// Until the title window with its buttons and music exists, a plain window with the menu bar
// stands in for it; closing it quits, as the title window's close box does.
class PlainTitleWindow : public QMainWindow {
public:
    PlainTitleWindow()
    {
        setObjectName(kTitleWindowName);
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QString::fromLatin1(BuildSettings::kProductName));
        if (class App* app = App(); app && app->MenuBar())
            setMenuBar(app->MenuBar()->CreateWidget(this));
        auto* label = new QLabel(QString::fromLatin1(BuildSettings::kProductName), this);
        label->setAlignment(Qt::AlignCenter);
        setCentralWidget(label);
        resize(640, 480);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        // The quit runs once this close has finished.
        QTimer::singleShot(0, qApp, [] {
            if (class App* app = App())
                app->Quit();
        });
    }
};

void Centre(QWidget* window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

}  // namespace

QWidget* MainWindow()
{
    for (QWidget* window : WindowList::Windows())
        if (window->objectName() == kTitleWindowName)
            return window;
    return nullptr;
}

void ShowMainWindow()
{
    QWidget* window = MainWindow();
    if (!window) {
        window = new PlainTitleWindow;
        Centre(window);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace CoreEngine
