#pragma once

#include "bugreport/ccBugReporterActions.h"
#include "common/FormPostSocket.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// A socket the test answers by hand: it records each post and sends a page or an error when
// told to.
class HandAnsweredSocket final : public FormPostSocket {
public:
    struct Post {
        QString Url;
        QByteArray Body;
        QString ContentType;
    };
    static QList<QPointer<HandAnsweredSocket>>& Made();
    static void Install();  // makes every new form's socket one of these
    static void Uninstall();

    void Post(const QString& url, const QByteArray& body, const QString& contentType) override;
    void CloseZRQ() override { closed = true; }
    void Answer(const QByteArray& page) { Q_EMIT PageReceived(QStringLiteral("http://127.0.0.1/"), 200, page); }
    void Fail(int code) { Q_EMIT Error(code); }

    QList<struct Post> posts;
    bool closed = false;
};

// The submission steps as the report form expects them of its installed actions: the sending
// page, a new worker, the poll timer on; each poll answers the worker's display request and,
// once it has ended, posts what it gathered. Every call is counted.
class SendingActions final : public ccBugReporterActions {
public:
    SendingActions() { Install(this); }
    ~SendingActions() override { Install(nullptr); }

    void SubmitReport(ccBugReporter& form) override;
    void PollWorker(ccBugReporter& form) override;
    void PageReceived(ccBugReporter& form, const QByteArray& content) override;
    void SocketError(ccBugReporter& form, int code) override;
    void SaveReport(ccBugReporter&) override { ++saves; }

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
