#include "platform/OperatingSystem.h"

#include "platform/PlatformServices.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <sys/utsname.h>

namespace {

// A release file is a few hundred bytes; anything beyond this is not one.
constexpr qint64 kLargestReleaseFile = 64 * 1024;

QString ReadReleaseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(kLargestReleaseFile));
}

QString InstalledReleaseText()
{
    const QString chosen = PlatformServices::Installed().SystemReleaseFile;
    if (!chosen.isEmpty())
        return ReadReleaseFile(chosen);
    // The second place is where a system keeps the file when /etc holds none.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        const QString text = ReadReleaseFile(QString::fromLatin1(path));
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// The value of a KEY=value line: without the quotes that may enclose it, and with a character
// that a backslash escapes inside double quotes taken as it is.
QString Unquoted(QString value)
{
    value = value.trimmed();
    const bool quoted = value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
                        && value.back() == value.front();
    if (!quoted)
        return value;
    const bool escapes = value.front() == QLatin1Char('"');
    value = value.mid(1, value.size() - 2);
    if (!escapes)
        return value.trimmed();
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
            ++i;
        plain += value.at(i);
    }
    return plain.trimmed();
}

QHash<QString, QString> ReleaseValues(const QString& text)
{
    QHash<QString, QString> values;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (trimmed.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        values.insert(trimmed.left(equals), Unquoted(trimmed.mid(equals + 1)));
    }
    return values;
}

}  // namespace

OperatingSystem OperatingSystem::Running()
{
    return FromReleaseText(InstalledReleaseText(), KernelRelease());
}

OperatingSystem OperatingSystem::FromReleaseText(const QString& text, const QString& kernelRelease)
{
    const QHash<QString, QString> values = ReleaseValues(text);
    OperatingSystem system;
    system.Name = values.value(QStringLiteral("NAME"));
    if (system.Name.isEmpty())
        system.Name = QStringLiteral("Linux");
    system.Version = values.value(QStringLiteral("VERSION"));
    if (system.Version.isEmpty())
        system.Version = values.value(QStringLiteral("VERSION_ID"));
    if (system.Version.isEmpty())
        system.Version = kernelRelease;
    return system;
}

QString OperatingSystem::KernelRelease()
{
    struct utsname names {};
    return ::uname(&names) == 0 ? QString::fromLocal8Bit(names.release) : QString();
}
