/*
 * Chooses the place of the document channel's socket and checks who owns it and who is at the
 * other end. DefaultSocketPath joins PrivateFolder's folder to SocketName's file name; without a
 * folder it gives an empty path, on which DocumentChannel::Listen answers Unavailable. The checks
 * keep no state and ask the system anew at each call.
 */
#include "app/DocumentChannelPlace.h"

#include "platform/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DocumentChannelPlace {
namespace {

// Keeps letters, digits, dots and underscores of a display's name; anything else becomes "-".
QString FileNamePart(QString text)
{
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9._]"));
    return text.replace(other, QStringLiteral("-"));
}

// An X display name without its screen and without the colon of a local display: ":1.0" is
// display "1", "host:1.0" is "host:1".
QString X11DisplayKey(const QString& display)
{
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    // Searching from behind the colon passes over dots in a host name: "a.b:1.0" has its colon at
    // 3 and this dot at 5, which leaves "a.b:1".
    const qsizetype dot = display.indexOf(QLatin1Char('.'), colon + 1);
    const QString withoutScreen = colon >= 0 && dot > colon ? display.left(dot) : display;
    return withoutScreen.startsWith(QLatin1Char(':')) ? withoutScreen.mid(1) : withoutScreen;
}

QString Variable(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

}  // namespace

QString SocketName(const QString& platformName, const QString& x11Display, const QString& waylandDisplay)
{
    QString display;
    if (platformName == QLatin1String("xcb"))
        display = X11DisplayKey(x11Display);
    else if (platformName.startsWith(QLatin1String("wayland")))
        display = waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay;
    // Platform and display are part of the name, so each display gets its own channel: "xcb" with
    // ":1.0" gives "tolvane-documents-xcb-1".
    QString name = QStringLiteral("tolvane-documents-") + FileNamePart(platformName);
    if (!display.isEmpty())
        name += QLatin1Char('-') + FileNamePart(display);
    return name;
}

bool IsPrivateFolder(const QString& path)
{
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test below.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // Any right for group or others refuses the folder: mode 0700 passes, 0750 does not.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString PrivateFolder()
{
    const QString runtime = Variable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        if (IsPrivateFolder(runtime))
            return runtime;
        SystemLog::Write(QStringLiteral("The runtime folder %1 is not private to this user; it is not used for the "
                                        "document channel.").arg(runtime));
    }
    const QString own = QDir::tempPath() + QStringLiteral("/tolvane-") + QString::number(::geteuid());
    // A folder left by an earlier run is no error, but in a shared temporary folder another user
    // may have made it first, so IsPrivateFolder decides below.
    if (::mkdir(QFile::encodeName(own).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        SystemLog::Write(QStringLiteral("The folder %1 for the document channel could not be made.").arg(own));
        return {};
    }
    if (!IsPrivateFolder(own)) {
        SystemLog::Write(QStringLiteral("The folder %1 is not private to this user; the document channel is not "
                                        "opened.").arg(own));
        return {};
    }
    return own;
}

QString DefaultSocketPath()
{
    const QString folder = PrivateFolder();
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') +
           SocketName(QGuiApplication::platformName(), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"));
}

bool IsFreeOrOwnSocket(const QString& path)
{
    struct stat info {};
    // Only a missing file counts as free; after any other failure the owner is unknown, and the
    // answer is false.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

bool PeerIsThisUser(qintptr descriptor)
{
    // The system fills in these credentials, so the other end cannot simply claim a user id.
    struct ucred peer {};
    socklen_t length = sizeof peer;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == ::geteuid();
}

}  // namespace DocumentChannelPlace
