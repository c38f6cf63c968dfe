#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

// The state of the update check that several windows show: whether the program's own check
// runs and how far its answer has come, the last check's message and moment, and whether a
// check runs at launch. The checkers change it; the software-update pane of every preferences
// window and the update-available window read it when they are built and follow its signals.
// The message, the moment and the launch switch live in the preferences, so they last across
// launches; a running check and its progress live here only.
class UpdateCheckStatus : public QObject {
    Q_OBJECT
public:
    // The one status the whole program shares.
    static UpdateCheckStatus& Shared();

    // True while the program's own check waits for its answer.
    bool Checking() const { return checking_; }
    // The answer's share so far: a value up to a maximum of 100, or a maximum of 0 for an
    // answer of unknown length.
    int Progress() const { return progress_; }
    int ProgressMaximum() const { return progressMaximum_; }
    // "Checking..." from the start of an own check until an outcome is stored; otherwise the
    // stored message ("SoftwareUpdateLastMsg", "Not checked." while none is).
    QString Message() const;
    // The last check that got an answer ("SoftwareUpdateLastCheck"); invalid when none has.
    QDateTime LastCheck() const;
    // "CheckUpdatesAtStartup".
    bool CheckAtLaunch() const;

    // The program's own check sends its request: no progress yet.
    void BeginCheck();
    // Part of the answer arrived.
    void ShowProgress(int value, int maximum);
    // The own check ended without an answer: stores its message (the empty text removes it,
    // so that the default shows) and keeps the moment of the last answer.
    void EndCheck(const QString& message);
    // The own check got its answer: stores its message and the moment.
    void EndCheck(const QString& message, const QDateTime& moment);
    // An outcome reported from outside the own check (the updater framework): stores the
    // message and the moment and leaves whether a check runs as it is.
    void Record(const QString& message, const QDateTime& moment);
    // Stores the launch switch; read at the next launch.
    void SetCheckAtLaunch(bool on);
    // No check runs any more (the checkers are gone): the idle status, the stored message.
    void Reset();

Q_SIGNALS:
    void CheckingChanged(bool checking);
    void ProgressChanged(int value, int maximum);
    void MessageChanged(const QString& message);
    void LastCheckChanged(const QDateTime& moment);
    void CheckAtLaunchChanged(bool on);

private:
    UpdateCheckStatus() = default;

    void StoreMessage(const QString& message);
    void StoreMoment(const QDateTime& moment);
    void SetChecking(bool checking);

    bool checking_ = false;
    int progress_ = 0;
    int progressMaximum_ = 100;
    // The text shown in place of the stored message while a check runs.
    std::optional<QString> runningMessage_;
};
