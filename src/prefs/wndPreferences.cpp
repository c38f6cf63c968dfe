/*
 * Builds the preferences window as a toolbar above a stack of pages, and fits the window's height
 * to the page on show. A toolbar click goes through xToolbar_Action to ChangeTitle, which sets the
 * title, the pushed button, the size and the page. The page heights come from the controls
 * themselves, so a pane that changes its height is measured correctly at the next switch.
 * ToolbarInitialize has to add the buttons before ChangeTitle is called, because ChangeTitle looks
 * them up by name. Event_Close stores the page and the toolbar's state for the next window.
 */
#include "prefs/wndPreferences.h"

#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "common/GlobalMethods.h"
#include "common/PictureZRQ.h"
#include "common/ProjectPictures.h"
#include "dialogs/ToolButton.h"
#include "dialogs/ToolbarExtension.h"
#include "dialogs/WindowOpeners.h"
#include "platform/MenuItem.h"
#include "platform/MenuItems.h"
#include "prefs/SmoothResize.h"
#include "prefs/TimerChangePaneCheck.h"
#include "prefs/ccDebugSettings.h"
#include "prefs/toolPreferences.h"
#include "windowing/CorePreferencesWindows.h"

#include <QAction>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A row's position in the table is its page number, so the rows must keep the order of the Page
// enum. The name both identifies the button and is matched against the triggered action in
// xToolbar_Action.
struct PageButton {
    const char* name;
    const char* title;
};
// The toolbar button of pages 0 to 2, and their title (also the button's caption).
constexpr PageButton kPageButtons[] = {
    {"btnGeneral", "General"},
    {"btnSoftwareUpdate", "Software Update"},
    {"btnDebug", "Debug"},
};

// The bottom edge of a control in its parent.
int Bottom(const QWidget& control)
{
    return control.y() + control.height();
}

}  // namespace

wndPreferences::wndPreferences()
{
    setObjectName(QStringLiteral("wndPreferences"));
    // Closed is gone: the next opening makes a new window from the stored record.
    setAttribute(Qt::WA_DeleteOnClose);
}

wndPreferences::~wndPreferences() = default;

// Constructor() is called on the finished object, because a base class constructor could not reach
// overrides such as Layout and CreateControls. The window deletes itself on closing, so the
// returned pointer must not be used or deleted after that.
wndPreferences* wndPreferences::Make()
{
    auto* window = new wndPreferences;
    window->Constructor();
    return window;
}

void wndPreferences::Layout()
{
    setWindowTitle(QString());
    // A provisional height; ChangeTitle replaces it with the page's height plus the toolbar's.
    resize(kWidth, 431);
    MinWidth = 64;
    MinHeight = 64;
    MaxWidth = 32000;
    MaxHeight = 32000;
    Frame = DocumentFrame;
    Placement = PlacementFrontWindowScreen;
    CloseBox = true;
    MinimizeButton = false;
    MaximizeButton = false;
    Resizeable = false;
}

void wndPreferences::CreateControls()
{
    _CreateControls0();
}

void wndPreferences::_CreateControls0()
{
    auto* column = new QVBoxLayout(this);
    // With no margins and no spacing, the window's height is exactly the toolbar plus the page,
    // which ToolbarHeight, ContentHeight and ChangeTitle count on.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    xToolbar_ = new toolPreferences(this);
    xToolbar_->setObjectName(QStringLiteral("xToolbar"));
    connect(xToolbar_, &QToolBar::actionTriggered, this, [this](QAction* item) { xToolbar_Action(xToolbar_, item); });
    column->addWidget(xToolbar_);

    panMain_ = new QStackedWidget(this);
    panMain_->setObjectName(QStringLiteral("panMain"));
    // Makes the pages in the order of the Page enum. The fourth, at index 3, stays empty and is
    // the blank page ChangeTitle shows during a glide.
    for (int page = 0; page < kPageCount; ++page)
        panMain_->addWidget(new QWidget(panMain_));
    // The stretch gives the stack all the height the toolbar leaves.
    column->addWidget(panMain_, 1);

    CreateGeneralPage(panMain_->widget(GeneralPage));

    ccSoftwareUpdate1_ = new ccSoftwareUpdate(panMain_->widget(SoftwareUpdatePage));
    ccSoftwareUpdate1_->setObjectName(QStringLiteral("ccSoftwareUpdate1"));
    ccSoftwareUpdate1_->setGeometry(0, 0, kWidth, ccSoftwareUpdate::kHeight);

    // Placed shorter than its own layout; its opening gives it its height.
    ccDebugSettings1_ = new ccDebugSettings(panMain_->widget(DebugPage));
    ccDebugSettings1_->setObjectName(QStringLiteral("ccDebugSettings1"));
    ccDebugSettings1_->setGeometry(0, 0, kWidth, 431);
    ccDebugSettings1_->assigningValues = false;

    tmrChangePaneCheck_ = new TimerChangePaneCheck;
    // Gives the timer to the window, which then destroys it with its other children.
    tmrChangePaneCheck_->setParent(this);
    tmrChangePaneCheck_->setObjectName(QStringLiteral("tmrChangePaneCheck"));
    tmrChangePaneCheck_->SetPeriod(50);
    tmrChangePaneCheck_->SetMode(Timer::ModeOff);
    connect(tmrChangePaneCheck_, &TimerChangePaneCheck::Fired, this,
            [this] { tmrChangePaneCheck_Action(tmrChangePaneCheck_); });

    panMain_->setCurrentIndex(GeneralPage);
}

void wndPreferences::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("ViewHideShowToolbar"), [this] { return _ViewHideShowToolbar_Action(); });
    AddStandardMenuHandlers();
}

void wndPreferences::Event_Open()
{
    IncludeInWindowMenu = false;
}

void wndPreferences::ToolbarInitialize()
{
    const WindowPrefs record = Prefs::WindowPreferences.Read();
    using namespace ProjectPictures;
    const PictureZRQPtr icons[] = {
        std::make_shared<PictureZRQ>(picToolbarGeneral(), picToolbarGeneral2x()),
        std::make_shared<PictureZRQ>(picToolbarSoftwareUpdate(), picToolbarSoftwareUpdate2x()),
        std::make_shared<PictureZRQ>(picToolbarDebug(), picToolbarDebug2x()),
    };
    // The end of the loop's range: 3 with debugging on, which includes the Debug button, otherwise
    // 2. This works because Debug is the last page that has a button.
    const int pages = GlobalMethods::DebuggingEnabledZRQ() ? DebugPage + 1 : DebugPage;
    for (int page = GeneralPage; page < pages; ++page)
        ToolbarExtension::AddButtonZRQ(*xToolbar_, QString::fromLatin1(kPageButtons[page].name),
                                       QString::fromLatin1(kPageButtons[page].title), QVariant(), icons[page],
                                       ToolButton::ToggleStyle, true, false);
    // A preferences window always opens with its toolbar shown, whatever the record says.
    xToolbar_->setVisible(true);
    SetToolbarViewModeZRQ(record.ToolbarViewMode);
    SetToolbarViewSizeZRQ(record.ToolbarViewSize);
}

void wndPreferences::LoadSoftwareUpdateSettings()
{
    ccSoftwareUpdate1_->LoadSettings();
}

void wndPreferences::LoadDebugSettings()
{
    ccDebugSettings1_->LoadSettings();
}

int wndPreferences::ToolbarHeight() const
{
    // isHidden rather than isVisible: a toolbar set visible in a window not yet shown counts as
    // shown here, while isVisible would still be false. The size hint is used because the real
    // height may not be laid out yet at that point.
    return xToolbar_->isHidden() ? 0 : xToolbar_->sizeHint().height();
}

int wndPreferences::ContentHeight() const
{
    return height() - ToolbarHeight();
}

int wndPreferences::PageHeight(int page) const
{
    switch (page) {
    case GeneralPage:
        // As laid out, lblInfo(3) ends at 139 + 14 = 153, so the page takes 173. Moving that label
        // changes the window's height.
        return Bottom(*lblInfo(3)) + 20;
    case SoftwareUpdatePage:
        return Bottom(*ccSoftwareUpdate1_);
    case DebugPage:
        return Bottom(*ccDebugSettings1_);
    default:
        // The blank page has no height of its own and keeps the present one.
        return ContentHeight();
    }
}

bool wndPreferences::HasToolbarItem(const QString& name) const
{
    // Items that are not a ToolButton are skipped by the cast.
    for (int i = 0; i < xToolbar_->Count(); ++i)
        if (auto* button = qobject_cast<ToolButton*>(xToolbar_->Item(i)); button && button->Name() == name)
            return true;
    return false;
}

void wndPreferences::ChangeTitle(int page, bool animate, bool)
{
    // The blank page, 3, cannot be asked for either; such a call changes nothing.
    if (page < GeneralPage || page > DebugPage)
        return;
    // The Debug page is offered with its button only: a record saved while debugging was on
    // must not open it once debugging is off.
    if (page == DebugPage && !HasToolbarItem(QString::fromLatin1(kPageButtons[DebugPage].name)))
        page = GeneralPage;
    const int width = Width();
    const int height = PageHeight(page) + ToolbarHeight();
    setWindowTitle(QString::fromLatin1(kPageButtons[page].title));
    // Comes after the fallback, so General's button is the one pushed when Debug is not offered.
    ToolbarExtension::SetPushedByNameZRQ(*xToolbar_, QString::fromLatin1(kPageButtons[page].name), true);

    if (!animate) {
        if (height != Height() || width != Width()) {
            SetWidth(width);
            SetHeight(height);
        }
        panMain_->setCurrentIndex(page);
        return;
    }
    // The title and the button are set before this return, so choosing the page already shown
    // still leaves its button pushed.
    if (page == panMain_->currentIndex())
        return;
    // Nothing to glide, so the page changes without the blank one flashing in between.
    if (height == Height() && width == Width()) {
        panMain_->setCurrentIndex(page);
        return;
    }
    // The last page is the empty one, so no page appears cut off while the window changes size.
    panMain_->setCurrentIndex(panMain_->count() - 1);
    SmoothResize::Resize(*this, width, height);
    panMain_->setCurrentIndex(page);
}

void wndPreferences::xToolbar_Action(toolPreferences*, QAction* item)
{
    // A null action gives an empty name, which matches no row. The names differ, so a click leads
    // to at most one ChangeTitle.
    const QString name = item ? item->objectName() : QString();
    for (int page = GeneralPage; page <= DebugPage; ++page)
        if (name == QLatin1String(kPageButtons[page].name))
            ChangeTitle(page, true);
}

void wndPreferences::tmrChangePaneCheck_Action(TimerChangePaneCheck* timer)
{
    // Both sizes must match exactly; until then the timer keeps firing and the page stays. Once
    // they do, it stops itself before showing the destination.
    if (Width() != timer->FinalWidth || Height() != timer->FinalHeight)
        return;
    timer->SetMode(Timer::ModeOff);
    panMain_->setCurrentIndex(timer->DestinationPanel);
}

bool wndPreferences::_ViewHideShowToolbar_Action()
{
    // Measured before the toolbar flips, since ContentHeight depends on it. With a toolbar 60 high
    // and a window of 233, the content is 173: hiding gives 173, and showing again gives 233.
    const int content = ContentHeight();
    xToolbar_->setVisible(!ToolbarExtension::VisibleZRQ(*xToolbar_));
    // The page keeps its height: the window grows or shrinks by the toolbar.
    SetHeight(content + ToolbarHeight());
    return false;
}

void wndPreferences::Event_EnableMenuItems()
{
    ToolbarExtension::EnableViewMenuItemsZRQ(*xToolbar_, ViewHideShowToolbar(), ViewCustomizeToolbar());
}

void wndPreferences::Event_Close()
{
    // Reads the toolbar and the stack while they still exist; the window is deleted after it has
    // closed.
    CorePreferences::SetPrefsValue(Prefs::WindowPreferences, this, ToolbarExtension::VisibleZRQ(*xToolbar_),
                                   panMain_->currentIndex());
}
