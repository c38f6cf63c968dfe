/*
 * Keeps the update check's state in one shared object and announces changes by signal. BeginCheck
 * lays a running text over the stored message; StoreMessage drops that text whenever an outcome is
 * written, so Message falls back to the preferences. The EndCheck forms and Record store first and
 * signal afterwards, so a slot that reads the status back gets the new values.
 */
#include "common/UpdateCheckStatus.h"

#include "common/Prefs.h"
#include "platform/DateSeconds.h"

UpdateCheckStatus& UpdateCheckStatus::Shared()
{
    static UpdateCheckStatus status;
    return status;
}

QString UpdateCheckStatus::Message() const
{
    return runningMessage_ ? *runningMessage_ : Prefs::SoftwareUpdateLastMsg.Read();
}

QDateTime UpdateCheckStatus::LastCheck() const
{
    // A stored 0 stands for no check yet and gives an invalid moment; the cast drops any fraction
    // of a second.
    const double seconds = Prefs::SoftwareUpdateLastCheck.Read();
    return seconds == 0 ? QDateTime() : DateSeconds::FromTotalSeconds(static_cast<std::int64_t>(seconds));
}

bool UpdateCheckStatus::CheckAtLaunch() const
{
    return Prefs::CheckUpdatesAtStartup.Read();
}

void UpdateCheckStatus::BeginCheck()
{
    // Slots of this signal still read the stored message; the running text is set below and
    // announced by MessageChanged.
    SetChecking(true);
    ShowProgress(0, 100);
    runningMessage_ = QStringLiteral("Checking...");
    Q_EMIT MessageChanged(*runningMessage_);
}

void UpdateCheckStatus::ShowProgress(int value, int maximum)
{
    progress_ = value;
    progressMaximum_ = maximum;
    Q_EMIT ProgressChanged(value, maximum);
}

void UpdateCheckStatus::EndCheck(const QString& message)
{
    StoreMessage(message);
    SetChecking(false);
    // The message is read back rather than passed on, because an empty one makes the default text
    // show.
    Q_EMIT MessageChanged(Message());
}

void UpdateCheckStatus::EndCheck(const QString& message, const QDateTime& moment)
{
    StoreMessage(message);
    StoreMoment(moment);
    SetChecking(false);
    Q_EMIT MessageChanged(Message());
    Q_EMIT LastCheckChanged(moment);
}

void UpdateCheckStatus::Record(const QString& message, const QDateTime& moment)
{
    // During an own check this also ends the "Checking..." text, while Checking stays true.
    StoreMessage(message);
    StoreMoment(moment);
    Q_EMIT MessageChanged(Message());
    Q_EMIT LastCheckChanged(moment);
}

void UpdateCheckStatus::SetCheckAtLaunch(bool on)
{
    Prefs::CheckUpdatesAtStartup.Write(on);
    Q_EMIT CheckAtLaunchChanged(on);
}

void UpdateCheckStatus::Reset()
{
    // The bar is back as a check starts it, whatever the last check left.
    if (progress_ != 0 || progressMaximum_ != 100)
        ShowProgress(0, 100);
    // After a check that ended normally there is nothing left to clear, so no further signals are
    // sent.
    if (!checking_ && !runningMessage_)
        return;
    runningMessage_.reset();
    SetChecking(false);
    Q_EMIT MessageChanged(Message());
}

void UpdateCheckStatus::StoreMessage(const QString& message)
{
    // What the store holds from now on is what every window shows, not the running text.
    runningMessage_.reset();
    Prefs::SoftwareUpdateLastMsg.Write(message);
}

void UpdateCheckStatus::StoreMoment(const QDateTime& moment)
{
    Prefs::SoftwareUpdateLastCheck.Write(static_cast<double>(DateSeconds::TotalSeconds(moment)));
}

void UpdateCheckStatus::SetChecking(bool checking)
{
    checking_ = checking;
    Q_EMIT CheckingChanged(checking);
}
