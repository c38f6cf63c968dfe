#include "layers/ServiceInstalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace {

const std::filesystem::path kSource = std::filesystem::path(TOLVANE_SOURCE_DIR) / "src";
const std::filesystem::path kReadme = std::filesystem::path(TOLVANE_SOURCE_DIR) / "README.md";
const std::filesystem::path kWiring = kSource / "app" / "Wiring.cpp";

std::string Described(const std::vector<ServiceInstall>& calls)
{
    std::string text;
    for (const ServiceInstall& call : calls)
        text += call.File.string() + ":" + std::to_string(call.Line) + ": " + call.Services + "\n";
    return text;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A small source tree written for one test and removed after it.
class ProbeTree {
public:
    ProbeTree() : root_(std::filesystem::temp_directory_path() / ("tolvane-services-probe-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(root_);
    }
    ~ProbeTree() { std::filesystem::remove_all(root_); }

    void Write(const std::filesystem::path& relative, const std::string& text) const
    {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

TEST(ServiceWiring, OnlyTheAppFolderInstallsServices)
{
    const std::vector<ServiceInstall> outside = InstallsOutside(kSource, "app");
    EXPECT_TRUE(outside.empty()) << "installed outside src/app/:\n" << Described(outside);
}

TEST(ServiceWiring, TheWiringInstallsEverySetOfServicesThatALayerDeclares)
{
    const std::vector<std::string> declared = DeclaredSets(kSource);
    ASSERT_FALSE(declared.empty());
    EXPECT_EQ(Sorted(InstalledSets(kWiring)), declared);
}

// The README's list of seams is the wiring's list, in the wiring's order.
TEST(ServiceWiring, TheReadmeListsTheSeamsInTheOrderTheWiringInstallsThem)
{
    const std::vector<std::string> listed = ReadmeSeams(kReadme);
    ASSERT_FALSE(listed.empty()) << "no list of seams in the code map of " << kReadme;
    EXPECT_EQ(listed, InstalledSets(kWiring));
}

// The check itself: a window folder that installs a set of services is caught with its line,
// however it is spaced, while the definitions of Install and Reset, calls in app/ and mentions in
// comments are not.
TEST(ServiceWiring, AnInstallFromAWindowFolderIsCaught)
{
    const ProbeTree tree;
    tree.Write("game/GameServices.cpp",
               "void GameServices::Install(const GameServices& services)\n{\n}\n"
               "void GameServices::Reset()\n{\n    Install(GameServices());\n}\n");
    tree.Write("app/Wiring.cpp", "void Install()\n{\n    GameServices::Install(WindowsGame());\n}\n");
    tree.Write("windows/CoreEngine.cpp",
               "// GameServices::Install( is what the wiring calls\n"
               "void Show()\n{\n    GameServices services;\n    GameServices::Install(services);\n"
               "    /* ReportServices::Reset(); */\n      ReportServices :: Reset ();\n}\n");
    const std::vector<ServiceInstall> outside = InstallsOutside(tree.Root(), "app");
    ASSERT_EQ(outside.size(), 2u) << Described(outside);
    EXPECT_EQ(outside[0].File, tree.Root() / "windows" / "CoreEngine.cpp");
    EXPECT_EQ(outside[0].Line, 5);
    EXPECT_EQ(outside[0].Services, "GameServices");
    EXPECT_EQ(outside[1].Line, 7);
    EXPECT_EQ(outside[1].Services, "ReportServices");
    EXPECT_EQ(InstalledSets(tree.Root() / "app" / "Wiring.cpp"), std::vector<std::string>{"GameServices"});
}

// A file at the top of the tree (main.cpp) belongs to no folder, and so not to app/ either.
TEST(ServiceWiring, AnInstallAtTheTopOfTheTreeIsCaught)
{
    const ProbeTree tree;
    tree.Write("main.cpp", "int main()\n{\n    PlatformServices::Reset();\n}\n");
    const std::vector<ServiceInstall> outside = InstallsOutside(tree.Root(), "app");
    ASSERT_EQ(outside.size(), 1u) << Described(outside);
    EXPECT_EQ(outside[0].Line, 3);
}

}  // namespace
