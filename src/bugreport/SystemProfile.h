#pragma once

#include "platform/FolderItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The system profile that a bug report carries: which build ran on which computer, with the
// memory of the computer and of the program, the network interfaces and, in the detailed
// profile, the program's own recent system-log lines and a short report of the system.
namespace BugReporter {

// Facts about this build that the program hands over at start-up (the defaults come from the
// build settings and the running executable).
struct ProgramFacts {
    std::int32_t MajorVersion = 0;
    std::int32_t MinorVersion = 0;
    std::int32_t BugVersion = 0;
    std::int32_t NonReleaseVersion = 0;
    QString LongVersion;
    QString ShortVersion;
    QString PackageInfo;
    QDateTime BuildDate;
    FolderItemRef ExecutableFile;
    bool RetailBuild = true;
    bool CocoaBuild = true;
};
ProgramFacts DefaultProgramFacts();
void SetProgramFacts(const ProgramFacts& facts);
ProgramFacts CurrentProgramFacts();

struct ExecutableFacts {
    QString Name;
    QString AbsolutePath;
    double Length = 0;
    QDateTime ModificationDate;  // invalid: none
    QDateTime CreationDate;
};

struct InterfaceFacts {
    QString IPAddress;
    QString MACAddress;
    QString SubnetMask;
};

// Every value of one profile, gathered at one moment. Sizes are in bytes (-1: unknown).
struct ProfileFacts {
    QDateTime Now;
    ProgramFacts Program;
    QString ComputerName;
    QString ShortUsername;
    QString UserName;
    QString CommandLine;
    QString OSName;
    QString OSVersion;
    QString Model;
    QString ModelUUID;
    std::optional<ExecutableFacts> Executable;
    double AvailableDisk = -1;
    QString CPUBrand;
    QString MACAddress;
    QString MachineID;
    std::int32_t ProcessorCount = 0;
    double AvailableRAM = -1;
    double PhysicalRAM = -1;
    double LogicalRAM = -1;
    double MemoryUsed = -1;
    std::int32_t ObjectCount = 0;
    double ResidentSize = -1;
    double VirtualSize = -1;
    double IntegralMaxResidentSize = -1;
    double PageIns = 0;
    std::int32_t PageSize = 0;
    std::int32_t FreePages = 0;
    std::int32_t InactivePages = 0;
    std::int32_t ActivePages = 0;
    std::int32_t WiredPages = 0;
    QList<InterfaceFacts> Interfaces;
    // Detailed part: the program's own system-log lines and the system report tool's output.
    QString SystemLogText;
    QString ReportToolOutput;
};

// The profile's elements in order (an element may span several lines).
QStringList ProfileElements(const ProfileFacts& facts, bool detailed);

// The profile of this computer now: the elements joined by the platform's end of line. May
// run on the bug reporter's worker; nothing it does touches a window.
QString GetSystemProfile(bool detailed);

}  // namespace BugReporter
