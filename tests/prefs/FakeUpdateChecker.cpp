#include "FakeUpdateChecker.h"

#include "common/CorePreferences.h"
#include "dialogs/UpdateCheckStarter.h"
#include "dialogs/WindowServices.h"
#include "files/XMLExtension.h"
#include "platform/DateSeconds.h"
#include "platform/WindowList.h"
#include "support/ChangeServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <cmath>

FakeUpdateChecker::FakeUpdateChecker()
{
    ChangeServices<WindowServices>([&](auto& services) {
        services.StartUpdateCheck = [this](bool interactive) { Start(interactive); };
    });
}

FakeUpdateChecker::~FakeUpdateChecker()
{
    ChangeServices<WindowServices>([&](auto& services) { services.StartUpdateCheck = {}; });
}

template <typename Step>
void FakeUpdateChecker::InEveryPane(Step step)
{
    for (PreferencesWindow* prefs : WindowList::OpenWindowsOf<PreferencesWindow>()) {
        step(prefs->ccSoftwareUpdate1());
        QTest::qWait(1);
    }
}

void FakeUpdateChecker::Start(bool interactive)
{
    requests.append(interactive);
    if (connected)
        return;
    connected = true;
    InEveryPane([](SoftwareUpdatePane& pane) {
        pane.lblLastChecked()->hide();
        pane.progUpdates()->setValue(0);
        pane.progUpdates()->setMaximum(100);
        pane.progUpdates()->show();
        pane.btnUpdateCheck()->setEnabled(false);
        pane.lblLastThisCheck()->setText(QStringLiteral("Checking..."));
    });
}

void FakeUpdateChecker::Progress(std::int64_t received, std::int64_t total)
{
    InEveryPane([&](SoftwareUpdatePane& pane) {
        if (total != 0) {
            pane.progUpdates()->setValue(static_cast<int>(std::lround(100.0 * received / total)));
        } else {
            pane.progUpdates()->setValue(0);
            pane.progUpdates()->setMaximum(0);
        }
    });
}

void FakeUpdateChecker::Fail(int code, const QString& text)
{
    if (code == 102)
        return;
    connected = false;
    const QString message = QStringLiteral("Error: ") + text.section(QLatin1Char('\n'), 0, 0);
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastMsg"), message);
    InEveryPane([&](SoftwareUpdatePane& pane) {
        pane.progUpdates()->hide();
        pane.btnUpdateCheck()->setEnabled(true);
        pane.lblLastThisCheck()->setText(message);
        pane.lblLastChecked()->show();
    });
}

void FakeUpdateChecker::Complete(const QString& status, const QDateTime& moment)
{
    connected = false;
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastMsg"), status);
    CorePreferences::SetPrefsValue(QStringLiteral("SoftwareUpdateLastCheck"),
                                   static_cast<double>(DateSeconds::TotalSeconds(moment)), false);
    InEveryPane([&](SoftwareUpdatePane& pane) {
        pane.progUpdates()->hide();
        pane.btnUpdateCheck()->setEnabled(true);
        pane.lblLastThisCheck()->setText(status);
        pane.lblLastChecked()->setText(XMLExtension::NiceDateZRQ(moment, true));
        pane.lblLastChecked()->show();
    });
}
