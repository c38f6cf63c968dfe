#include "common/GlobalMethods.h"

#include "common/CommonServices.h"
#include "common/CoreFoundationExtension.h"
#include "common/CorePreferences.h"
#include "common/Prefs.h"
#include "platform/VariantConversion.h"

#include "common/ThreadZRQ.h"
#include "platform/FolderItemExtension.h"
#include "platform/FolderItem.h"
#include "platform/MessagePresenter.h"
#include "platform/Random.h"
#include "platform/RuntimeException.h"
#include "platform/SystemLog.h"

#include <QApplication>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <pwd.h>
#include <unistd.h>

namespace GlobalMethods {
namespace {

// Module state: lives for the whole run.
std::unique_ptr<Random> gMasterRandom;
QColor gDarkHighlightColor(0, 0, 0);
QColor gInactiveHighlightColor(0, 0, 0);

const QString kLineEnd = QStringLiteral("\n");
const QString kToolNotFound = QStringLiteral("Failed to execute the command was the tool was not found: ");

// Linux has no Mac OS X version. Every facility the program asks a version for exists here,
// so the system answers as the newest version the digit form can hold.
constexpr std::int32_t kEquivalentSystemVersion = 0x1099;

// The theme brushes the program asks for, and where the platform keeps their colours.
struct ThemeBrush {
    std::int32_t Brush;
    QPalette::ColorRole Role;
};
constexpr ThemeBrush kThemeBrushes[] = {
    {56, QPalette::Base},           // list view, odd rows
    {57, QPalette::AlternateBase},  // list view, even rows
};

QString NormaliseLineEnds(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), kLineEnd);
    out.replace(QLatin1Char('\r'), kLineEnd);
    return out;
}

QString ProcessErrorName(QProcess::ProcessError error)
{
    switch (error) {
    case QProcess::FailedToStart: return QStringLiteral("FailedToStart");
    case QProcess::Crashed: return QStringLiteral("Crashed");
    case QProcess::Timedout: return QStringLiteral("Timedout");
    case QProcess::ReadError: return QStringLiteral("ReadError");
    case QProcess::WriteError: return QStringLiteral("WriteError");
    default: return QStringLiteral("UnknownError");
    }
}

// Ends a tool whose worker was cancelled, with everything it started: it runs in a process
// group of its own.
void KillTool(QProcess& process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    process.waitForFinished(-1);
}

}  // namespace

// --- program-wide state -------------------------------------------------------------------

Random* MasterRandom()
{
    return gMasterRandom.get();
}

void SetMasterRandom(std::unique_ptr<Random> generator)
{
    gMasterRandom = std::move(generator);
}

QColor DarkHighlightColor() { return gDarkHighlightColor; }
void SetDarkHighlightColor(const QColor& color) { gDarkHighlightColor = color; }
QColor InactiveHighlightColor() { return gInactiveHighlightColor; }
void SetInactiveHighlightColor(const QColor& color) { gInactiveHighlightColor = color; }

std::int32_t ToInt32(double value)
{
    return VariantConversion::DoubleToInt32(value);
}

QFont SystemFont()
{
    return QApplication::font();
}

QFont SmallSystemFont()
{
    QFont font = QApplication::font();
    // The small system font stands to the system font as 11 points to 13.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    return font;
}

// --- operating system ---------------------------------------------------------------------

std::optional<std::int32_t> SystemVersion()
{
    if (const SystemVersionSource source = CommonServices::Installed().SystemVersion)
        return source();
    return kEquivalentSystemVersion;
}

bool IsSupportedOnOS()
{
    return IsAtLeastOS(0x1060);
}

bool IsAtLeastOS(std::int32_t version)
{
    const std::optional<std::int32_t> running = SystemVersion();
    return running && *running >= version;
}

void ForceQuit()
{
    // Only start-up failures end the program this way, so the exit status says it failed. What
    // was set before is on the disk, as after every other end.
    CorePreferences::FinishWritesBeforeExit();
    std::fflush(nullptr);
    std::_Exit(1);
}

QString GetBundleName()
{
    const std::optional<Bundle> bundle = FolderItemExtension::BundleZRQ(FolderItemExtension::BundleFolder());
    if (!bundle)
        return QStringLiteral("Tolvane");
    const QString name = bundle->InfoValue(QStringLiteral("CFBundleName"));
    return name.isEmpty() ? QStringLiteral("Tolvane") : name;
}

bool CBool(const QVariant& value)
{
    QString text;
    if (value.isValid() && !value.isNull())
        text = value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                 : value.toString();
    return CoreFoundationExtension::TextReadsTrue(text);
}

int Win32FixFontSize(const QString& fontName, int size)
{
    Q_UNUSED(fontName);
    return size;
}

std::int32_t TaskExecZRQ(const QString& toolPath, const QStringList& arguments, QString& output, bool normalise)
{
    output.clear();
    const FolderItem tool = FolderItem::FromQString(toolPath);
    if (toolPath.isEmpty() || !tool.Exists()) {
        output = kToolNotFound + toolPath;
        if (DebuggingEnabledZRQ())
            SystemLog::Write(output);
        return -1;
    }

    QProcess process;
    process.setProgram(toolPath);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1)) {
        output = process.errorString() + kLineEnd + kLineEnd + ProcessErrorName(process.error());
        return -1;
    }

    // QProcess reads both pipes while it waits, so a tool that fills one of them cannot stall.
    // The wait goes in short steps so that a cancelled worker ends the tool at once.
    while (!process.waitForFinished(50)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (ThreadZRQ::CurrentThreadCancelRequested()) {
            KillTool(process);
            throw ThreadEndException(QStringLiteral("The thread was asked to end while a tool ran."));
        }
    }

    const QByteArray standardOutput = process.readAllStandardOutput();
    const QByteArray standardError = process.readAllStandardError();
    if (!standardOutput.isEmpty())
        output = QString::fromUtf8(standardOutput);
    QString errorText = QString::fromUtf8(standardError);
    if (normalise) {
        output = NormaliseLineEnds(output);
        errorText = NormaliseLineEnds(errorText);
    }
    // A tool ended by a signal reports the signal's number, as a terminated task does.
    const std::int32_t status = process.exitCode();
    if (status != 0 && output.isEmpty())
        output = errorText;
    return status;
}

std::optional<OwnerCard> ReadOwnerCard()
{
    const struct passwd* account = ::getpwuid(::getuid());
    if (!account)
        return std::nullopt;
    OwnerCard card;
    // The full name is the first comma-separated field of the account's comment.
    const QString comment = QString::fromLocal8Bit(account->pw_gecos ? account->pw_gecos : "");
    card.DisplayName = comment.section(QLatin1Char(','), 0, 0).trimmed();
    const QString email = qEnvironmentVariable("EMAIL").trimmed();
    if (!email.isEmpty())
        card.Emails = QList<LabelledAddress>{{QStringLiteral("other"), email}};
    return card;
}

QStringList GetUserInfoFrom(const std::optional<OwnerCard>& card)
{
    QStringList info{QString(), QString()};
    if (!card)
        return info;
    info[0] = card->DisplayName;
    if (!card->Emails)
        return info;
    QString home, work, other;
    for (const LabelledAddress& entry : *card->Emails) {
        if (entry.Address.isEmpty())
            continue;
        if (entry.Label.compare(kHomeLabel, Qt::CaseInsensitive) == 0)
            home = entry.Address;
        else if (entry.Label.compare(kWorkLabel, Qt::CaseInsensitive) == 0)
            work = entry.Address;
        else
            other = entry.Address;
    }
    info[1] = !home.isEmpty() ? home : !work.isEmpty() ? work : other;
    return info;
}

QStringList GetUserInfo()
{
    return GetUserInfoFrom(ReadOwnerCard());
}

QColor ThemeColorFromComponents(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    return QColor(ToInt32(red / 256.0), ToInt32(green / 256.0), ToInt32(blue / 256.0));
}

QColor GetThemeBrushColor(std::int32_t brush, const QColor& defaultColor)
{
    for (const ThemeBrush& known : kThemeBrushes) {
        if (known.Brush != brush)
            continue;
        const QRgba64 colour = QApplication::palette().color(QPalette::Active, known.Role).rgba64();
        return ThemeColorFromComponents(colour.red(), colour.green(), colour.blue());
    }
    return defaultColor;
}

// Reads the preference Prefs::ShowDebugMenu once the preference store is part of the program;
// until then debugging counts as off.
bool DebuggingEnabledZRQ()
{
    // May run before the store has loaded: the defaults dictionary must exist for the read.
    CorePreferences::EnsureDefaultsDictionary();
    return Prefs::ShowDebugMenu.Read();
}

// --- the message box ----------------------------------------------------------------------

MessageParts SplitMessage(const QString& text, bool swapQuotes)
{
    QString body = text;
    if (swapQuotes)
        body.replace(QLatin1Char('\''), QLatin1Char('"'));
    body = NormaliseLineEnds(body);
    const QString separator = kLineEnd + kLineEnd;
    const qsizetype at = body.indexOf(separator);
    if (at < 0)
        return {body, QString()};
    return {body.left(at), body.mid(at + separator.size())};
}

void MsgBoxZRQ(const QString& text, bool swapQuotes, bool modal, MessageInput input)
{
    const MessageParts parts = SplitMessage(text, swapQuotes);
    if (MessagePresenter* presenter = MessagePresenter::Installed()) {
        presenter->Present(parts.Header, parts.Description, modal);
        return;
    }
    if (const MessageWindowShower show = CommonServices::Installed().ShowMessage) {
        show(parts.Header, parts.Description, modal, input);
        return;
    }
    SystemLog::Write(parts.Header + kLineEnd + parts.Description);
}

}  // namespace GlobalMethods
