/*
 * Reads the two things the layer tests compare: the layer of each folder from the README's table,
 * and the folders that source files include. Both readers go line by line and share the same rule
 * for a folder name. Table rows that cannot be read are collected as problems instead of stopping
 * the reading, while include lines of another form are passed over.
 */
#include "layers/CodeMap.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // A carriage return is cut at the end as well, so files with Windows line endings read the
    // same.
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool IsFolderName(const std::string& name)
{
    // Only lower-case letters count, so "..", digits and underscores are refused. The unsigned
    // char keeps islower defined for bytes above 127.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::islower(c); });
}

// "| 3 | `common/` | helpers |" as layer and folder.
std::optional<std::pair<int, std::string>> Row(const std::string& line)
{
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '|');)
        cells.push_back(Trimmed(cell));
    // The text before the first bar gives an empty cell 0, so the example splits into "", "3",
    // "`common/`" and "helpers". Nothing follows the last bar, so it adds no cell.
    if (cells.size() < 4 || !cells[0].empty() || cells[1].empty() ||
        !std::all_of(cells[1].begin(), cells[1].end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const std::string& folder = cells[2];
    if (folder.size() < 4 || folder.front() != '`' || folder.substr(folder.size() - 2) != "/`")
        return std::nullopt;
    // Drops the opening backtick and the closing slash and backtick: "`common/`" has 9 characters,
    // and 6 from position 1 are "common".
    const std::string name = folder.substr(1, folder.size() - 3);
    if (!IsFolderName(name))
        return std::nullopt;
    return std::make_pair(std::stoi(cells[1]), name);
}

// The folder of an #include "<folder>/..." line; empty for any other line.
std::string IncludedFolder(const std::string& line)
{
    std::string rest = Trimmed(line);
    if (rest.empty() || rest.front() != '#')
        return {};
    rest = Trimmed(rest.substr(1));
    if (rest.rfind("include", 0) != 0)
        return {};
    rest = Trimmed(rest.substr(7));
    if (rest.empty() || rest.front() != '"')
        return {};
    const auto slash = rest.find('/');
    if (slash == std::string::npos)
        return {};
    // The quote is at position 0, so in "gl/LumoGL.h" the slash is at 3 and two characters, gl,
    // are taken. Only the first folder of a deeper path counts.
    const std::string folder = rest.substr(1, slash - 1);
    return IsFolderName(folder) ? folder : std::string();
}

}  // namespace

CodeMap ReadCodeMap(const std::filesystem::path& readme)
{
    CodeMap map;
    std::ifstream in(readme);
    if (!in) {
        map.Problems.push_back("cannot read " + readme.string());
        return map;
    }
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            // Any other heading of this level ends the section.
            inSection = line == "## Code map";
            continue;
        }
        // The table's heading and separator rows hold no backtick and are skipped without a
        // problem.
        if (!inSection || line.rfind("| ", 0) != 0 || line.find('`') == std::string::npos)
            continue;
        const auto row = Row(line);
        if (!row) {
            map.Problems.push_back("unreadable code map row: " + line);
            continue;
        }
        // emplace keeps the first layer given for a folder; the second row is only reported.
        if (!map.LayerOf.emplace(row->second, row->first).second)
            map.Problems.push_back("folder named twice: " + row->second);
    }
    return map;
}

std::vector<FolderInclude> FolderIncludes(const std::filesystem::path& root)
{
    std::vector<FolderInclude> found;
    // The directory order is unspecified, so callers must not rely on the order of files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string folder = IncludedFolder(line);
            if (!folder.empty())
                found.push_back({entry.path(), number, folder});
        }
    }
    return found;
}
