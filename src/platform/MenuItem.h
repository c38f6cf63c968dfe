#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QAction;

// One item of the menu bar, known by its name (and, where several share a name, its index).
// The item owns a QAction that every window's menu bar shows, so a change made to the item is
// seen in all of them. A caption of "-" makes the item a divider; an ampersand marks the next
// letter as the access key.
class MenuItem : public QObject {
    Q_OBJECT
public:
    // Where the item shows: Quit, Prefs and application-menu items belong in the application
    // menu on systems that have one; on Linux every item shows in the menu that holds it.
    enum class Kind { Plain, Quit, Prefs, ApplicationMenu };
    static constexpr int kNoIndex = -1;

    explicit MenuItem(Kind kind = Kind::Plain);
    ~MenuItem() override;

    Kind ItemKind() const { return kind_; }

    QString Name;
    int Index = kNoIndex;
    bool AutoEnable = true;
    QVariant Tag;

    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    // The shortcut in the form "Cmd+N" (the Command key stands for Control here); empty for none.
    const QString& KeyboardShortcut() const { return shortcut_; }
    void SetKeyboardShortcut(const QString& shortcut);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    bool Checked() const;
    void SetChecked(bool checked);

    bool IsDivider() const { return text_ == QLatin1String("-"); }

    // Submenu items.
    void Append(std::unique_ptr<MenuItem> child);
    void Insert(int position, std::unique_ptr<MenuItem> child);
    int Count() const { return static_cast<int>(children_.size()); }
    MenuItem* Item(int position) const;
    int PositionOf(const MenuItem* child) const;
    MenuItem* Parent() const { return parent_; }

    // The first item of that name in this item's subtree (this item included); with an index,
    // only an item carrying that index matches.
    MenuItem* Find(const QString& name, int index = kNoIndex, bool matchIndex = false);

    // Takes the item out of its menu and deletes it.
    void Close();

    QAction* Action() const { return action_; }

    // The Qt key sequence text of a "Cmd+..." shortcut ("Cmd+," gives "Ctrl+,").
    static QString QtShortcutText(const QString& shortcut);

Q_SIGNALS:
    // The item's children changed: menus showing it rebuild.
    void ChildrenChanged();

private:
    void Adopt(MenuItem* child);

    Kind kind_;
    QString text_;
    QString shortcut_;
    bool enabled_ = true;
    QAction* action_;
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
};
