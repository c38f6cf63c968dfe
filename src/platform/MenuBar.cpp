/*
 * Keeps one tree of menu items and builds a QMenuBar from it for each window that asks. Opening a
 * menu first runs the enabling pass over the whole tree, then rebuilds that menu from its items.
 * Leaf items lend their own QAction to every widget, while submenus are made anew at each rebuild,
 * so their state is copied and must be settled before Populate runs.
 */
#include "platform/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

MenuBar::MenuBar() = default;
MenuBar::~MenuBar() = default;

MenuItem* MenuBar::Child(const QString& name) const
{
    for (int i = 0; i < root_.Count(); ++i)
        if (root_.Item(i)->Name == name)
            return root_.Item(i);
    return nullptr;
}

MenuItem* MenuBar::FindItem(const QString& name, int index, bool matchIndex)
{
    for (int i = 0; i < root_.Count(); ++i)
        if (MenuItem* found = root_.Item(i)->Find(name, index, matchIndex))
            return found;
    return nullptr;
}

MenuItem* MenuBar::InstallCopy(std::unique_ptr<MenuItem> copy)
{
    if (!copy)
        return nullptr;
    MenuItem* menu = nullptr;
    int lastPosition = -1;
    int highestIndex = MenuItem::kNoIndex;
    // The first item of that name decides the menu, so later copies join the same one.
    for (int t = 0; t < root_.Count() && !menu; ++t) {
        MenuItem* found = root_.Item(t)->Find(copy->Name);
        if (found && found->Parent())
            menu = found->Parent();
    }
    if (!menu)
        return nullptr;
    for (int i = 0; i < menu->Count(); ++i) {
        MenuItem* sibling = menu->Item(i);
        if (sibling->Name == copy->Name) {
            lastPosition = i;
            highestIndex = std::max(highestIndex, sibling->Index);
        }
    }
    // With a template at index 0 the first copy gets 1 and the next 2; if the only namesake has
    // kNoIndex (-1), the copy gets 0.
    copy->Index = highestIndex + 1;
    MenuItem* installed = copy.get();
    menu->Insert(lastPosition + 1, std::move(copy));
    return installed;
}

// Works down the whole subtree, so what an earlier pass disabled does not linger.
void MenuBar::ResetEnabled(MenuItem& item)
{
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem* child = item.Item(i);
        child->SetEnabled(child->AutoEnable);
        ResetEnabled(*child);
    }
}

void MenuBar::DisableEmptySubmenus(MenuItem& item)
{
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem* child = item.Item(i);
        if (child->Count() == 0)
            continue;
        // Inner submenus go first: one disabled here no longer counts as a choice for the menu
        // around it.
        DisableEmptySubmenus(*child);
        bool anyEnabled = false;
        for (int j = 0; j < child->Count() && !anyEnabled; ++j)
            anyEnabled = child->Item(j)->Enabled() && !child->Item(j)->IsDivider();
        if (!anyEnabled)
            child->SetEnabled(false);
    }
}

void MenuBar::RunEnablingPass()
{
    // A handler that opens a window can start a nested pass; one at a time is enough.
    if (inPass_)
        return;
    inPass_ = true;
    ResetEnabled(root_);
    if (enabler_)
        enabler_();
    // A submenu none of whose items can be chosen offers nothing either (the menus themselves
    // stay as they are).
    for (int t = 0; t < root_.Count(); ++t)
        DisableEmptySubmenus(*root_.Item(t));
    inPass_ = false;
}

void MenuBar::Populate(QMenu* menu, MenuItem& item)
{
    // Clearing a QMenu does not delete its submenus, so they would pile up at each rebuild. The
    // items' own actions have no Qt parent and survive the clear.
    for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    menu->clear();
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem* child = item.Item(i);
        if (child->Count() > 0) {
            QMenu* submenu = menu->addMenu(child->Text());
            submenu->menuAction()->setEnabled(child->Enabled());
            submenu->menuAction()->setVisible(child->Visible());
            Populate(submenu, *child);
        } else {
            menu->addAction(child->Action());
        }
    }
}

QMenuBar* MenuBar::CreateWidget(QWidget* window)
{
    auto* bar = new QMenuBar(window);
    for (int t = 0; t < root_.Count(); ++t) {
        MenuItem* title = root_.Item(t);
        QMenu* menu = bar->addMenu(title->Text());
        Populate(menu, *title);
        QPointer<QMenu> guard(menu);
        // The pass comes before Populate because a submenu's enabled state is copied when it is
        // built.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, title] {
            RunEnablingPass();
            Populate(menu, *title);
        });
        // A menu on screen is not rebuilt under the user; it catches up when next opened.
        QObject::connect(title, &MenuItem::ChildrenChanged, menu, [this, guard, title] {
            if (guard && !guard->isVisible())
                Populate(guard, *title);
        });
    }
    return bar;
}
