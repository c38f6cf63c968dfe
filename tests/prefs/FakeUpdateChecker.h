#pragma once
// An update checker as the program's own is to the preferences windows: installed as what
// "Check Now" starts, it reports to the update check's status, step by step as a check's
// answer comes in; the panes follow the status by themselves.

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

class FakeUpdateChecker {
public:
    FakeUpdateChecker();
    ~FakeUpdateChecker();

    // The checks asked for, true for an interactive one.
    QList<bool> requests;
    // Whether a check is under way (a further request then changes nothing).
    bool connected = false;

    // The request goes out: the status turns to checking.
    void Start(bool interactive);
    // Bytes of the answer arrived; a total of 0 means its size is not known.
    void Progress(std::int64_t received, std::int64_t total);
    // The request failed with a socket error.
    void Fail(int code, const QString& text);
    // The whole answer arrived with this status.
    void Complete(const QString& status, const QDateTime& moment);
};
