/*
 * Turns the facts of one moment into the text of the system profile. GetSystemProfile has
 * GatherProfileFacts collect the values, ProfileElements lay them out section by section, and then
 * joins the elements into one string. The build's own facts are kept here behind a mutex, because
 * the program sets them on one thread while a worker may read them on another. Messages that arise
 * while gathering are shown at once on the main thread and left waiting on any other.
 */
#include "bugreport/SystemProfile.h"

#include "bugreport/BugReporter.h"
#include "bugreport/SystemProfileSources.h"
#include "common/UniversalExtension.h"
#include "files/FileMessages.h"
#include "files/XMLExtension.h"
#include "platform/BuildSettings.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>

namespace BugReporter {
namespace {

std::mutex gFactsMutex;
// Empty until SetProgramFacts is called; until then each request works out the defaults anew.
std::optional<ProgramFacts> gProgramFacts;

QString Size(double bytes)
{
    return FolderItemExtension::FormatFileSize(bytes, 0);
}

// Differs from Size only in the second argument to FormatFileSize, and is used for the
// executable's length alone.
QString ByteCount(double bytes)
{
    return FolderItemExtension::FormatFileSize(bytes, 1);
}

// Page counts are added before the product is taken, as whole numbers.
QString PageProduct(std::int32_t pageSize, std::int64_t pages)
{
    // Both factors become doubles before they are multiplied: 4096 bytes times 2000000 pages is
    // 8192000000, which a 32-bit integer cannot hold.
    return Size(double(pageSize) * double(pages));
}

QString Header(const char* name)
{
    return QStringLiteral("==> ") + QLatin1String(name) + QStringLiteral(" <==");
}

void AddVersionSection(QStringList& list, const ProfileFacts& f)
{
    const ProgramFacts& p = f.Program;
    list << Header("Version Information") << QStringLiteral("Current date: ") + DateString(f.Now)
         << QStringLiteral("Version: ") + QStringList{QString::number(p.MajorVersion), QString::number(p.MinorVersion),
                                                      QString::number(p.BugVersion),
                                                      QString::number(p.NonReleaseVersion)}
                                                  .join(QLatin1Char('.'))
         << QStringLiteral("Long Version: ") + p.LongVersion << QStringLiteral("Short Version: ") + p.ShortVersion
         << QStringLiteral("Package Info: ") + p.PackageInfo
         << QStringLiteral("Build Date: ") + XMLExtension::NiceDateZRQ(p.BuildDate, true)
         << QStringLiteral("Retail Build: ") + UniversalExtension::ToEnglishZRQ(p.RetailBuild)
         << QStringLiteral("Cocoa Build: ") + UniversalExtension::ToEnglishZRQ(p.CocoaBuild) << QString();
}

// A fact that could not be read keeps its line with nothing after the label, so the section has
// the same lines on every computer.
void AddHostSection(QStringList& list, const ProfileFacts& f)
{
    list << Header("Host Information") << QStringLiteral("Computer name: ") + f.ComputerName
         << QStringLiteral("Short Username: ") + f.ShortUsername << QStringLiteral("User Name: ") + f.UserName
         << QStringLiteral("Command Line: ") + f.CommandLine << QStringLiteral("OS Name: ") + f.OSName
         << QStringLiteral("OS Version: ") + f.OSVersion << QStringLiteral("Mac Model: ") + f.Model
         << QStringLiteral("Mac UUID: ") + f.ModelUUID << QString();
}

// Without a known executable the heading and the closing blank line remain, so the sections that
// follow keep their place.
void AddExecutableSection(QStringList& list, const ProfileFacts& f)
{
    list << Header("Executable Information");
    if (const std::optional<ExecutableFacts>& e = f.Executable) {
        list << QStringLiteral("Executable Name: ") + e->Name << QStringLiteral("Executable Path: ") + e->AbsolutePath
             << QStringLiteral("Executable Size: ") + ByteCount(e->Length)
             << QStringLiteral("Executable Modification Date: ") + DateString(e->ModificationDate)
             << QStringLiteral("Executable Creation Date: ") + DateString(e->CreationDate);
    }
    list << QString();
}

void AddHardwareSection(QStringList& list, const ProfileFacts& f)
{
    list << Header("Hardware Information") << QStringLiteral("Available HDD: ") + Size(f.AvailableDisk)
         << QStringLiteral("CPU Brand: ") + f.CPUBrand << QStringLiteral("MAC Address: ") + f.MACAddress
         << QStringLiteral("Machine ID: ") + f.MachineID
         << QStringLiteral("Processor Count: ") + QString::number(f.ProcessorCount) << QString();
}

// Page-ins are a double, and 15 significant digits keep the count whole: 1234567 would read
// 1.23457e+06 at the default precision. For the two totals one page count is widened to 64 bits
// before the addition, as two counts of 1500000000 already exceed the 32-bit range.
void AddMemorySection(QStringList& list, const ProfileFacts& f)
{
    list << Header("Memory Information") << QStringLiteral("Available RAM: ") + Size(f.AvailableRAM)
         << QStringLiteral("Physical RAM: ") + Size(f.PhysicalRAM)
         << QStringLiteral("Logical RAM: ") + Size(f.LogicalRAM)
         << QStringLiteral("Runtime.MemoryUsed: ") + Size(f.MemoryUsed)
         << QStringLiteral("Runtime.ObjectCount: ") + QString::number(f.ObjectCount)
         << QStringLiteral("Application Resident Size: ") + Size(f.ResidentSize)
         << QStringLiteral("Application Virtual Size: ") + Size(f.VirtualSize)
         << QStringLiteral("Application Integral Max Resident Size: ") + Size(f.IntegralMaxResidentSize)
         << QStringLiteral("Application Page Ins: ") + QString::number(f.PageIns, 'g', 15)
         << QStringLiteral("Computer Free Memory: ") + PageProduct(f.PageSize, f.FreePages)
         << QStringLiteral("Computer Inactive Memory: ") + PageProduct(f.PageSize, f.InactivePages)
         << QStringLiteral("Computer Active Memory: ") + PageProduct(f.PageSize, f.ActivePages)
         << QStringLiteral("Computer Wired Memory: ") + PageProduct(f.PageSize, f.WiredPages)
         << QStringLiteral("Computer Total Free Memory: ")
                + PageProduct(f.PageSize, std::int64_t(f.InactivePages) + f.FreePages)
         << QStringLiteral("Computer Total Used Memory: ")
                + PageProduct(f.PageSize, std::int64_t(f.ActivePages) + f.WiredPages)
         << QString();
}

// Interfaces are numbered from 0 in list order, so the lines of the second one start with "1>".
// This section adds no blank line after itself; AddDetailedSection puts one in front of its
// heading instead, and a short profile ends without one.
void AddNetworkSection(QStringList& list, const ProfileFacts& f)
{
    list << Header("Network Information")
         << QStringLiteral("Network Interface count: ") + QString::number(f.Interfaces.size());
    for (qsizetype i = 0; i < f.Interfaces.size(); ++i) {
        const QString index = QString::number(i);
        list << index + QStringLiteral("> IPAddress: ") + f.Interfaces[i].IPAddress
             << index + QStringLiteral("> MACAddress: ") + f.Interfaces[i].MACAddress
             << index + QStringLiteral("> SubnetMask: ") + f.Interfaces[i].SubnetMask;
    }
}

// A part with no text is left out together with its heading, while the section's own heading
// stays.
void AddDetailedSection(QStringList& list, const ProfileFacts& f)
{
    list << QString() << Header("Detailed Information");
    if (!f.SystemLogText.isEmpty())
        list << QStringLiteral("===> system.log <===") << QStringLiteral("...") + LogTail(f.SystemLogText);
    if (!f.ReportToolOutput.isEmpty())
        list << QStringLiteral("===> Apple System Profiler <===") << f.ReportToolOutput;
}

}  // namespace

// Reads the numbers out of the short version. "2.5" gives 2, 5 and 0, since a missing part keeps
// its default; "3.x.4" gives 3, 0 and 4, since toInt returns 0 for text that is no number. Parts
// after the third are ignored, and NonReleaseVersion and BuildDate stay at their defaults.
ProgramFacts DefaultProgramFacts()
{
    ProgramFacts facts;
    const QString version = BuildSettings::ShortVersion();
    const QStringList parts = version.split(QLatin1Char('.'));
    std::int32_t* const fields[] = {&facts.MajorVersion, &facts.MinorVersion, &facts.BugVersion};
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i)
        *fields[i] = parts[i].toInt();
    facts.ShortVersion = version;
    facts.LongVersion = QLatin1String(BuildSettings::kProductName) + QLatin1Char(' ') + version;
    facts.PackageInfo = QLatin1String(BuildSettings::kBundleIdentifier);
    // Qt knows the path of the running program only once an application object exists. Without one
    // ExecutableFile stays null and the profile's executable section has no values.
    if (QCoreApplication::instance())
        facts.ExecutableFile = FolderItem::FromQString(QCoreApplication::applicationFilePath());
    return facts;
}

// Replaces the whole set, so a member the caller leaves at its default is not filled in from
// DefaultProgramFacts.
void SetProgramFacts(const ProgramFacts& facts)
{
    std::lock_guard lock(gFactsMutex);
    gProgramFacts = facts;
}

// Returns a copy made under the lock, so a later SetProgramFacts cannot change it while a profile
// is being built. The defaults are worked out after the lock is released, as they use nothing it
// guards.
ProgramFacts CurrentProgramFacts()
{
    {
        std::lock_guard lock(gFactsMutex);
        if (gProgramFacts)
            return *gProgramFacts;
    }
    return DefaultProgramFacts();
}

// The flag should match the one given to GatherProfileFacts: facts gathered without details would
// leave the detailed section with only its heading.
QStringList ProfileElements(const ProfileFacts& facts, bool detailed)
{
    QStringList list;
    AddVersionSection(list, facts);
    AddHostSection(list, facts);
    AddExecutableSection(list, facts);
    AddHardwareSection(list, facts);
    AddMemorySection(list, facts);
    AddNetworkSection(list, facts);
    if (detailed)
        AddDetailedSection(list, facts);
    return list;
}

QString GetSystemProfile(bool detailed)
{
    // Without an application object no thread counts as the main one, so the widgets are not
    // counted and any messages stay pending.
    const bool onMainThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    // The count comes before the gathering, which copies the stored number into the facts.
    if (onMainThread)
        CountLiveObjects();
    const QString profile =
        ProfileElements(GatherProfileFacts(detailed), detailed).join(QLatin1String(FolderItemExtension::kEndOfLine));
    // On the worker the messages wait for the main thread, which shows them when it sees the
    // worker has ended.
    if (onMainThread)
        ShowPendingProfileMessages();
    return profile;
}

}  // namespace BugReporter
