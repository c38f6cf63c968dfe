// The program's modules, opened on first use from lib/tolvane beside the program's bin folder.
#include "net/NetworkModule.h"
#include "platform/ProgramModule.h"

#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(NetworkModule, IsOpenedFromTheModuleFolderBesideThePrograms)
{
    // Both paths are resolved, so a link or a ".." on the way makes no difference.
    EXPECT_EQ(QFileInfo(ProgramModule::Folder()).canonicalFilePath(),
              QFileInfo(QStringLiteral(TOLVANE_BINARY_DIR "/lib/tolvane")).canonicalFilePath());
    // ASSERT leaves the test here, as the last line below calls through the pointer.
    ASSERT_NE(NetworkModule::Get(), nullptr) << NetworkModule::Problem().toStdString();
    EXPECT_TRUE(NetworkModule::Problem().isEmpty());
    EXPECT_NE(NetworkModule::Get()->MakeTransport(), nullptr);
}

TEST(NetworkModule, ReadsTheMachinesInterfacesWithTheLoopbackAmongThem)
{
    ASSERT_NE(NetworkModule::Get(), nullptr) << NetworkModule::Problem().toStdString();
    const QList<NetworkInterfaceFacts> interfaces = NetworkModule::Get()->Interfaces();
    const auto loopback = std::find_if(interfaces.begin(), interfaces.end(),
                                       [](const NetworkInterfaceFacts& i) { return i.IsLoopBack; });
    // Without a match the iterator is the end and must not be dereferenced, hence ASSERT rather
    // than EXPECT.
    ASSERT_NE(loopback, interfaces.end());
    EXPECT_TRUE(loopback->IsUp);
    EXPECT_TRUE(std::any_of(loopback->Addresses.begin(), loopback->Addresses.end(),
                            [](const NetworkInterfaceFacts::Address& a) { return a.IsIPv4 && a.IP == "127.0.0.1"; }));
}

// What a feature tells when its module is missing or is not one of the program's.
TEST(ProgramModule, AMissingOrForeignModuleNamesTheFileAndWhy)
{
    // The two cases fail at different stages: the first file does not exist, so opening fails,
    // while the second is the real network module, which opens but is asked for an entry it does
    // not have.
    const struct {
        const char* file;
        const char* entry;
        const char* told;
    } cases[] = {
        {"libtolvane_nothing.so", "TolvaneNothing", "could not be opened"},
        {NetworkModule::kFileName, "TolvaneNothing", "lacks its entry TolvaneNothing"},
    };
    for (const auto& c : cases) {
        ProgramModule module(QString::fromLatin1(c.file), c.entry);
        EXPECT_EQ(module.Entry(), nullptr) << c.file;
        const QString problem = module.Problem();
        // The whole path is looked for, not just the file's name, so that the message tells where
        // the module was expected.
        EXPECT_TRUE(problem.contains(ProgramModule::Folder() + QLatin1Char('/') + QLatin1String(c.file))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QLatin1String(c.told))) << problem.toStdString();
    }
}

}  // namespace
