// The running system's name and version, read from its release file.
#include "platform/OperatingSystem.h"

#include "support/FakeReleaseFile.h"

#include <gtest/gtest.h>

TEST(OperatingSystem, TheReleaseFileGivesNameAndVersion)
{
    // Stands in for the running kernel's release, so that the fallback to it gives the same text
    // on any machine.
    const QString kernel = QStringLiteral("6.1.0-18-amd64");
    // VERSION is preferred to VERSION_ID: the Debian text has both and gives "12 (bookworm)", not
    // "12". VERSION_ID serves when it stands alone, and the kernel release when neither is there.
    // A text without NAME gives "Linux". PRETTY_NAME comes first in the Debian text and must not
    // be taken for NAME, nor may the NAME in a comment line. Blanks and carriage returns around a
    // line are dropped.
    const struct {
        const char* what;
        const char* text;
        const char* name;
        const char* version;
    } cases[] = {
        {"a Debian system",
         "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
         "VERSION=\"12 (bookworm)\"\nVERSION_CODENAME=bookworm\nID=debian\n",
         "Debian GNU/Linux", "12 (bookworm)"},
        {"unquoted values", "NAME=Fedora\nVERSION=39\n", "Fedora", "39"},
        {"single quotes", "NAME='Arch Linux'\nVERSION='rolling release'\n", "Arch Linux", "rolling release"},
        {"escapes inside double quotes", "NAME=\"Say \\\"Hi\\\" OS\"\nVERSION=\"1 \\\\ 2\"\n", "Say \"Hi\" OS", "1 \\ 2"},
        {"comments and blank lines", "# NAME=Wrong\n\n  NAME=\"Right\"  \r\nVERSION=\"2\"\r\n", "Right", "2"},
        {"only a version number", "NAME=\"Alpine Linux\"\nVERSION_ID=3.19.1\n", "Alpine Linux", "3.19.1"},
        {"no version at all", "NAME=\"Arch Linux\"\nBUILD_ID=rolling\n", "Arch Linux", "6.1.0-18-amd64"},
        {"no name", "VERSION=\"5\"\n", "Linux", "5"},
        {"no file", "", "Linux", "6.1.0-18-amd64"},
        {"not a release file", "\x7f" "ELF\x02\x01\x01", "Linux", "6.1.0-18-amd64"},
    };
    for (const auto& c : cases) {
        const OperatingSystem system = OperatingSystem::FromReleaseText(QString::fromUtf8(c.text), kernel);
        EXPECT_EQ(system.Name, QString::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(system.Version, QString::fromUtf8(c.version)) << c.what;
    }
}

TEST(OperatingSystem, TheRunningSystemIsReadFromTheInstalledReleaseFile)
{
    {
        // The fake file serves only inside this block, so the next block starts without it.
        const FakeReleaseFile release("NAME=\"Tolvane Test OS\"\nVERSION=\"7.3 (Frost)\"\n");
        const OperatingSystem system = OperatingSystem::Running();
        EXPECT_EQ(system.Name, "Tolvane Test OS");
        EXPECT_EQ(system.Version, "7.3 (Frost)");
    }
    {
        const FakeReleaseFile missing = FakeReleaseFile::Missing();
        const OperatingSystem system = OperatingSystem::Running();
        EXPECT_EQ(system.Name, "Linux");
        // The kernel release differs between machines, so it is compared with what KernelRelease
        // gives, and then checked not to be empty, since two empty texts would be equal too.
        EXPECT_EQ(system.Version, OperatingSystem::KernelRelease());
        EXPECT_FALSE(system.Version.isEmpty());
    }
    // Back on the system's own file, which names this system.
    EXPECT_NE(OperatingSystem::Running().Name, "Tolvane Test OS");
    // Which system runs the tests is unknown, so only the presence of a name can be checked.
    EXPECT_FALSE(OperatingSystem::Running().Name.isEmpty());
}
