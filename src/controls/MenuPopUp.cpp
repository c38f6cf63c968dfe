/*
 * Copies an item's children recursively into a temporary QMenu, runs it until the user picks or
 * dismisses, and translates the picked action back through a hash filled on the way down.
 */
#include "controls/MenuPopUp.h"

#include "platform/MenuItem.h"

#include <QAction>
#include <QHash>
#include <QMenu>

namespace {

void Fill(QMenu& shown, const MenuItem& item, QHash<QAction*, MenuItem*>& chosen)
{
    for (int i = 0; i < item.Count(); ++i) {
        MenuItem* child = item.Item(i);
        if (child->IsDivider()) {
            shown.addSeparator();
        } else if (child->Count() > 0) {
            QMenu* submenu = shown.addMenu(child->Text());
            submenu->menuAction()->setEnabled(child->Enabled());
            Fill(*submenu, *child, chosen);
        } else {
            QAction* action = shown.addAction(child->Text());
            action->setEnabled(child->Enabled());
            // Submenus and dividers are not entered here, so only leaves can be answered; the
            // result points into the caller's item tree, not into the temporary menu.
            chosen.insert(action, child);
        }
    }
}

}  // namespace

MenuItem* PopUpMenu(const MenuItem& menu, const QPoint& globalPosition)
{
    QMenu shown;
    QHash<QAction*, MenuItem*> chosen;
    Fill(shown, menu, chosen);
    QAction* picked = shown.exec(globalPosition);
    return picked ? chosen.value(picked) : nullptr;
}
