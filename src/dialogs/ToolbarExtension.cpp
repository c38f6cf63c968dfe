/*
 * Adds buttons to a toolbar, moves the pushed state between its toggle buttons and answers the
 * View menu. Adding and pushing act on the toolbar passed in, while the menu answers go up to its
 * window and ask for that window's toolbar, which may be another one or missing. Customising also
 * needs that toolbar to be a Toolbar that allows it.
 */
#include "dialogs/ToolbarExtension.h"

#include "common/GlobalMethods.h"
#include "dialogs/Toolbar.h"
#include "dialogs/ToolbarCustomizationSheet.h"
#include "dialogs/ToolButton.h"
#include "common/UniversalExtensionWidgets.h"
#include "platform/MenuItem.h"
#include "platform/SystemLog.h"
#include "windowing/WindowZRQ.h"

namespace ToolbarExtension {
namespace {

// Mac OS X 10.7, from which separators give way to spaces and toggle buttons exist.
constexpr std::int32_t kLion = 0x1070;

// The toolbar of the window that holds the control, also when it sits in an embedded pane.
QToolBar* WindowToolbar(const Toolbar& toolbar)
{
    return NativeToolbarOf(toolbar.window());
}

}  // namespace

QToolBar* NativeToolbarOf(const QWidget* window)
{
    if (!window)
        return nullptr;
    // A WindowZRQ answers for itself, even with nullptr; its children are not searched then.
    if (auto* base = qobject_cast<const WindowZRQ*>(window))
        return base->GetToolbarZRQ();
    return window->findChild<QToolBar*>();
}

PicturePtr IconForScale(const PictureZRQ& icon, float scale)
{
    // The comparison is exact: scales such as 1.5 or 3.0 take Pic.
    return scale == 2.0f ? icon.Pic2x : icon.Pic;
}

void AddButtonZRQ(Toolbar& toolbar, const QString& name, const QString& caption, const QVariant& tag,
                  const PictureZRQPtr& icon, int style, bool enabled, bool pushed)
{
    auto* button = new ToolButton(&toolbar);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetTag(tag);
    if (icon)
        button->SetIcon(IconForScale(*icon, UniversalExtension::BackingScaleFactorZRQ(&toolbar)));
    // From kLion on, a separator (1) becomes a space (5), an 8-pixel gap; before it, a toggle (2)
    // keeps the default style 0. The style must be settled before Append, when the toolbar asks
    // the button for its widget.
    const bool lion = GlobalMethods::IsAtLeastOS(kLion);
    if (style == ToolButton::ToggleStyle && !lion) {
        // Older systems have no toggle buttons: the button stays a plain one.
    } else if (style == ToolButton::SeparatorStyle && lion) {
        button->SetStyle(ToolButton::SpaceStyle);
    } else {
        button->SetStyle(style);
    }
    // Only a checkable action takes a checked state, and SetStyle makes it checkable, so this has
    // to come after the style.
    if (button->Style() == ToolButton::ToggleStyle)
        button->SetPushed(pushed);
    button->SetEnabled(enabled);
    toolbar.Append(button);
}

void SetPushedByNameZRQ(Toolbar& toolbar, const QString& name, bool pushed)
{
    bool found = false;
    for (int i = 0; i < toolbar.Count(); ++i) {
        auto* button = qobject_cast<ToolButton*>(toolbar.Item(i));
        if (!button || button->Style() != ToolButton::ToggleStyle)
            continue;
        if (button->Name().compare(name, Qt::CaseInsensitive) == 0) {
            button->SetPushed(pushed);
            found = true;
        } else {
            // The other toggles are released even when pushed is false or no button has the name.
            button->SetPushed(false);
        }
    }
    if (!found)
        SystemLog::Write(QStringLiteral("Failed to push toolbar button with name: ") + name);
}

bool IsCustomizableZRQ(const Toolbar& toolbar)
{
    auto* native = qobject_cast<Toolbar*>(WindowToolbar(toolbar));
    return native && native->AllowsUserCustomization;
}

bool VisibleZRQ(const Toolbar& toolbar)
{
    const QToolBar* native = WindowToolbar(toolbar);
    // Visibility is measured against the window, so a toolbar can count as shown while the window
    // itself is hidden.
    return native && native->isVisibleTo(toolbar.window());
}

void EnableViewMenuItemsZRQ(const Toolbar& toolbar, MenuItem* hideShow, MenuItem* customize)
{
    if (hideShow) {
        hideShow->SetText(VisibleZRQ(toolbar) ? QStringLiteral("Hide Toolbar") : QStringLiteral("Show Toolbar"));
        hideShow->SetEnabled(true);
    }
    // When customising is not allowed the item is left as it was, neither hidden nor disabled.
    if (customize && IsCustomizableZRQ(toolbar)) {
        if (!customize->Visible())
            customize->SetVisible(true);
        customize->SetEnabled(true);
    }
}

void ShowCustomizationSheetZRQ(const Toolbar& toolbar)
{
    auto* native = qobject_cast<Toolbar*>(WindowToolbar(toolbar));
    if (!native || !native->AllowsUserCustomization)
        return;
    ToolbarCustomizationSheet::Open(*native);
}

}  // namespace ToolbarExtension
