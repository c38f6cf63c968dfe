#pragma once

#include "platform/MenuCommandTarget.h"
#include "platform/FolderItem.h"
#include "platform/WindowList.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QCloseEvent;
class QEvent;
class QMoveEvent;
class QPainter;
class QPaintEvent;
class QResizeEvent;
class QToolBar;
class TimerWindowResizeRefresh;
class TimerWindowResizeWait;

// The base of every window of the program. A concrete window is built by Constructor: Layout
// applies its window properties, CreateControls makes its controls, AddMenuHandlers binds menu
// items by name; then the window opens (its panes open, every control is checked, and its
// Event_Open runs); the window stays hidden until shown. The base passes the window system's
// events on to the window's Event_ handlers after its own work, answers Window > Minimize,
// Window > Zoom and File > Close, shows sheets with the floating windows hidden, and places
// windows on the screens.
class WindowZRQ : public QWidget, public MenuCommandTarget {
    Q_OBJECT
public:
    // Frame kinds; 3 and 7 are floating windows (tool windows that stay above the others).
    enum FrameKind {
        DocumentFrame = 0,
        MovableModalFrame = 1,
        ModalDialogFrame = 2,
        FloatingFrame = 3,
        PlainBoxFrame = 4,
        ShadowedBoxFrame = 5,
        RoundedFrame = 6,
        GlobalFloatingFrame = 7,
        SheetFrame = 8,
        MetalFrame = 9,
    };
    // Placements applied when the window is built: where the system puts it, centred over the
    // window in front (or on its screen when there is none), centred on the front window's screen.
    enum PlacementKind { PlacementDefault = 0, PlacementParentWindow = 1, PlacementFrontWindowScreen = 3 };

    WindowZRQ();
    ~WindowZRQ() override;

    void Constructor();

    // Shows the window and brings it forward; with bringToFront an agent program (its bundle
    // settings say "NSUIElement") also brings all its windows to the front.
    void Show(bool bringToFront);
    // The plain show of a window.
    virtual void Show();
    // Closes, from the back to the front, the open windows of a kind whose wParent is this
    // window: the sheets it opened.
    template <typename Sheet>
    void CloseOwnSheets() const
    {
        const QList<Sheet*> sheets = WindowList::OpenWindowsOf<Sheet>();
        for (auto it = sheets.crbegin(); it != sheets.crend(); ++it)
            if ((*it)->wParent == this)
                (*it)->close();
    }
    // Shows the window modally and returns once it has closed.
    void ShowModal();
    // Shows the window as a sheet (window-modal) of parent's window, first hiding the floating
    // windows when HideFloatersWhenShowWithin is set. n is kept for the sheet's kind.
    virtual void ShowWithin(QWidget* parent, int n = 0);
    // Shows the window as a sheet of parent's window, hiding the floating windows in any case,
    // and returns once it has closed.
    virtual void ShowModalWithin(QWidget* parent);

    // --- geometry: the content area in global coordinates ---
    int Top() const;
    int Left() const;
    int Width() const { return width(); }
    int Height() const { return height(); }
    virtual void SetTop(int top);
    virtual void SetLeft(int left);
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    // Sets the size within the window's limits.
    void SetSize(int width, int height);

    // --- placement ---
    // Ends a timed placement: a debug line, then Event_PositioningComplete.
    virtual void PositioningComplete();
    // A timed placement from texts; an empty text leaves that value as it is.
    virtual void PositionWindowStrZRQ(const QString& top, const QString& left, const QString& width,
                                      const QString& height);
    // Centres the window on the main screen (a third of the free height down).
    virtual void SetWindowCenterZRQ();
    // The height of the window frame above the content (the title bar).
    virtual int GetWindowFrameHeight() const;
    virtual void GetWindowRect(std::int32_t& top, std::int32_t& left, std::int32_t& width, std::int32_t& height) const;
    virtual int GetWindowMenuBarHeightZRQ() const { return 0; }
    // The screen that holds the window (or most of it), -1 for none.
    virtual int ScreenIndexZRQ() const;

    // --- chrome ---
    virtual FolderItemRef GetWindowFileZRQ() const;
    virtual void SetWindowFileZRQ(const FolderItemRef& file);
    virtual void Win32BringSelfForemostZRQ() {}
    virtual int ToolbarViewModeZRQ() const;
    virtual int ToolbarViewSizeZRQ() const;
    virtual void SetToolbarViewSizeZRQ(int size);
    virtual void SetToolbarViewModeZRQ(int mode);
    virtual bool ResizeableZRQ() const;
    virtual void SetResizeableZRQ(bool value);
    virtual bool HasCloseBoxZRQ() const;
    virtual void SetHasCloseBoxZRQ(bool value);
    virtual bool HasMinimizeBoxZRQ() const;
    virtual void SetHasMinimizeBoxZRQ(bool value);
    virtual bool HasMaximizeBoxZRQ() const;
    virtual void SetHasMaximizeBoxZRQ(bool value);
    // The window's first toolbar, nullptr when it has none.
    virtual QToolBar* GetToolbarZRQ() const;
    // The style mask of the window's boxes (close 2, minimise 4, resize 8).
    std::int32_t StyleMask() const;

    // --- controls ---
    virtual void ResetUndo();
    static void DebugCheckControlHeightsMacZRQ(const QWidget* control);
    static void AdjustControlHeightForWin32ZRQ(QWidget*) {}
    static bool GetBestControlRectZRQ(const QWidget*, int&, int&) { return false; }

    bool IsMinimizedZRQ() const { return isMinimized(); }
    virtual void MinimizeZRQ();
    virtual void MaximizeZRQ();

    // The quitting program's two steps: every window is asked first, and only when all have
    // agreed do they close, each without being asked a second time. AgreesToClose runs the
    // window's own close decision without closing it.
    bool AgreesToClose(bool appQuitting);
    void CloseAsAgreed();

    // The three menu handlers every window binds; each answers True.
    bool WindowMinimize_Action();
    bool WindowZoom_Action();
    bool FileClose_Action();

    // The window's unsaved-changes mark: Qt's modified mark, unless the window keeps its own.
    virtual bool ContentsChanged() const { return isWindowModified(); }
    virtual void SetContentsChanged(bool changed) { setWindowModified(changed); }
    // Asked of every open window before the program quits, while all of them are still open: a
    // window that holds unsaved changes (ContentsChanged) is asked as its close would be
    // (Event_CancelClose, quitting), so that it can ask the user about them first. True keeps
    // it open, and the program running.
    bool CancelQuit();

    // Menu handling: the base enables its items, then the window's own Event_EnableMenuItems.
    void EnableMenuItems() final;
    bool MenuCommand(const MenuItem& item) final;

    TimerWindowResizeWait* WaitTimer() const { return tmrWindowResizeWait.get(); }
    TimerWindowResizeRefresh* RefreshTimer() const { return tmrWindowResizeRefresh.get(); }
    const QList<std::int32_t>& HiddenWindowHandles() const { return hiddenWindowHandles_; }
    bool IsRestoring() const { return isRestoring; }

    // The frame kind of any window: a WindowZRQ's own, else read from its Qt window type.
    static int FrameKindOf(const QWidget* window);

    bool IsMaximizedZRQ = false;
    bool IncludeInWindowMenu = true;
    bool bClosedForSure = false;
    bool IsActive = false;
    bool HasHiddenFloaters = false;
    bool HideFloatersWhenShowWithin = true;

    // Window properties, set by Layout.
    int Frame = DocumentFrame;
    int Placement = PlacementDefault;
    bool CloseBox = true;
    bool MinimizeButton = true;
    bool MaximizeButton = true;
    bool Resizeable = true;
    int MinWidth = 64;
    int MinHeight = 64;
    int MaxWidth = 32000;
    int MaxHeight = 32000;

Q_SIGNALS:
    // The window has closed (its close handling has run).
    void Closed();

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}
    void AddMenuHandler(const QString& itemName, std::function<bool()> handler);
    // Binds "WindowMinimize", "WindowZoom" and "FileClose" to the base's handlers.
    void AddStandardMenuHandlers();

    // The window's own handlers of the base's events.
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Open() {}
    virtual void Event_Moved() {}
    virtual void Event_Restore() {}
    virtual void Event_EnableMenuItems() {}
    virtual void Event_Maximize() {}
    // Asked before every close, whatever asks for it (close box, File > Close, code, quitting);
    // True keeps the window open. appQuitting tells whether the application is quitting.
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; }
    virtual void Event_Close() {}
    virtual void Event_Resized() {}
    virtual void Event_Resizing() {}
    virtual void Event_PositioningComplete() {}
    virtual void Event_Paint(QPainter&) {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Places the window as Placement says; a window that changed its size after it was built
    // places itself again.
    void ApplyPlacement();
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void InitializeWindow();
    void ActivateDeactivate();
    void OpenWindow();
    void FrameworkShow();
    void HideFloaters();
    void AttachAsSheet(QWidget* parent);
    void RunUntilClosed();
    void ShowHiddenFloaters();
    void ApplyFrame();
    void AddMenuShortcuts();
    void SetFlag(Qt::WindowType flag, bool on);
    void ApplyResizable(bool resizable);
    void HandleRestore();
    void HandleMaximize();

    bool isRestoring = false;
    bool opened_ = false;
    bool closeAgreed_ = false;
    bool hasInitialized_ = false;
    bool nativeResizable_ = true;
    FolderItemRef xAssociatedFileWin32;
    QList<std::int32_t> hiddenWindowHandles_;
    std::unique_ptr<TimerWindowResizeWait> tmrWindowResizeWait;
    std::unique_ptr<TimerWindowResizeRefresh> tmrWindowResizeRefresh;
    QHash<QString, std::function<bool()>> menuHandlers_;
};
