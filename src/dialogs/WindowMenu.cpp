#include "dialogs/WindowMenu.h"

#include "platform/MenuItems.h"
#include "platform/WindowList.h"
#include "windowing/WindowPlacement.h"
#include "windowing/WindowZRQ.h"

#include <QWidget>

namespace GlobalMethods {
namespace {

bool gWindowMenuSetup = false;

QList<QPointer<MenuItem>>& WindowMenuItems()
{
    static QList<QPointer<MenuItem>> items;
    return items;
}

// A window gets an item when it is a visible document (or metal) window of the program that
// has not asked to stay out of the list.
WindowZRQ* ListedWindow(QWidget* window)
{
    const int frame = WindowZRQ::FrameKindOf(window);
    if (frame != WindowZRQ::DocumentFrame && frame != WindowZRQ::MetalFrame)
        return nullptr;
    if (!window->isVisible())
        return nullptr;
    auto* base = qobject_cast<WindowZRQ*>(window);
    if (!base || !base->IncludeInWindowMenu)
        return nullptr;
    return base;
}

void CloseLastItems()
{
    QList<QPointer<MenuItem>>& items = WindowMenuItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it)
            (*it)->Close();
    items.clear();
}

}  // namespace

bool WindowMenuSetup() { return gWindowMenuSetup; }

const QList<QPointer<MenuItem>>& xWindowMenuItems() { return WindowMenuItems(); }

void CreateWindowMenuEnable()
{
    if (!gWindowMenuSetup) {
        if (MenuItem* templateItem = windowArray(0))
            templateItem->SetVisible(false);
        gWindowMenuSetup = true;
    }
    CloseLastItems();

    const QList<QWidget*> windows = WindowList::OpenWindows();
    for (int position = 0; position < windows.size(); ++position) {
        WindowZRQ* window = ListedWindow(windows[position]);
        if (!window)
            continue;
        class windowArray* item = windowArray::Install();
        if (!item)
            return;
        item->SetText(window->windowTitle());
        item->SetChecked(position == 0 && !window->IsMinimizedZRQ());
        item->Tag = WindowList::HandleOf(window);
        item->SetEnabled(true);
        if (!window->IsMinimizedZRQ())
            if (MenuItem* bringAll = WindowBringAlltoFront())
                bringAll->SetEnabled(true);
        WindowMenuItems().append(item);
    }
}

void EnableGlobalMenuItems()
{
    if (MenuItem* item = EditSpecialCharactersCarbon())
        item->SetEnabled(true);
    if (MenuItem* item = HelpCheckForUpdates())
        item->SetEnabled(true);
    for (MenuItem* item : {static_cast<MenuItem*>(HelpAbout()), HelpHelp(), HelpReleaseNotes(), HelpReportaBug()})
        if (item)
            item->SetEnabled(true);
}

void BringAllWindowsToFront()
{
    // Raised from the back to the front, the windows keep their order above other programs';
    // a minimised window stays in the task bar, as it stays in the Dock on a Mac.
    const QList<QWidget*> windows = WindowList::Windows();
    QWidget* front = nullptr;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->isMinimized())
            continue;
        (*it)->raise();
        front = *it;
    }
    if (front)
        front->activateWindow();
}

std::int32_t GetMenuBarHeight()
{
    return WindowPlacement::MenuBarHeight();
}

}  // namespace GlobalMethods
