#pragma once

#include "dialogs/PreferencesWindow.h"
#include "dialogs/SoftwareUpdatePane.h"
#include "platform/WindowList.h"
#include "windowing/WindowZRQ.h"

#include "net/NetTestSupport.h"

#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// A preferences window as the update checker sees it: a window with the software-update pane's
// controls and nothing else of the real window.
class FakePreferencesWindow : public WindowZRQ, public PreferencesWindow, public SoftwareUpdatePane {
public:
    FakePreferencesWindow();

    WindowZRQ& Window() override { return *this; }
    void ToolbarInitialize() override {}
    void LoadSoftwareUpdateSettings() override {}
    void LoadDebugSettings() override {}
    void ConfigureControls() override {}
    QStackedWidget* panMain() override { return nullptr; }
    void ChangeTitle(int, bool, bool) override {}
    SoftwareUpdatePane& ccSoftwareUpdate1() override { return *this; }

    QLabel* lblLastThisCheck() override { return lastMessage_; }
    QLabel* lblLastChecked() override { return lastChecked_; }
    QProgressBar* progUpdates() override { return progress_; }
    QPushButton* btnUpdateCheck() override { return checkNow_; }
    QCheckBox* chkSUCheckAtStartup() override { return checkAtStartup_; }

    // Notes the progress bar's value and maximum when they changed.
    void SampleProgress();
    QList<QPair<int, int>> ProgressStates;

private:
    QLabel* lastMessage_;
    QLabel* lastChecked_;
    QProgressBar* progress_;
    QPushButton* checkNow_;
    QCheckBox* checkAtStartup_;
};

using WindowList::OpenWindowsOf;
