/*
 * Installs itself in WindowServices for its lifetime and drives the shared UpdateCheckStatus. A
 * test lets the program call Start, then plays the answer by hand with Progress and ends it with
 * Fail or Complete, after which a new check can begin.
 */
#include "FakeUpdateChecker.h"

#include "common/UpdateCheckStatus.h"
#include "dialogs/UpdateCheckStarter.h"
#include "dialogs/WindowServices.h"
#include "support/ChangeServices.h"

#include <cmath>

FakeUpdateChecker::FakeUpdateChecker()
{
    ChangeServices<WindowServices>([&](auto& services) {
        services.StartUpdateCheck = [this](bool interactive) { Start(interactive); };
    });
}

FakeUpdateChecker::~FakeUpdateChecker()
{
    // The installed function holds this object's address, so it must go before the object does.
    ChangeServices<WindowServices>([](auto& services) { services.StartUpdateCheck = {}; });
    UpdateCheckStatus::Shared().Reset();
}

void FakeUpdateChecker::Start(bool interactive)
{
    requests.append(interactive);
    if (connected)
        return;
    connected = true;
    UpdateCheckStatus::Shared().BeginCheck();
}

void FakeUpdateChecker::Progress(std::int64_t received, std::int64_t total)
{
    UpdateCheckStatus& status = UpdateCheckStatus::Shared();
    // 512 of 2048 bytes gives 25; an unknown size must not reach the division.
    if (total != 0)
        status.ShowProgress(static_cast<int>(std::lround(100.0 * received / total)), status.ProgressMaximum());
    else
        status.ShowProgress(0, 0);
}

void FakeUpdateChecker::Fail(int code, const QString& text)
{
    // This code leaves the check under way: connected stays true and the status is untouched.
    if (code == 102)
        return;
    connected = false;
    UpdateCheckStatus::Shared().EndCheck(QStringLiteral("Error: ") + text.section(QLatin1Char('\n'), 0, 0));
}

void FakeUpdateChecker::Complete(const QString& status, const QDateTime& moment)
{
    connected = false;
    UpdateCheckStatus::Shared().EndCheck(status, moment);
}
