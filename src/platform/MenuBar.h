#pragma once

#include "platform/MenuItem.h"

#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QMenuBar;
class QWidget;

// A menu bar: its menus' title items, each holding the menu's items. One bar serves every
// window: each window shows its own QMenuBar built from the bar's shared actions.
class MenuBar : public QObject {
    Q_OBJECT
public:
    MenuBar();
    ~MenuBar() override;

    // The root holds the title items.
    MenuItem& Root() { return root_; }
    void Append(std::unique_ptr<MenuItem> title) { root_.Append(std::move(title)); }
    int Count() const { return root_.Count(); }
    MenuItem* Item(int position) const { return root_.Item(position); }
    // The title item of that name.
    MenuItem* Child(const QString& name) const;

    // An item anywhere in the bar, shown or hidden; with matchIndex only one with that index.
    MenuItem* FindItem(const QString& name, int index = MenuItem::kNoIndex, bool matchIndex = false);

    // Installs a copy of a named item (the window list): it goes into the menu holding the item
    // of the same name, after that item and after the copies installed before it, and gets an
    // index no other item of that name has. Returns the installed item, which the bar owns;
    // nullptr when the bar has no item of that name.
    MenuItem* InstallCopy(std::unique_ptr<MenuItem> copy);

    // The enabling pass run before a menu opens or a shortcut acts: every item starts enabled
    // as its AutoEnable says, then the enabling handler decides.
    void RunEnablingPass();
    void SetEnablingHandler(std::function<void()> handler) { enabler_ = std::move(handler); }

    // A menu bar widget for a window, showing this bar's menus.
    QMenuBar* CreateWidget(QWidget* window);

private:
    void Populate(QMenu* menu, MenuItem& item);
    void ResetEnabled(MenuItem& item);
    void DisableEmptySubmenus(MenuItem& item);

    MenuItem root_;
    std::function<void()> enabler_;
    bool inPass_ = false;
};
