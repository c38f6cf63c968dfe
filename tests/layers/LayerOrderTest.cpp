/*
 * Holds the source tree to the layer order written in the README. One test checks that every
 * folder directly under src has a row in the code map, another that each include between folders
 * goes to a lower layer. The last one runs the include reader on a small tree of its own, whose
 * answer is known.
 */
#include "layers/CodeMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

const std::filesystem::path kSource = std::filesystem::path(TOLVANE_SOURCE_DIR) / "src";
const std::filesystem::path kReadme = std::filesystem::path(TOLVANE_SOURCE_DIR) / "README.md";

// The folder of src/ a file lives in; empty for the files at the top (main.cpp), which stand
// above every layer.
std::string FolderOf(const std::filesystem::path& file)
{
    // Taken relative to src, "gl/LumoGL.h" has two parts and gives "gl", while "main.cpp" has one
    // part and gives the empty string.
    const std::filesystem::path relative = std::filesystem::relative(file, kSource);
    return std::next(relative.begin()) == relative.end() ? std::string() : relative.begin()->string();
}

TEST(LayerOrder, TheCodeMapNamesEveryFolderOfTheSourceOnce)
{
    const CodeMap map = ReadCodeMap(kReadme);
    for (const std::string& problem : map.Problems)
        ADD_FAILURE() << problem;
    ASSERT_FALSE(map.LayerOf.empty()) << "no code map in " << kReadme;
    for (const auto& entry : std::filesystem::directory_iterator(kSource))
        if (entry.is_directory()) {
            EXPECT_TRUE(map.LayerOf.contains(entry.path().filename().string()))
                << "src/" << entry.path().filename().string() << " has no row in the code map";
        }
}

TEST(LayerOrder, EveryFolderIncludesOnlyItselfAndTheLayersBelow)
{
    const CodeMap map = ReadCodeMap(kReadme);
    ASSERT_FALSE(map.LayerOf.empty()) << "no code map in " << kReadme;
    const std::vector<FolderInclude> includes = FolderIncludes(kSource);
    // With no includes found the loop would check nothing and the test would pass, so an empty
    // list is a failure.
    ASSERT_FALSE(includes.empty());
    for (const FolderInclude& include : includes) {
        const std::string from = FolderOf(include.File);
        // Files at the top may include any folder, and a folder may include itself.
        if (from.empty() || from == include.Folder)
            continue;
        const auto own = map.LayerOf.find(from);
        const auto used = map.LayerOf.find(include.Folder);
        // A folder without a row has no layer to compare. It is reported and the loop goes on, so
        // one run lists all the offending lines.
        if (own == map.LayerOf.end() || used == map.LayerOf.end()) {
            ADD_FAILURE() << include.File.string() << ":" << include.Line << ": src/"
                          << (own == map.LayerOf.end() ? from : include.Folder) << " is not in the code map";
            continue;
        }
        // Strictly lower: two folders on the same layer may not include each other either.
        EXPECT_LT(used->second, own->second)
            << include.File.string() << ":" << include.Line << ": " << from << " (layer " << own->second
            << ") includes " << include.Folder << " (layer " << used->second << ")";
    }
}

// The reader itself: an include of a higher layer is seen, with its line.
TEST(LayerOrder, AnIncludeIsFoundWithItsFolderAndLine)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "tolvane-layers-probe";
    // Clears what an interrupted earlier run may have left, which would add to the includes found.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "low");
    {
        // The inner block closes the file, so its text is written out before the reader opens it.
        std::ofstream file(root / "low" / "Probe.cpp");
        file << "// a probe\n#include \"low/Probe.h\"\n  #include \"high/Thing.h\"\n#include <vector>\n";
    }
    const std::vector<FolderInclude> includes = FolderIncludes(root);
    // Removed before the assertions, so that a failing one leaves nothing on the disk.
    std::filesystem::remove_all(root);
    ASSERT_EQ(includes.size(), 2u);
    std::vector<std::pair<int, std::string>> seen;
    for (const FolderInclude& include : includes)
        seen.emplace_back(include.Line, include.Folder);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{2, "low"}, {3, "high"}}));
}

}  // namespace
