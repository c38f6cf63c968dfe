#pragma once

#include "app/MenuCommandTarget.h"

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

class QCloseEvent;
class QEvent;

// The base of every window of the program. A concrete window is built by Constructor: Layout
// applies its window properties, CreateControls makes its controls, AddMenuHandlers binds menu
// items by name, and then its Event_Open runs; the window stays hidden until shown. The base
// answers Window > Minimize, Window > Zoom and File > Close, enabled by the window's boxes.
class WindowZRQ : public QWidget, public MenuCommandTarget {
    Q_OBJECT
public:
    // Frame kinds of the windows the program makes.
    enum FrameKind { DocumentFrame = 0, MovableModalFrame = 1 };
    // Placements applied when the window is built.
    enum PlacementKind { PlacementDefault = 0, PlacementFrontWindowScreen = 3 };

    WindowZRQ();
    ~WindowZRQ() override;

    void Constructor();

    // Shows the window and brings it forward; with bringToFront an agent program (its bundle
    // settings say "NSUIElement") also brings all its windows to the front.
    void Show(bool bringToFront);
    // The plain show of a window.
    virtual void Show();
    // Shows the window modally and returns once it has closed.
    void ShowModal();

    int Height() const { return height(); }
    void SetHeight(int height);
    // Sets the size within the window's limits.
    void SetSize(int width, int height);

    bool IsMinimizedZRQ() const { return isMinimized(); }
    virtual void MinimizeZRQ();
    virtual void MaximizeZRQ();

    // The three menu handlers every window binds; each answers True.
    bool WindowMinimize_Action();
    bool WindowZoom_Action();
    bool FileClose_Action();

    // Menu handling: the base enables its items, then the window's own Event_EnableMenuItems.
    void EnableMenuItems() final;
    bool MenuCommand(const MenuItem& item) final;

    bool IsMaximizedZRQ = false;
    bool IncludeInWindowMenu = true;
    bool bClosedForSure = false;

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
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FrameworkShow();
    void ApplyFrame();
    void ApplyPlacement();
    void AddMenuShortcuts();

    QHash<QString, std::function<bool()>> menuHandlers_;
};
