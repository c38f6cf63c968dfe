#pragma once

#include <functional>

class QStackedWidget;
class WindowZRQ;

// What the preferences-window opener asks of the preferences window: the window implements
// it, and the program's wiring installs the maker of new ones (WindowServices).
class PreferencesWindow {
public:
    virtual ~PreferencesWindow() = default;

    // The window itself.
    virtual WindowZRQ& Window() = 0;
    // Fills the toolbar with the page buttons and applies its saved display settings.
    virtual void ToolbarInitialize() = 0;
    // Fill the software-update pane and the advanced pane from the preferences.
    virtual void LoadSoftwareUpdateSettings() = 0;
    virtual void LoadDebugSettings() = 0;
    // Fills the General page from the preferences without writing them back.
    virtual void ConfigureControls() = 0;
    // The page panel; its last page is not a pane.
    virtual QStackedWidget* panMain() = 0;
    // Shows a pane: the title, the pushed toolbar button and the window's height.
    virtual void ChangeTitle(int pane, bool animate, bool third) = 0;
};

// Creates a new preferences window (built, still hidden); nullptr when none can be made.
using PreferencesWindowMaker = std::function<PreferencesWindow*()>;
