#pragma once

#include "bugreport/ccBugReporterActions.h"
#include "bugreport/ReportServices.h"
#include "support/ChangeServices.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The submission steps as the report form expects them of its installed actions: the sending
// page, a new worker, the poll timer on; each poll answers the worker's display request and,
// once it has ended, posts what it gathered to url. Every call is counted.
class SendingActions final : public ccBugReporterActions {
public:
    SendingActions()
    {
        ChangeServices<ReportServices>([this](auto& services) { services.FormActions = this; });
    }
    ~SendingActions() override
    {
        ChangeServices<ReportServices>([](auto& services) { services.FormActions = nullptr; });
    }

    void SubmitReport(ccBugReporter& form) override;
    void PollWorker(ccBugReporter& form) override;
    void PageReceived(ccBugReporter& form, const QByteArray& content) override;
    void SocketError(ccBugReporter& form, int code) override;
    void SaveReport(ccBugReporter&) override { ++saves; }

    QString url;
    bool answerDisplayRequests = true;
    int submits = 0;
    int polls = 0;
    int pages = 0;
    int errors = 0;
    int saves = 0;
};

// Runs the event loop until the test holds or the time is up.
bool EventsUntil(const std::function<bool()>& test, int milliseconds);

// The screen's pixels under a widget, as the display shows them.
QImage ScreenPixels(const QWidget& widget);
// Keeps the screen's picture of the window in the build tree's screenshots folder.
void KeepScreenshot(const QWidget& window, const char* name);
// How many pixels of the image are dark (text, lines, pictures on a light background).
int DarkPixels(const QImage& image);
