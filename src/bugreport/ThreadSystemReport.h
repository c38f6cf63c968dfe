#pragma once

#include "common/ThreadZRQ.h"

#include <QString>
#include <atomic>
#include <memory>
#include <optional>

// The bug report form's worker: it first waits until the form has shown its sending page (a
// forced display update), then, when ObtainProfile is set, gathers the detailed system profile
// (ReportServices::MakeProfile) into SystemProfileResult. A failure while gathering does not end the program: the worker ends
// as usual and ProfileFailure says what went wrong.
class ThreadSystemReport : public ThreadZRQ {
public:
    ThreadSystemReport() = default;
    ~ThreadSystemReport() override;

    // Read by the main thread only once State() is NotRunning.
    QString SystemProfileResult;
    std::atomic<bool> ObtainProfile{false};
    std::optional<QString> ProfileFailure() const;

    // Asks a worker the form no longer needs to end, and deletes it once it has ended, without
    // making the caller wait.
    static void Abandon(std::unique_ptr<ThreadSystemReport> worker);

protected:
    void Event_Run() override;

private:
    std::optional<QString> failure_;
};
