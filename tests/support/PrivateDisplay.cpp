/*
 * Runs an Xvfb server with openbox on it and drives it through child processes: xdotool for input
 * and window queries, import for pictures. The server must come first, because its display number
 * becomes name_, which each later child gets as DISPLAY; the test process's own DISPLAY stays
 * unchanged. Since X clients react in their own time, several methods poll with WaitUntil before
 * they act or answer.
 */
#include "support/PrivateDisplay.h"

#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

// The condition is tested before the clock, so it runs at least once even with a limit of 0. A
// slow condition can overrun the limit, which is looked at only between tests. No event loop runs
// here, so windows of the calling thread do not repaint meanwhile.
bool WaitUntil(const std::function<bool()>& test, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!test()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// --- the display ----------------------------------------------------------------------------

PrivateDisplay::PrivateDisplay(QSize screen)
{
    // The && keeps openbox from starting without a server and leaves the server's own message in
    // problem_.
    up_ = StartServer(screen) && StartManager();
}

bool PrivateDisplay::StartServer(QSize screen)
{
    // The server picks a free display number itself and tells it: tests that run at the same
    // time never share one.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"),
                                            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(5000)) {
        problem_ = QStringLiteral("Xvfb did not start: ") + server_.errorString();
        return false;
    }
    QByteArray told;
    // The number may come in pieces, so output is collected until the line ends. Without an event
    // loop, QProcess takes in output during its waitFor calls, hence waitForReadyRead in each
    // round.
    const bool numbered = WaitUntil([&] {
        server_.waitForReadyRead(100);
        told += server_.readAllStandardOutput();
        return told.contains('\n') || server_.state() != QProcess::Running;
    }, 15000);
    bool isNumber = false;
    const int number = told.trimmed().toInt(&isNumber);
    // If the server writes "7\n", the number is 7 and the name ":7". A server that ended early
    // also makes numbered true, but its empty output fails the conversion.
    if (!numbered || !isNumber) {
        problem_ = QStringLiteral("Xvfb did not tell its display number: ") +
                   QString::fromLocal8Bit(told + server_.readAllStandardError()).trimmed();
        return false;
    }
    name_ = QStringLiteral(":%1").arg(number);
    return true;
}

bool PrivateDisplay::StartManager()
{
    // openbox runs its start-up command once it manages the screen.
    TempDir dir;
    const QString ready = QString::fromStdString((dir.Path() / "ready").string());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    manager_.setProcessEnvironment(env);
    manager_.start(QStringLiteral("openbox"), {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    if (!manager_.waitForStarted(5000)) {
        problem_ = QStringLiteral("openbox did not start: ") + manager_.errorString();
        return false;
    }
    // The wait can also end because openbox is no longer running, so the file is checked once
    // more: only its existence counts as success.
    if (!WaitUntil([&] { return QFile::exists(ready) || manager_.state() != QProcess::Running; }, 15000) ||
        !QFile::exists(ready)) {
        problem_ = QStringLiteral("openbox did not take the display ") + name_ + QStringLiteral(": ") +
                   QString::fromLocal8Bit(manager_.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

PrivateDisplay::~PrivateDisplay()
{
    // The manager is a client of the server and so is ended first. Each process gets three seconds
    // to end by itself before it is killed.
    for (QProcess* process : {&manager_, &server_}) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

// Waits up to 15 seconds and returns the trimmed standard output. The exit code and error output
// are not passed on, so a tool that could not start looks like one that printed nothing.
QString PrivateDisplay::Run(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    tool.setProcessEnvironment(env);
    tool.start(program, arguments);
    tool.waitForFinished(15000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

void PrivateDisplay::Key(const QString& keys) const
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), keys});
}

void PrivateDisplay::Hold(const QString& key, int milliseconds) const
{
    // The key stays down between the two xdotool runs, so the real hold is longer than asked by
    // the time the tool takes to start.
    Run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), key});
    QThread::msleep(milliseconds);
    Run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), key});
}

void PrivateDisplay::Type(const QString& text) const
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

void PrivateDisplay::Click(QPoint at) const
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    // The pointer is there before the button goes down. (xdotool's own --sync waits for a move
    // and so hangs when the pointer is there already.)
    const QString there = QStringLiteral("x:%1 y:%2 ").arg(at.x()).arg(at.y());
    // The space at the end of the expected text closes the y value: without it, y:20 would also
    // match y:200.
    WaitUntil([&] { return Run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")}).startsWith(there); }, 3000);
    Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}

QStringList PrivateDisplay::WindowsNamed(const QString& title) const
{
    // The anchors demand the whole title, so "Open" does not find "Open file". The title is part
    // of a regular expression, so special characters in it act as such.
    const QString ids = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--name"), QStringLiteral("^%1$").arg(title)});
    // Splitting an empty answer would otherwise give one empty id instead of an empty list.
    return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QSize PrivateDisplay::WindowSize(const QString& window) const
{
    static const QRegularExpression size(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
    const QRegularExpressionMatch m = size.match(Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window}));
    // "Geometry: 640x480" gives QSize(640, 480); without a match the result is an invalid size.
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

QString PrivateDisplay::ActiveWindowName() const
{
    // xdotool runs both commands in one chain: the second names the window the first found.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
}

void PrivateDisplay::KeyInWindow(const QString& window, const QString& keys) const
{
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    // The window manager has made it the active window; the keys go to its focus once X agrees.
    WaitUntil([&] { return Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) == window; }, 3000);
    Key(keys);
}

QImage PrivateDisplay::Grab() const
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("import"), {QStringLiteral("-display"), name_, QStringLiteral("-window"), QStringLiteral("root"),
                                          QStringLiteral("png:-")});
    tool.waitForFinished(15000);
    QImage screen;
    screen.loadFromData(tool.readAllStandardOutput(), "PNG");
    // One fixed format makes grabs comparable with ==. If import gave no picture, the image is
    // null and stays null here.
    return screen.convertToFormat(QImage::Format_RGB32);
}

QImage PrivateDisplay::SettledGrab(int milliseconds) const
{
    QImage last = Grab();
    QImage now;
    // Settled means that two grabs in a row are equal. Each grab is compared with the one just
    // before it, not with the first, so a long animation is waited out. When the time runs out,
    // the newest grab is returned although the screen still changes.
    WaitUntil([&] {
        now = Grab();
        const bool still = now == last;
        last = now;
        return still;
    }, milliseconds);
    return now;
}

QImage PrivateDisplay::ChangedFrom(const QImage& before, int milliseconds) const
{
    // A null image tells the caller that nothing changed in time. The first difference may be a
    // half-painted window, so the picture returned is taken after the screen has settled.
    if (!WaitUntil([&] { return Grab() != before; }, milliseconds))
        return QImage();
    return SettledGrab();
}

namespace {

// Returns the picture it was given, so a test can check the same image that is saved in the build
// folder. A later picture of the same name replaces the file.
QImage Keep(const QImage& screen, const QString& name)
{
    const QString folder = QStringLiteral(TOLVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    screen.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    return screen;
}

}  // namespace

QImage PrivateDisplay::Screenshot(const QString& name) const
{
    return Keep(Grab(), name);
}

QImage PrivateDisplay::SettledScreenshot(const QString& name) const
{
    return Keep(SettledGrab(), name);
}
