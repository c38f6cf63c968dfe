#include "windowing/WindowZRQ.h"

#include "app/App.h"
#include "app/MenuItems.h"
#include "common/GlobalMethods.h"
#include "files/FolderItemExtension.h"
#include "platform/MenuBar.h"
#include "platform/WindowList.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>

WindowZRQ::WindowZRQ() : QWidget(nullptr, Qt::Window) {}

WindowZRQ::~WindowZRQ() = default;

void WindowZRQ::Constructor()
{
    Layout();
    ApplyFrame();
    CreateControls();
    AddMenuHandlers();
    AddMenuShortcuts();
    ApplyPlacement();
    Event_Open();
}

void WindowZRQ::ApplyFrame()
{
    Qt::WindowFlags flags = Frame == MovableModalFrame ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (CloseBox)
        flags |= Qt::WindowCloseButtonHint;
    if (MinimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (MaximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    SetSize(width(), height());
}

void WindowZRQ::SetSize(int width, int height)
{
    width = std::clamp(width, MinWidth, MaxWidth);
    height = std::clamp(height, MinHeight, MaxHeight);
    if (Resizeable) {
        setMinimumSize(MinWidth, MinHeight);
        setMaximumSize(MaxWidth, MaxHeight);
        resize(width, height);
    } else {
        setFixedSize(width, height);
    }
}

void WindowZRQ::SetHeight(int height)
{
    SetSize(width(), height);
}

void WindowZRQ::ApplyPlacement()
{
    if (Placement != PlacementFrontWindowScreen)
        return;
    QScreen* screen = nullptr;
    if (QWidget* front = WindowList::FrontWindow(); front && front != this)
        screen = front->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// Keyboard shortcuts of the menu bar work in every window, as they do with one menu bar for
// the whole program; a window without a menu bar of its own carries the shared actions.
void WindowZRQ::AddMenuShortcuts()
{
    class App* app = App();
    if (!app || !app->MenuBar())
        return;
    std::function<void(MenuItem&)> add = [&](MenuItem& item) {
        for (int i = 0; i < item.Count(); ++i) {
            MenuItem* child = item.Item(i);
            if (child->Count() > 0)
                add(*child);
            else if (!child->KeyboardShortcut().isEmpty())
                addAction(child->Action());
        }
    };
    add(app->MenuBar()->Root());
}

void WindowZRQ::FrameworkShow()
{
    show();
    raise();
    activateWindow();
}

void WindowZRQ::Show()
{
    FrameworkShow();
}

void WindowZRQ::Show(bool bringToFront)
{
    FrameworkShow();
    if (!bringToFront)
        return;
    const std::optional<Bundle> bundle = FolderItemExtension::BundleZRQ(FolderItemExtension::BundleFolder());
    if (bundle && GlobalMethods::CBool(bundle->InfoValue(QStringLiteral("NSUIElement"))) && App())
        App()->WindowBringAlltoFront_Action();
}

void WindowZRQ::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    QPointer<WindowZRQ> self(this);
    QEventLoop loop;
    connect(this, &WindowZRQ::Closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    FrameworkShow();
    if (self && !bClosedForSure)
        loop.exec(QEventLoop::DialogExec);
}

void WindowZRQ::MinimizeZRQ()
{
    showMinimized();
}

void WindowZRQ::MaximizeZRQ()
{
    showMaximized();
    IsMaximizedZRQ = true;
}

bool WindowZRQ::WindowMinimize_Action()
{
    MinimizeZRQ();
    return true;
}

bool WindowZRQ::WindowZoom_Action()
{
    if (IsMaximizedZRQ) {
        showNormal();
        IsMaximizedZRQ = false;
    } else {
        MaximizeZRQ();
    }
    return true;
}

bool WindowZRQ::FileClose_Action()
{
    close();
    return true;
}

void WindowZRQ::AddMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    menuHandlers_.insert(itemName, std::move(handler));
}

void WindowZRQ::AddStandardMenuHandlers()
{
    AddMenuHandler(QStringLiteral("WindowMinimize"), [this] { return WindowMinimize_Action(); });
    AddMenuHandler(QStringLiteral("WindowZoom"), [this] { return WindowZoom_Action(); });
    AddMenuHandler(QStringLiteral("FileClose"), [this] { return FileClose_Action(); });
}

void WindowZRQ::EnableMenuItems()
{
    if (MinimizeButton)
        if (MenuItem* item = WindowMinimize())
            item->SetEnabled(true);
    if (MaximizeButton)
        if (MenuItem* item = WindowZoom())
            item->SetEnabled(true);
    if (CloseBox)
        if (MenuItem* item = FileClose())
            item->SetEnabled(true);
    Event_EnableMenuItems();
}

bool WindowZRQ::MenuCommand(const MenuItem& item)
{
    auto handler = menuHandlers_.constFind(item.Name);
    return handler != menuHandlers_.constEnd() && (*handler)();
}

void WindowZRQ::closeEvent(QCloseEvent* event)
{
    bClosedForSure = true;
    Event_Close();
    event->accept();
    Q_EMIT Closed();
}

void WindowZRQ::changeEvent(QEvent* event)
{
    // A maximise or restore by the user counts as the Zoom item's would.
    if (event->type() == QEvent::WindowStateChange)
        IsMaximizedZRQ = windowState().testFlag(Qt::WindowMaximized);
    QWidget::changeEvent(event);
}
