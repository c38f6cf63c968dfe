#include "support/PrivateDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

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

PrivateDisplay::PrivateDisplay(QSize screen)
{
    for (int number = 600 + int(QCoreApplication::applicationPid() % 200); number < 999; ++number)
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            name_ = QStringLiteral(":%1").arg(number);
            break;
        }
    server_.start(QStringLiteral("Xvfb"), {name_, QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + name_.mid(1);
    up_ = server_.waitForStarted(5000) && WaitUntil([&] { return QFile::exists(socket); }, 10000);
    if (!up_)
        return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    manager_.setProcessEnvironment(env);
    manager_.start(QStringLiteral("openbox"), {});
    manager_.waitForStarted(5000);
    QThread::msleep(500);
}

PrivateDisplay::~PrivateDisplay()
{
    for (QProcess* process : {&manager_, &server_}) {
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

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
    QThread::msleep(150);
    Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
}

QStringList PrivateDisplay::WindowsNamed(const QString& title) const
{
    const QString ids = Run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                        QStringLiteral("--name"), QStringLiteral("^%1$").arg(title)});
    return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString PrivateDisplay::ActiveWindowName() const
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")});
}

QImage PrivateDisplay::Screenshot(const QString& name) const
{
    const QString folder = QStringLiteral(TOLVANE_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    QFile::remove(path);
    Run(QStringLiteral("import"), {QStringLiteral("-display"), name_, QStringLiteral("-window"), QStringLiteral("root"), path});
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}
