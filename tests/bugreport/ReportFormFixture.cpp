/*
 * Plays the submission steps for the tests of the report form and gives them their waiting and
 * pixel helpers. SubmitReport starts a worker and the poll timer; PollWorker serves the worker
 * until it has ended, then posts the profile; PageReceived and SocketError turn the form to its
 * last page or back to its entries. The worker, the timer and the socket are reached through the
 * form, so the steps keep no state of their own beyond the counters and settings.
 */
#include "ReportFormFixture.h"

#include "bugreport/ThreadSystemReport.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/ccBugReporterSocket.h"
#include "bugreport/ccBugReporterTimer.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>

void SendingActions::SubmitReport(ccBugReporter& form)
{
    ++submits;
    form.panMain()->setCurrentIndex(ccBugReporter::SendingPage);
    form.xSystemProfilerThread() = std::make_unique<ThreadSystemReport>();
    form.xSystemProfilerThread()->ObtainProfile = true;
    form.xSystemProfilerThread()->Run();
    form.tmrThreadCheckFinished()->SetMode(Timer::ModeMultiple);
}

void SendingActions::PollWorker(ccBugReporter& form)
{
    ++polls;
    ThreadSystemReport* worker = form.xSystemProfilerThread().get();
    if (!worker)
        return;
    if (worker->WaitsForGUIUpdate()) {
        // With answerDisplayRequests off the request stays open, and polls keep ending here for as
        // long as the worker waits.
        if (answerDisplayRequests) {
            form.repaint();
            worker->GUIUpdateDone();
        }
        return;
    }
    if (worker->State() != ThreadZRQ::NotRunning)
        return;
    // The timer is stopped before the post, so that no later poll finds the ended worker and posts
    // the same report again.
    form.tmrThreadCheckFinished()->SetMode(Timer::ModeOff);
    form.sktReport()->Post(url, "systemprofile=" + worker->SystemProfileResult.toUtf8(),
                           QStringLiteral("application/x-www-form-urlencoded"));
}

void SendingActions::PageReceived(ccBugReporter& form, const QByteArray&)
{
    ++pages;
    form.panMain()->setCurrentIndex(ccBugReporter::ThankYouPage);
}

void SendingActions::SocketError(ccBugReporter& form, int)
{
    ++errors;
    form.panMain()->setCurrentIndex(ccBugReporter::FormPage);
}

bool EventsUntil(const std::function<bool()>& test, int milliseconds)
{
    return QTest::qWaitFor(test, milliseconds);
}

QImage ScreenPixels(const QWidget& widget)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    // Window 0 stands for the whole screen, which is why the widget's corner was turned into
    // global coordinates first.
    return screen->grabWindow(0, at.x(), at.y(), widget.width(), widget.height()).toImage();
}

void KeepScreenshot(const QWidget& window, const char* name)
{
    const QString folder = QStringLiteral(TOLVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    ScreenPixels(window).save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

int DarkPixels(const QImage& image)
{
    // Dark means the lower half of the grey range: 127 counts, 128 does not.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}
