/*
 * Runs a top-level window through its life: setup, showing, placement, activation, menu commands
 * and closing. Constructor() builds the window in a fixed order and ends in OpenWindow(), which
 * sets opened_; until then moves, resizes and activations do not reach the window's Event_ hooks.
 * Requested placements are fitted by WindowPlacement and handed to the wait timer, while each
 * later resize arms the refresh timer. Closing passes through closeEvent, which may refuse; once
 * it agrees, it stops both timers, takes the window off WindowList and emits Closed, which also
 * ends a modal loop.
 */
#include "windowing/WindowZRQ.h"

#include "common/Prefs.h"
#include "platform/MenuItems.h"
#include "common/GlobalMethods.h"
#include "platform/FolderItemExtension.h"
#include "platform/MenuBar.h"
#include "platform/RunningApplication.h"
#include "platform/SystemLog.h"
#include "platform/VariantConversion.h"
#include "platform/WindowList.h"
#include "windowing/ContainerZRQ.h"
#include "windowing/ControlHeightCheck.h"
#include "windowing/ControlList.h"
#include "windowing/TimerWindowResizeRefresh.h"
#include "windowing/TimerWindowResizeWait.h"
#include "windowing/WindowChrome.h"
#include "windowing/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QToolBar>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace {

// The toolbar itself carries the mode numbers, so the getters return exactly what was set, even a
// number that is displayed as the default.
constexpr const char* kDisplayModeProperty = "ToolbarDisplayMode";
constexpr const char* kSizeModeProperty = "ToolbarSizeMode";

bool IsFloating(int frame)
{
    return frame == WindowZRQ::FloatingFrame || frame == WindowZRQ::GlobalFloatingFrame;
}

// A copy of the present content rectangle and limits; take a new one after the window has moved or
// changed size.
WindowPlacement::WindowBox BoxOf(const WindowZRQ& window)
{
    WindowPlacement::WindowBox box;
    box.Left = window.Left();
    box.Top = window.Top();
    box.Width = window.Width();
    box.Height = window.Height();
    box.MinWidth = window.MinWidth;
    box.MaxWidth = window.MaxWidth;
    box.MinHeight = window.MinHeight;
    box.MaxHeight = window.MaxHeight;
    return box;
}

}  // namespace

// Only the timers and the list entry are made here. Layout, frame and controls wait for
// Constructor(), which has to be called separately.
WindowZRQ::WindowZRQ() : QWidget(nullptr, Qt::Window)
{
    InitializeWindow();
    WindowList::Register(this);
}

// Covers a window destroyed without being closed. One that did close was already taken off the
// list in closeEvent, so Unregister is called a second time for it.
WindowZRQ::~WindowZRQ()
{
    WindowList::Unregister(this);
}

void WindowZRQ::InitializeWindow()
{
    // Several methods call this to be sure that the timers exist. Without the guard a repeated
    // call would replace them and lose a wait in progress.
    if (hasInitialized_)
        return;
    hasInitialized_ = true;
    tmrWindowResizeWait = std::make_unique<TimerWindowResizeWait>();
    tmrWindowResizeWait->wParent = this;
    tmrWindowResizeRefresh = std::make_unique<TimerWindowResizeRefresh>();
    tmrWindowResizeRefresh->wParent = this;
    tmrWindowResizeRefresh->SetPeriod(1);
}

void WindowZRQ::Constructor()
{
    // The order matters: ApplyFrame settles the size that ApplyPlacement needs for centring, and
    // the controls must exist before OpenWindow looks for panes and checks heights.
    Layout();
    ApplyFrame();
    CreateControls();
    AddMenuHandlers();
    AddMenuShortcuts();
    ApplyPlacement();
    OpenWindow();
}

// The window's opening: its panes open first, as controls do before their window; then every
// control is checked, and the window's own Open runs last.
void WindowZRQ::OpenWindow()
{
    for (ContainerZRQ* pane : findChildren<ContainerZRQ*>())
        pane->Open();
    for (QWidget* control : ControlList::ControlsOf(this)) {
        AdjustControlHeightForWin32ZRQ(control);
        DebugCheckControlHeightsMacZRQ(control);
    }
    // Set before the hook runs, so that a move or resize made by the window's own opening code
    // already raises its events.
    opened_ = true;
    Event_Open();
}

void WindowZRQ::ApplyFrame()
{
    Qt::WindowFlags flags;
    switch (Frame) {
    case MovableModalFrame:
    case ModalDialogFrame:
    case SheetFrame:
        flags = Qt::Dialog;
        break;
    case FloatingFrame:
        flags = Qt::Tool;
        break;
    case GlobalFloatingFrame:
        flags = Qt::Tool | Qt::WindowStaysOnTopHint;
        break;
    case PlainBoxFrame:
    case ShadowedBoxFrame:
    case RoundedFrame:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    default:
        flags = Qt::Window;
        break;
    }
    // With the customize hint Qt leaves out its default title bar buttons, so just the ones added
    // below are asked for.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (CloseBox)
        flags |= Qt::WindowCloseButtonHint;
    if (MinimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (MaximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    // Whether the user can resize is expressed through size limits, not a window flag, so the
    // present size is set again to put those limits in force.
    nativeResizable_ = Resizeable;
    SetSize(width(), height());
}

void WindowZRQ::SetSize(int width, int height)
{
    // std::clamp requires each minimum to be no greater than its maximum. With a minimum of 300, a
    // request for 200 gives 300.
    width = std::clamp(width, MinWidth, MaxWidth);
    height = std::clamp(height, MinHeight, MaxHeight);
    if (nativeResizable_) {
        // The limits go first: those left by an earlier setFixedSize would otherwise hold the
        // window at its old size.
        setMinimumSize(MinWidth, MinHeight);
        setMaximumSize(MaxWidth, MaxHeight);
        resize(width, height);
    } else {
        // Minimum and maximum become equal, which stops the user from resizing. Code still can,
        // because each call here moves the fixed size along.
        setFixedSize(width, height);
    }
}

int WindowZRQ::Top() const
{
    // geometry() leaves out the frame, so this is the content's top edge, below the title bar.
    return geometry().y();
}

int WindowZRQ::Left() const
{
    return geometry().x();
}

void WindowZRQ::SetTop(int top)
{
    // Moves the content rectangle and keeps its size. QWidget::move would place the frame instead,
    // and Top() would then not return the value just set.
    QRect area = geometry();
    area.moveTop(top);
    setGeometry(area);
}

void WindowZRQ::SetLeft(int left)
{
    QRect area = geometry();
    area.moveLeft(left);
    setGeometry(area);
}

void WindowZRQ::SetWidth(int width)
{
    SetSize(width, height());
}

void WindowZRQ::SetHeight(int height)
{
    SetSize(width(), height);
}

void WindowZRQ::ApplyPlacement()
{
    if (Placement != PlacementFrontWindowScreen && Placement != PlacementParentWindow)
        return;
    QWidget* front = WindowList::FrontWindow();
    // The constructor has already registered this window, so it can turn up as the front window
    // itself; it must not be centred over itself.
    if (front == this)
        front = nullptr;
    if (Placement == PlacementParentWindow && front) {
        const QRect over = front->frameGeometry();
        // A front window at x 100 and 800 wide puts a window 400 wide at 300. No screen limits are
        // applied here.
        move(over.x() + (over.width() - width()) / 2, over.y() + (over.height() - height()) / 2);
        return;
    }
    // Without a front window both placements end up centred in the available area of the primary
    // screen.
    QScreen* screen = nullptr;
    if (front)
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
    RunningApplication* app = RunningApplication::Current();
    if (!app || !app->CurrentMenuBar())
        return;
    // Walks the menu tree in depth. Items with children are submenus and are only descended into;
    // a leaf's action is added if it has a shortcut. The lambda needs a named std::function to
    // call itself. Items that join the menu later are not picked up.
    std::function<void(MenuItem&)> add = [&](MenuItem& item) {
        for (int i = 0; i < item.Count(); ++i) {
            MenuItem* child = item.Item(i);
            if (child->Count() > 0)
                add(*child);
            else if (!child->KeyboardShortcut().isEmpty())
                addAction(child->Action());
        }
    };
    add(app->CurrentMenuBar()->Root());
}

// --- showing --------------------------------------------------------------------------------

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
    // The window is shown, raised and activated whatever the argument says. The flag only decides
    // whether the program's other windows may come forward too, which also takes a true
    // NSUIElement entry in the bundle.
    FrameworkShow();
    if (!bringToFront)
        return;
    const std::optional<Bundle> bundle = FolderItemExtension::BundleZRQ(FolderItemExtension::BundleFolder());
    RunningApplication* app = RunningApplication::Current();
    if (bundle && GlobalMethods::CBool(bundle->InfoValue(QStringLiteral("NSUIElement"))) && app)
        app->BringAllWindowsToFront();
}

void WindowZRQ::RunUntilClosed()
{
    // Showing runs event handlers that could close or even destroy the window, so it is watched
    // through a guarded pointer.
    QPointer<WindowZRQ> self(this);
    QEventLoop loop;
    connect(this, &WindowZRQ::Closed, &loop, &QEventLoop::quit);
    // A window destroyed without closing emits no Closed, and the loop would otherwise wait
    // forever.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    FrameworkShow();
    // If the window has already closed, its signal has passed and nothing would end the loop, so
    // the loop is not entered.
    if (self && !bClosedForSure)
        loop.exec(QEventLoop::DialogExec);
}

void WindowZRQ::ShowModal()
{
    // Must precede showing, because Qt does not apply a changed modality to a window that is
    // already visible.
    setWindowModality(Qt::ApplicationModal);
    RunUntilClosed();
}

void WindowZRQ::HideFloaters()
{
    // Works on its own copy of the list, from the last entry to the first, so changes to the open
    // windows during the loop do not disturb it.
    const QList<QWidget*> windows = WindowList::OpenWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (IsFloating(FrameKindOf(*it))) {
            // Handles are noted instead of pointers, so a floater destroyed in the meantime leaves
            // nothing dangling; ShowHiddenFloaters looks only among windows that are still open.
            hiddenWindowHandles_.append(WindowList::HandleOf(*it));
            (*it)->hide();
        }
    }
    HasHiddenFloaters = true;
}

void WindowZRQ::ShowHiddenFloaters()
{
    // The list is read again at every step: showing a window moves it to the front.
    for (int i = 0; i < WindowList::OpenWindows().size(); ++i) {
        // Moving the window at index 3 to the front shifts only those at 0 to 2, so index 4 still
        // names the next one to examine.
        QWidget* window = WindowList::OpenWindows().at(i);
        if (!window->isVisible() && hiddenWindowHandles_.contains(WindowList::HandleOf(window)))
            window->show();
    }
}

// A sheet is a window-modal dialog that Qt and the window manager keep above its parent.
void WindowZRQ::AttachAsSheet(QWidget* parent)
{
    QWidget* host = parent ? parent->window() : nullptr;
    // Rules out a window becoming its own parent and skips needless reparenting. Without a parent
    // the window stays top-level and only its modality changes.
    if (host && host != this && parentWidget() != host) {
        // setParent replaces all the flags, so the title bar hints are carried over and only the
        // window type is exchanged for a dialog. The host then owns this window and destroys it
        // along with itself.
        const Qt::WindowFlags hints = windowFlags() & ~Qt::WindowType_Mask;
        setParent(host, hints | Qt::Dialog);
    }
    setWindowModality(Qt::WindowModal);
}

void WindowZRQ::ShowWithin(QWidget* parent, int /*n*/)
{
    if (HideFloatersWhenShowWithin)
        HideFloaters();
    // Comes before showing, since reparenting hides a widget. This method returns at once, whereas
    // ShowModalWithin waits for the close; in both cases closeEvent brings the hidden floaters
    // back.
    AttachAsSheet(parent);
    FrameworkShow();
}

void WindowZRQ::ShowModalWithin(QWidget* parent)
{
    HideFloaters();
    AttachAsSheet(parent);
    RunUntilClosed();
}

// --- placement ------------------------------------------------------------------------------

void WindowZRQ::PositioningComplete()
{
    if (GlobalMethods::DebuggingEnabledZRQ())
        SystemLog::Write(QStringLiteral("WindowZRQ.PositioningComplete"));
    Event_PositioningComplete();
}

void WindowZRQ::PositionWindowStrZRQ(const QString& top, const QString& left, const QString& width,
                                     const QString& height)
{
    // An empty string means that the value is to stay as it is. The Given flags carry this, since
    // the numbers alone cannot tell an empty field from a requested 0.
    UniversalExtension::WindowDimensionsZRQ record;
    record.Top = VariantConversion::DoubleToInt32(VariantConversion::Val(top));
    record.Left = VariantConversion::DoubleToInt32(VariantConversion::Val(left));
    record.Width = VariantConversion::DoubleToInt32(VariantConversion::Val(width));
    record.Height = VariantConversion::DoubleToInt32(VariantConversion::Val(height));
    const QList<WindowPlacement::ScreenArea> screens = WindowPlacement::Screens();
    const int frame = GetWindowFrameHeight();
    const int menuBar = WindowPlacement::MenuBarHeight();
    // One given edge is enough to fit both, but the empty one is marked as not given: with only
    // left set to 50, the fitted top is not waited for.
    if (!top.isEmpty() || !left.isEmpty()) {
        WindowPlacement::FixTopLeft(record, BoxOf(*this), screens, frame, menuBar);
        record.TopGiven = !top.isEmpty();
        record.LeftGiven = !left.isEmpty();
    }
    if (!width.isEmpty() || !height.isEmpty()) {
        // The corrective move is made at once, apart from the record, because the caller may not
        // have asked for any left edge.
        if (const auto moveLeft = WindowPlacement::FixWidthHeight(record, BoxOf(*this), screens, frame, menuBar))
            SetLeft(*moveLeft);
        record.WidthGiven = !width.isEmpty();
        record.HeightGiven = !height.isEmpty();
    }
    InitializeWindow();
    // From here the timer applies the record and watches for the result, so the window need not
    // have its new size when this method returns.
    tmrWindowResizeWait->BeginWaitForSize(record);
}

void WindowZRQ::SetWindowCenterZRQ()
{
    const QList<WindowPlacement::ScreenArea> screens = WindowPlacement::Screens();
    if (screens.isEmpty())
        return;
    // The first screen is the main one, so the window goes there even if it now stands on another
    // screen. The edges are set directly, without the wait timer.
    const WindowPlacement::TopLeft place = WindowPlacement::CenteredTopLeft(
        screens.first(), Width(), Height(), GetWindowFrameHeight(), WindowPlacement::MenuBarHeight());
    SetTop(place.Top);
    SetLeft(place.Left);
}

int WindowZRQ::GetWindowFrameHeight() const
{
    // Counts the title bar together with any bottom border: a frame of 630 around a content of 600
    // gives 30. It can be 0 while the window manager has not yet framed the window.
    return frameGeometry().height() - geometry().height();
}

void WindowZRQ::GetWindowRect(std::int32_t& top, std::int32_t& left, std::int32_t& width, std::int32_t& height) const
{
    top = Top();
    left = Left();
    width = Width();
    height = Height();
}

int WindowZRQ::ScreenIndexZRQ() const
{
    // The index refers to the order of WindowPlacement::Screens(), main screen first, and not to
    // Qt's own list.
    return WindowPlacement::ScreenIndexFor(BoxOf(*this), WindowPlacement::Screens());
}

// --- chrome ---------------------------------------------------------------------------------

FolderItemRef WindowZRQ::GetWindowFileZRQ() const
{
    // With the preference off, the reference last set is returned as it is. With it on, a new one
    // is built from Qt's file path.
    if (!Prefs::ResolveFileLocationsExtensively.Read())
        return xAssociatedFileWin32;
    const QString path = windowFilePath();
    if (path.isEmpty())
        return std::nullopt;
    return FolderItem::FromQString(path);
}

void WindowZRQ::SetWindowFileZRQ(const FolderItemRef& file)
{
    // Both places are written so that the getter agrees with itself whichever way the preference
    // stands; an empty reference clears both.
    setWindowFilePath(file ? file->NativePath() : QString());
    xAssociatedFileWin32 = file;
}

QToolBar* WindowZRQ::GetToolbarZRQ() const
{
    // The first toolbar among the controls counts. Without one, the mode getters return 0 and the
    // setters do nothing.
    for (QWidget* control : ControlList::ControlsOf(this))
        if (auto* toolbar = qobject_cast<QToolBar*>(control))
            return toolbar;
    return nullptr;
}

int WindowZRQ::ToolbarViewModeZRQ() const
{
    const QToolBar* toolbar = GetToolbarZRQ();
    // A property never set converts to 0, the default mode.
    return toolbar ? toolbar->property(kDisplayModeProperty).toInt() : 0;
}

int WindowZRQ::ToolbarViewSizeZRQ() const
{
    const QToolBar* toolbar = GetToolbarZRQ();
    return toolbar ? toolbar->property(kSizeModeProperty).toInt() : 0;
}

void WindowZRQ::SetToolbarViewSizeZRQ(int size)
{
    if (QToolBar* toolbar = GetToolbarZRQ()) {
        toolbar->setProperty(kSizeModeProperty, size);
        toolbar->setIconSize(WindowChrome::IconSizeForSizeMode(size));
    }
}

void WindowZRQ::SetToolbarViewModeZRQ(int mode)
{
    if (QToolBar* toolbar = GetToolbarZRQ()) {
        toolbar->setProperty(kDisplayModeProperty, mode);
        toolbar->setToolButtonStyle(WindowChrome::ToolButtonStyleForDisplayMode(mode));
    }
}

std::int32_t WindowZRQ::StyleMask() const
{
    // Built afresh from the live flags and the resizable state, not from the CloseBox and
    // MinimizeButton values. A window that can be closed and resized but not minimized gives 2 + 8
    // = 10.
    std::int32_t mask = 0;
    mask = WindowChrome::WithStyleBit(mask, WindowChrome::kCloseBoxBit, windowFlags().testFlag(Qt::WindowCloseButtonHint));
    mask = WindowChrome::WithStyleBit(mask, WindowChrome::kMinimizeBoxBit,
                                      windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    mask = WindowChrome::WithStyleBit(mask, WindowChrome::kResizeBoxBit, nativeResizable_);
    return mask;
}

// Changing a window's flags hides it in Qt; a visible window is shown again at once.
void WindowZRQ::SetFlag(Qt::WindowType flag, bool on)
{
    // Setting a flag that already stands would hide and show the window for nothing.
    if (windowFlags().testFlag(flag) == on)
        return;
    const bool visible = isVisible();
    setWindowFlag(flag, on);
    if (visible)
        show();
}

void WindowZRQ::ApplyResizable(bool resizable)
{
    // The flag picks the branch in SetSize: the window keeps its size within the limits, and
    // either the full range or that one size is allowed from then on.
    nativeResizable_ = resizable;
    SetSize(width(), height());
}

bool WindowZRQ::ResizeableZRQ() const
{
    return WindowChrome::HasStyleBit(StyleMask(), WindowChrome::kResizeBoxBit);
}

void WindowZRQ::SetResizeableZRQ(bool value)
{
    ApplyResizable(value);
}

bool WindowZRQ::HasCloseBoxZRQ() const
{
    return WindowChrome::HasStyleBit(StyleMask(), WindowChrome::kCloseBoxBit);
}

void WindowZRQ::SetHasCloseBoxZRQ(bool value)
{
    SetFlag(Qt::WindowCloseButtonHint, value);
}

bool WindowZRQ::HasMinimizeBoxZRQ() const
{
    return WindowChrome::HasStyleBit(StyleMask(), WindowChrome::kMinimizeBoxBit);
}

void WindowZRQ::SetHasMinimizeBoxZRQ(bool value)
{
    SetFlag(Qt::WindowMinimizeButtonHint, value);
}

bool WindowZRQ::HasMaximizeBoxZRQ() const
{
    // The style mask has no bit for this box, so the flag is read directly.
    return windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

void WindowZRQ::SetHasMaximizeBoxZRQ(bool value)
{
    SetFlag(Qt::WindowMaximizeButtonHint, value);
}

// --- controls -------------------------------------------------------------------------------

void WindowZRQ::ResetUndo()
{
    ControlList::ResetUndo(ControlList::ControlsOf(this));
}

void WindowZRQ::DebugCheckControlHeightsMacZRQ(const QWidget* control)
{
    ControlHeightCheck::Check(control);
}

void WindowZRQ::ActivateDeactivate()
{
    ControlList::RepaintForActivation(ControlList::ControlsOf(this));
}

int WindowZRQ::FrameKindOf(const QWidget* window)
{
    if (auto* own = qobject_cast<const WindowZRQ*>(window))
        return own->Frame;
    // Tool windows of other classes count as floating too, so HideFloaters also hides them.
    // Anything else, including null, is a document window.
    if (window && window->windowType() == Qt::Tool)
        return FloatingFrame;
    return DocumentFrame;
}

// --- menus ----------------------------------------------------------------------------------

void WindowZRQ::MinimizeZRQ()
{
    showMinimized();
}

void WindowZRQ::MaximizeZRQ()
{
    showMaximized();
    // Noted at once, so that the next Zoom command turns back without depending on the state
    // change event.
    IsMaximizedZRQ = true;
}

bool WindowZRQ::WindowMinimize_Action()
{
    MinimizeZRQ();
    return true;
}

bool WindowZRQ::WindowZoom_Action()
{
    // The flag is not cleared here; showNormal leads to a state change, and HandleRestore clears
    // it.
    if (IsMaximizedZRQ)
        showNormal();
    else
        MaximizeZRQ();
    return true;
}

bool WindowZRQ::FileClose_Action()
{
    // The close may be refused, yet the command counts as handled either way.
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
    // The items follow the window's declared values, and a missing item is passed over. Nothing is
    // disabled here, and the window's own hook runs last, so it can change the outcome.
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
    // False means that no handler has this name or that the handler itself declined.
    return handler != menuHandlers_.constEnd() && (*handler)();
}

bool WindowZRQ::CancelQuit()
{
    // True stops the quit. A window with unchanged contents is not asked at all, because the hook
    // runs only after the first test passes.
    return ContentsChanged() && Event_CancelClose(true);
}

// --- events ---------------------------------------------------------------------------------

bool WindowZRQ::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::WindowActivate:
        IsActive = true;
        ActivateDeactivate();
        // The active state and repainting follow even before the opening, but the window's own
        // hook waits for it.
        if (opened_)
            Event_Activate();
        break;
    case QEvent::WindowDeactivate:
        IsActive = false;
        ActivateDeactivate();
        if (opened_)
            Event_Deactivate();
        break;
    default:
        break;
    }
    if (type != QEvent::WindowActivate && type != QEvent::WindowDeactivate)
        return QWidget::event(event);
    // Qt passes the window's activation only to the panes on view; a pane on a page not shown
    // follows it all the same, so that it never keeps a state its window has left.
    QList<QPointer<ContainerZRQ>> unseen;
    // The hidden panes are gathered before Qt passes the event on, since a handler could show one
    // and it would then be told twice.
    for (ContainerZRQ* pane : findChildren<ContainerZRQ*>())
        if (!pane->isVisible())
            unseen.append(pane);
    const bool handled = QWidget::event(event);
    // Handlers may have destroyed a pane or moved it to another window, so each is checked again
    // before sending.
    for (const QPointer<ContainerZRQ>& pane : unseen)
        if (pane && pane->window() == this) {
            QEvent same(type);
            QCoreApplication::sendEvent(pane, &same);
        }
    return handled;
}

bool WindowZRQ::AgreesToClose(bool appQuitting)
{
    // The hook answers whether to cancel, so its result is turned round. Asking here and closing
    // later through CloseAsAgreed spares the user a second question.
    return !Event_CancelClose(appQuitting);
}

void WindowZRQ::CloseAsAgreed()
{
    // Holds only during this close(), which delivers the close event before it returns; a later
    // close asks again.
    closeAgreed_ = true;
    close();
    closeAgreed_ = false;
}

void WindowZRQ::closeEvent(QCloseEvent* event)
{
    // The window manager puts a close button on every title bar and offers Alt+F4 whatever the
    // window asked for: a window without a close box goes only by its own buttons.
    if (event->spontaneous() && !HasCloseBoxZRQ()) {
        event->ignore();
        return;
    }
    const RunningApplication* app = RunningApplication::Current();
    // An agreed close skips the hook entirely. The argument tells the hook whether the whole
    // program is quitting.
    if (!closeAgreed_ && Event_CancelClose(app && app->IsQuitting())) {
        event->ignore();
        return;
    }
    // No refusal is possible from here on. The floaters that this window hid come back first.
    ShowHiddenFloaters();
    bClosedForSure = true;
    InitializeWindow();
    // Both timers are stopped and cut off from the window before its closing hook runs, so neither
    // can act on a window that is going away.
    tmrWindowResizeRefresh->SetMode(WindowTimer::ModeOff);
    tmrWindowResizeRefresh->wParent = nullptr;
    tmrWindowResizeWait->SetMode(WindowTimer::ModeOff);
    tmrWindowResizeWait->wParent = nullptr;
    Event_Close();
    event->accept();
    WindowList::Unregister(this);
    // Emitted last, so that a listener such as the loop in RunUntilClosed finds the window already
    // off the list.
    Q_EMIT Closed();
}

void WindowZRQ::HandleMaximize()
{
    IsMaximizedZRQ = true;
    Event_Maximize();
}

void WindowZRQ::HandleRestore()
{
    // Stays set until the first move after the restore, where moveEvent clears it.
    isRestoring = true;
    IsMaximizedZRQ = false;
    Event_Restore();
}

void WindowZRQ::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // A maximise or restore by the user counts as the Zoom item's would.
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const Qt::WindowStates now = windowState();
        const auto enlarged = [](Qt::WindowStates s) {
            return s.testFlag(Qt::WindowMaximized) && !s.testFlag(Qt::WindowMinimized);
        };
        const auto plain = [](Qt::WindowStates s) {
            return !s.testFlag(Qt::WindowMaximized) && !s.testFlag(Qt::WindowMinimized);
        };
        // Minimizing a maximized window leaves it neither enlarged nor plain, so nothing is
        // reported. Bringing it back to maximized reports a maximize, and a minimized window
        // returning to normal size reports a restore.
        if (enlarged(now) && !enlarged(old))
            HandleMaximize();
        else if (plain(now) && !plain(old))
            HandleRestore();
    }
    QWidget::changeEvent(event);
}

void WindowZRQ::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moves made by the placement during setup raise no event.
    if (!opened_)
        return;
    if (isRestoring)
        isRestoring = false;
    Event_Moved();
}

void WindowZRQ::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!opened_)
        return;
    // The window lays itself out first; only then is the refresh timer armed.
    if (event->spontaneous())
        Event_Resizing();
    // Reached by every resize after opening, whereas the hook above runs only for sizes that come
    // from the window system, such as a drag of the border.
    Event_Resized();
    InitializeWindow();
    // Each further resize resets and arms the same timer again.
    tmrWindowResizeRefresh->Reset();
    tmrWindowResizeRefresh->SetMode(WindowTimer::ModeSingle);
}

void WindowZRQ::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The painter lives only until this method returns, so the hook must draw at once and not keep
    // it.
    QPainter g(this);
    Event_Paint(g);
}
