#pragma once

#include <QString>

// The running system's name and version, as the program tells them to the maker: in the update
// and notice requests, in a bug report and in the system profile. Every one of them asks here,
// so that all name the system alike.
//
// Both come from the system's release file (os-release): the name is its NAME ("Debian
// GNU/Linux"), the version its VERSION ("12 (bookworm)"), else its VERSION_ID ("12"). A file
// without a version gives the kernel's release; a system without the file is "Linux".
struct OperatingSystem {
    QString Name;
    QString Version;

    // Read now from the release file that PlatformServices names (by default /etc/os-release,
    // else /usr/lib/os-release). Safe on any thread.
    static OperatingSystem Running();

    // What a release file's text says, with the kernel's release for a file without a version.
    static OperatingSystem FromReleaseText(const QString& text, const QString& kernelRelease);

    // The kernel's release ("6.1.0-18-amd64").
    static QString KernelRelease();
};
