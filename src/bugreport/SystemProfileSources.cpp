/*
 * Reads the values of the system profile from a Linux machine: Qt, the C library, the files under
 * /proc and /sys, the network module, the system log and a report tool. GatherProfileFacts runs
 * the readers and fills one ProfileFacts; a source that gives nothing leaves its value empty, 0 or
 * -1 and does not stop the rest. Because it may run on a worker, it shows no message and touches
 * no widget. Messages are queued under a mutex for the main thread, and the widget count is stored
 * beforehand by CountLiveObjects.
 */
#include "bugreport/SystemProfileSources.h"

#include "bugreport/ReportServices.h"
#include "common/GlobalMethods.h"
#include "files/EncodedText.h"
#include "files/TextFiles.h"
#include "net/NetworkModule.h"
#include "platform/OperatingSystem.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <fstream>
#include <malloc.h>
#include <mutex>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace BugReporter {
namespace {

// Counted in UTF-16 units, as QString does, not in bytes.
constexpr qsizetype kLogTailCharacters = 10000;
// The journal holds far more than the tail keeps; this many of the program's entries suffice.
constexpr int kJournalEntries = 2000;

// Guards gPendingMessages, which a worker may fill while the main thread empties it.
std::mutex gMutex;
QStringList gPendingMessages;
// Written on the GUI thread and read by whichever thread gathers the profile, hence atomic. It is
// 0 until the first count.
std::atomic<std::int32_t> gLiveObjects{0};

// Reads to the end of the stream without asking for the file's size, since files under /proc
// report a size of 0. A file that cannot be opened gives an empty string, the same as an empty
// file.
QString ReadSmallFile(const char* path)
{
    std::ifstream in(path);
    if (!in)
        return {};
    std::stringstream text;
    text << in.rdbuf();
    return QString::fromUtf8(text.str()).trimmed();
}

// "Key: value kB" lines of /proc/meminfo, in bytes.
QHash<QString, double> ReadMemoryInfo()
{
    QHash<QString, double> values;
    for (const QString& line : ReadSmallFile("/proc/meminfo").split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        // The padding after the colon is reduced first, so "MemTotal:   16384 kB" splits into
        // "16384" and "kB" and is stored as 16777216. A line without a unit keeps its plain
        // number. Asking the list through value() gives an empty string for a missing part where
        // an index would be out of range.
        const QStringList value = line.mid(colon + 1).simplified().split(QLatin1Char(' '));
        double bytes = value.value(0).toDouble();
        if (value.value(1) == QLatin1String("kB"))
            bytes *= 1024;
        values.insert(line.left(colon), bytes);
    }
    return values;
}

// A missing key gives -1, which callers must keep out of sums.
double MemoryValue(const QHash<QString, double>& info, const char* key)
{
    return info.value(QLatin1String(key), -1);
}

void ReadHost(ProfileFacts& f)
{
    f.ComputerName = QSysInfo::machineHostName();
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // The call returns 0 even when the user has no entry, so the pointer has to be checked too.
    // The strings it finds lie in the local buffer and are copied into QStrings before that goes
    // away.
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found) {
        f.ShortUsername = QString::fromLocal8Bit(found->pw_name);
        // This field holds several items separated by commas, the full name first: "Full Name,Room
        // 4" gives "Full Name".
        f.UserName = QString::fromLocal8Bit(found->pw_gecos).section(QLatin1Char(','), 0, 0);
    }
    if (f.UserName.isEmpty())
        f.UserName = f.ShortUsername;
    if (QCoreApplication::instance())
        f.CommandLine = QCoreApplication::arguments().join(QLatin1Char(' '));
    // The same name and version as the update and notice requests and the report carry.
    const OperatingSystem system = OperatingSystem::Running();
    f.OSName = system.Name;
    f.OSVersion = system.Version;
    // Trimming removes the joining blank when the vendor or the product name is missing.
    f.Model = (ReadSmallFile("/sys/class/dmi/id/sys_vendor") + QLatin1Char(' ')
               + ReadSmallFile("/sys/class/dmi/id/product_name"))
                  .trimmed();
    // Linux commonly lets only root read this file, so the value is often empty for an ordinary
    // user.
    f.ModelUUID = ReadSmallFile("/sys/class/dmi/id/product_uuid");
}

// Needs f.Program to be filled in already. A path that no longer exists still gives its name and
// path, with size 0 and no valid modification date; the creation date is also invalid where the
// file system keeps none.
void ReadExecutable(ProfileFacts& f)
{
    if (!f.Program.ExecutableFile)
        return;
    const QFileInfo info(f.Program.ExecutableFile->NativePath());
    f.Executable = ExecutableFacts{info.fileName(), info.absoluteFilePath(), double(info.size()),
                                   info.exists() ? info.lastModified() : QDateTime(), info.birthTime()};
}

QString FirstHardwareAddress(const QList<NetworkInterfaceFacts>& interfaces)
{
    for (const NetworkInterfaceFacts& i : interfaces)
        if (!i.IsLoopBack && !i.HardwareAddress.isEmpty())
            return i.HardwareAddress;
    return {};
}

void ReadHardware(ProfileFacts& f, const QList<NetworkInterfaceFacts>& interfaces)
{
    const QStorageInfo root = QStorageInfo::root();
    f.AvailableDisk = root.isValid() ? double(root.bytesAvailable()) : -1;
    const QString cpu = ReadSmallFile("/proc/cpuinfo");
    // The multiline option lets the anchors match at each line, and the first match is taken, so a
    // machine with many processors reports the first one's name. Without such a line the brand
    // stays empty.
    static const QRegularExpression modelName(QStringLiteral("^model name\\s*:\\s*(.*)$"),
                                              QRegularExpression::MultilineOption);
    f.CPUBrand = modelName.match(cpu).captured(1).trimmed();
    f.MACAddress = FirstHardwareAddress(interfaces);
    f.MachineID = QString::fromLatin1(QSysInfo::machineUniqueId());
    f.ProcessorCount = std::int32_t(::sysconf(_SC_NPROCESSORS_ONLN));
}

void ReadMemory(ProfileFacts& f)
{
    const QHash<QString, double> info = ReadMemoryInfo();
    const double pageSize = double(::sysconf(_SC_PAGESIZE));
    f.AvailableRAM = MemoryValue(info, "MemAvailable");
    f.PhysicalRAM = MemoryValue(info, "MemTotal");
    // What the system can hand out: its memory and its swap space.
    f.LogicalRAM = f.PhysicalRAM < 0 ? -1 : f.PhysicalRAM + std::max(0.0, MemoryValue(info, "SwapTotal"));
    const struct mallinfo2 heap = ::mallinfo2();
    // The allocator counts large blocks that it maps separately in hblkhd and not in uordblks, so
    // both are needed.
    f.MemoryUsed = double(heap.uordblks + heap.hblkhd);
    f.ObjectCount = gLiveObjects.load();
    // The first two numbers of this file are the total and the resident size in pages. With
    // 4096-byte pages, 5000 pages become 20480000 bytes. Both sizes stay unknown unless both
    // numbers are there.
    const QStringList statm = ReadSmallFile("/proc/self/statm").split(QLatin1Char(' '));
    f.VirtualSize = statm.size() > 1 ? statm[0].toDouble() * pageSize : -1;
    f.ResidentSize = statm.size() > 1 ? statm[1].toDouble() * pageSize : -1;
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) == 0) {
        // Linux gives this peak in kilobytes.
        f.IntegralMaxResidentSize = double(usage.ru_maxrss) * 1024;
        f.PageIns = double(usage.ru_majflt);
    }
    f.PageSize = std::int32_t(pageSize);
    // Turns bytes back into whole pages, as the profile multiplies them by the page size again:
    // 8192 bytes are 2 pages of 4096. An unknown value of -1 becomes 0 pages.
    auto pages = [&](double bytes) { return bytes < 0 ? 0 : std::int32_t(bytes / pageSize); };
    f.FreePages = pages(MemoryValue(info, "MemFree"));
    f.InactivePages = pages(MemoryValue(info, "Inactive"));
    f.ActivePages = pages(MemoryValue(info, "Active"));
    // Memory the kernel cannot page out: locked pages and its own tables and stacks.
    f.WiredPages = pages(std::max(0.0, MemoryValue(info, "Unevictable")) + std::max(0.0, MemoryValue(info, "KernelStack"))
                         + std::max(0.0, MemoryValue(info, "PageTables"))
                         + std::max(0.0, MemoryValue(info, "SUnreclaim")));
}

InterfaceFacts InterfaceOf(const NetworkInterfaceFacts& i)
{
    InterfaceFacts facts{QString(), i.HardwareAddress, QString()};
    const QList<NetworkInterfaceFacts::Address>& entries = i.Addresses;
    // The IPv4 address when there is one: the one a user or the maker recognises.
    auto chosen = std::find_if(entries.begin(), entries.end(),
                               [](const NetworkInterfaceFacts::Address& e) { return e.IsIPv4; });
    // Without an IPv4 address the first one of another kind is taken. An interface with no address
    // at all is still listed, with its hardware address and empty texts for the rest.
    if (chosen == entries.end() && !entries.isEmpty())
        chosen = entries.begin();
    if (chosen != entries.end()) {
        facts.IPAddress = chosen->IP;
        facts.SubnetMask = chosen->Netmask;
    }
    return facts;
}

// The machine's interfaces, read by the network module; none without it.
QList<NetworkInterfaceFacts> ReadInterfaces()
{
    NetworkModule* network = NetworkModule::Get();
    return network ? network->Interfaces() : QList<NetworkInterfaceFacts>();
}

// The default path brings its own argument, so arguments installed without a path are not used.
// The exit code is ignored, and whatever the tool printed goes into the profile.
QString RunReportTool()
{
    const ReportServices services = ReportServices::Installed();
    QString path = services.ReportToolPath;
    QStringList arguments = services.ReportToolArguments;
    if (path.isEmpty()) {
        path = SystemReportToolPath();
        arguments = {QStringLiteral("status")};
    }
    QString output;
    GlobalMethods::TaskExecZRQ(path, arguments, output, true);
    return output;
}

void ReadDetails(ProfileFacts& f)
{
    const SystemLogReader reader = ReportServices::Installed().ReadSystemLog;
    const SystemLogReading log = reader ? reader() : ReadProgramLog();
    f.SystemLogText = log.Text;
    if (log.Unreadable) {
        // The message is queued and not shown, because this may run on a worker thread.
        std::lock_guard lock(gMutex);
        gPendingMessages << UnreadableLogMessage();
    }
    f.ReportToolOutput = RunReportTool();
}

QString JournalTool()
{
    for (const char* path : {"/usr/bin/journalctl", "/bin/journalctl"})
        if (QFileInfo::exists(QLatin1String(path)))
            return QLatin1String(path);
    return {};
}

}  // namespace

// The program facts come before ReadExecutable, which takes the path from them. The interfaces are
// read once and used twice, so the computer's hardware address and the interface list describe the
// same moment.
ProfileFacts GatherProfileFacts(bool detailed)
{
    ProfileFacts f;
    f.Now = QDateTime::currentDateTime();
    f.Program = CurrentProgramFacts();
    ReadHost(f);
    ReadExecutable(f);
    const QList<NetworkInterfaceFacts> interfaces = ReadInterfaces();
    ReadHardware(f, interfaces);
    ReadMemory(f);
    for (const NetworkInterfaceFacts& i : interfaces)
        f.Interfaces << InterfaceOf(i);
    if (detailed)
        ReadDetails(f);
    return f;
}

QString LogTail(const QString& text)
{
    if (text.size() <= kLogTailCharacters)
        return text;
    qsizetype start = text.size() - kLogTailCharacters;
    // A character outside the basic plane takes two units, and a cut between them would leave half
    // a character. For a text of 10003 units the tail starts at 3, or at 4 when unit 3 is such a
    // second half.
    if (text.at(start).isLowSurrogate())
        ++start;
    return text.mid(start);
}

// Keeps lines that hold the program's name followed by a process number: "tolvane[412]: started"
// stays, while "tolvane: started" and "mytolvane[412]: started" go.
QString ProgramLogLines(const QString& syslogText)
{
    static const QRegularExpression ours(QStringLiteral("\\btolvane\\[\\d+\\]: "));
    QStringList kept;
    for (const QString& line : syslogText.split(QLatin1Char('\n')))
        if (ours.match(line).hasMatch())
            kept << line;
    return kept.join(QLatin1Char('\n'));
}

SystemLogReading ReadProgramLogFile(const FolderItem& file)
{
    // A file that is not there is no failure and gives an empty reading. One that exists but
    // cannot be read is marked unreadable, which leads to a message for the user.
    if (!file.Exists())
        return {};
    EncodedText text;
    if (!FolderItemExtension::ReadContentsSmartZRQ(file, text, std::nullopt, false, true, true))
        return {QString(), true};
    return {ProgramLogLines(text.ToString()), false};
}

SystemLogReading ReadProgramLog()
{
    // The journal gives the program's own entries of this user only.
    const QString journal = JournalTool();
    if (!journal.isEmpty()) {
        QString output;
        const QStringList arguments{QStringLiteral("--no-pager"), QStringLiteral("--quiet"),
                                    QStringLiteral("--output=short-iso"),
                                    QStringLiteral("--lines=") + QString::number(kJournalEntries),
                                    QStringLiteral("SYSLOG_IDENTIFIER=tolvane"),
                                    QStringLiteral("_UID=") + QString::number(::getuid())};
        // A system without a journal daemon answers with nothing; its syslog file may hold more.
        if (GlobalMethods::TaskExecZRQ(journal, arguments, output, true) == 0) {
            // Lines without the program's mark, such as notices of the tool itself, are dropped,
            // so an answer made up of those alone also leads on to the syslog file.
            const QString lines = ProgramLogLines(output);
            if (!lines.isEmpty())
                return {lines, false};
        }
    }
    return ReadProgramLogFile(FolderItem("/var/log/syslog"));
}

QString SystemReportToolPath()
{
    return QStringLiteral("/usr/bin/hostnamectl");
}

QString UnreadableLogMessage()
{
    return FolderItemExtension::ReadNotFoundMessage();
}

QStringList TakePendingProfileMessages()
{
    std::lock_guard lock(gMutex);
    // Swapping in an empty list under the lock hands each message out once.
    return std::exchange(gPendingMessages, {});
}

// Must run on the GUI thread. The messages are taken out first, so the lock is not held while a
// box is open and a worker can still add new ones.
void ShowPendingProfileMessages()
{
    for (const QString& message : TakePendingProfileMessages())
        GlobalMethods::MsgBoxZRQ(message, false, true);
}

void CountLiveObjects()
{
    // Only a QApplication has widgets; under a plain QCoreApplication the stored count stays as it
    // was.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        gLiveObjects.store(std::int32_t(QApplication::allWidgets().size()));
}

}  // namespace BugReporter
