#include "platform/MenuItem.h"

#include "platform/PlatformServices.h"

#include <QAction>
#include <QKeySequence>
#include <algorithm>

MenuItem::MenuItem(Kind kind) : kind_(kind), action_(new QAction)
{
    // Disabled items must not swallow their shortcut in one window while another item of the
    // window could take it.
    action_->setShortcutContext(Qt::WindowShortcut);
    // Whatever runs when any item is chosen: the application's dispatch of menu commands.
    QObject::connect(action_, &QAction::triggered, this, [this] {
        if (const auto command = PlatformServices::Installed().MenuCommand)
            command(*this);
    });
}

MenuItem::~MenuItem()
{
    children_.clear();
    delete action_;
}

void MenuItem::SetText(const QString& text)
{
    text_ = text;
    action_->setSeparator(IsDivider());
    action_->setText(IsDivider() ? QString() : text);
}

void MenuItem::SetKeyboardShortcut(const QString& shortcut)
{
    shortcut_ = shortcut;
    action_->setShortcut(QKeySequence(QtShortcutText(shortcut)));
}

// Qt disables a hidden action whatever it was told; the item keeps what it was told.
bool MenuItem::Enabled() const { return enabled_; }

void MenuItem::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    action_->setEnabled(enabled);
}
bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::SetVisible(bool visible) { action_->setVisible(visible); }
bool MenuItem::Checked() const { return action_->isChecked(); }

void MenuItem::SetChecked(bool checked)
{
    action_->setCheckable(checked || action_->isCheckable());
    action_->setChecked(checked);
}

void MenuItem::Append(std::unique_ptr<MenuItem> child)
{
    Insert(Count(), std::move(child));
}

void MenuItem::Insert(int position, std::unique_ptr<MenuItem> child)
{
    if (!child)
        return;
    position = std::clamp(position, 0, Count());
    Adopt(child.get());
    children_.insert(children_.begin() + position, std::move(child));
    Q_EMIT ChildrenChanged();
}

void MenuItem::Adopt(MenuItem* child)
{
    child->parent_ = this;
    // A submenu's own changes show in the menus that hold it.
    QObject::connect(child, &MenuItem::ChildrenChanged, this, &MenuItem::ChildrenChanged);
}

MenuItem* MenuItem::Item(int position) const
{
    if (position < 0 || position >= Count())
        return nullptr;
    return children_[static_cast<size_t>(position)].get();
}

int MenuItem::PositionOf(const MenuItem* child) const
{
    for (int i = 0; i < Count(); ++i)
        if (children_[static_cast<size_t>(i)].get() == child)
            return i;
    return -1;
}

MenuItem* MenuItem::Find(const QString& name, int index, bool matchIndex)
{
    if (Name == name && (!matchIndex || Index == index))
        return this;
    for (auto& child : children_)
        if (MenuItem* found = child->Find(name, index, matchIndex))
            return found;
    return nullptr;
}

void MenuItem::Close()
{
    MenuItem* parent = parent_;
    if (!parent)
        return;
    const int position = parent->PositionOf(this);
    if (position < 0)
        return;
    // The item may be closed from inside its own action's handler: let Qt finish with it first.
    std::unique_ptr<MenuItem> self = std::move(parent->children_[static_cast<size_t>(position)]);
    parent->children_.erase(parent->children_.begin() + position);
    self->parent_ = nullptr;
    self->disconnect(parent);
    self.release()->deleteLater();
    Q_EMIT parent->ChildrenChanged();
}

QString MenuItem::QtShortcutText(const QString& shortcut)
{
    if (shortcut.isEmpty())
        return {};
    QString text = shortcut;
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"), Qt::CaseInsensitive);
    return text;
}
