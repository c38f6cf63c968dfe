#pragma once

#include "dialogs/PreferencesWindow.h"
#include "prefs/ccSoftwareUpdate.h"
#include "windowing/WindowZRQ.h"

#include <QHash>
#include <QString>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QSlider;
class QStackedWidget;
class TimerChangePaneCheck;
class ccDebugSettings;
class toolPreferences;

// The program's one preferences window: a toolbar of page buttons (General, Software Update,
// and Debug while debugging is on) above a page panel. Choosing a button shows that page,
// titles the window after it, pushes the button and glides the window to the page's height.
// Every control writes its preference the moment it changes; there is no OK or Cancel. On
// closing the window stores its record (Prefs::WindowPreferences): the next window opens on the
// page shown last, with the toolbar's display mode and size.
//
// The window's height is its toolbar's plus the page's; the page heights are read from the
// controls each time: the bottom of lblInfo(3) plus 20 on General, the bottom of each pane on
// the other two.
class wndPreferences : public WindowZRQ, public PreferencesWindow {
    Q_OBJECT
public:
    enum Page { GeneralPage = 0, SoftwareUpdatePage = 1, DebugPage = 2, BlankPage = 3 };
    static constexpr int kWidth = 481;
    static constexpr int kPageCount = 4;

    wndPreferences();
    ~wndPreferences() override;

    // A new window, built and still hidden.
    static wndPreferences* Make();

    // True while ConfigureControls fills the General page.
    bool assigningValues = false;

    // What the opener uses.
    WindowZRQ& Window() override { return *this; }
    void ToolbarInitialize() override;
    void LoadSoftwareUpdateSettings() override;
    void LoadDebugSettings() override;
    void ConfigureControls() override;
    QStackedWidget* panMain() override { return panMain_; }
    // Shows page 0, 1 or 2 with its title, pushed button and height; animate glides the window
    // behind the blank page. The Debug page shows only while its button exists; without it,
    // General shows. The third argument is not read.
    void ChangeTitle(int page, bool animate, bool third = false) override;
    ccSoftwareUpdate& ccSoftwareUpdate1() { return *ccSoftwareUpdate1_; }
    ccDebugSettings& ccDebugSettings1() { return *ccDebugSettings1_; }

    QCheckBox* chkMusic() const { return chkMusic_; }
    QCheckBox* chkSoundEffects() const { return chkSoundEffects_; }
    QCheckBox* chkMilitary() const { return chkMilitary_; }
    QFrame* sepMain(int index) const { return index == 1 ? sepMain1_ : nullptr; }
    QLabel* lblInfo(int index) const { return lblInfo_.value(index); }
    QSlider* sldGoal() const { return sldGoal_; }
    QLabel* lblPercent() const { return lblPercent_; }
    TimerChangePaneCheck* tmrChangePaneCheck() const { return tmrChangePaneCheck_; }
    toolPreferences* xToolbar() const { return xToolbar_; }

    // The height the window's content takes for page 0, 1 or 2 (the toolbar not counted).
    int PageHeight(int page) const;
    // The window's height less the toolbar's while it shows.
    int ContentHeight() const;

    void chkMusic_Action(QCheckBox* box);
    void chkSoundEffects_Action(QCheckBox* box);
    void chkMilitary_Action(QCheckBox* box);
    void sldGoal_ValueChanged(QSlider* slider);
    void tmrChangePaneCheck_Action(TimerChangePaneCheck* timer);
    void xToolbar_Action(toolPreferences* toolbar, QAction* item);
    bool _ViewHideShowToolbar_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    void Event_Close() override;

private:
    void _CreateControls0();
    void CreateGeneralPage(QWidget* page);
    // Sets the Music box without storing anything.
    void ShowMusicSwitch(bool on);
    int ToolbarHeight() const;
    bool HasToolbarItem(const QString& name) const;

    QStackedWidget* panMain_ = nullptr;
    QCheckBox* chkMusic_ = nullptr;
    QCheckBox* chkSoundEffects_ = nullptr;
    QCheckBox* chkMilitary_ = nullptr;
    QFrame* sepMain1_ = nullptr;
    QHash<int, QLabel*> lblInfo_;
    QSlider* sldGoal_ = nullptr;
    QLabel* lblPercent_ = nullptr;
    ccSoftwareUpdate* ccSoftwareUpdate1_ = nullptr;
    ccDebugSettings* ccDebugSettings1_ = nullptr;
    TimerChangePaneCheck* tmrChangePaneCheck_ = nullptr;
    toolPreferences* xToolbar_ = nullptr;
};
