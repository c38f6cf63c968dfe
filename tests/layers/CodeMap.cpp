#include "layers/CodeMap.h"

#include <fstream>
#include <regex>

CodeMap ReadCodeMap(const std::filesystem::path& readme)
{
    CodeMap map;
    std::ifstream in(readme);
    if (!in) {
        map.Problems.push_back("cannot read " + readme.string());
        return map;
    }
    const std::regex row(R"(^\|\s*(\d+)\s*\|\s*`([a-z]+)/`\s*\|.*\|\s*$)");
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Code map";
            continue;
        }
        if (!inSection || line.rfind("| ", 0) != 0 || line.find('`') == std::string::npos)
            continue;
        std::smatch m;
        if (!std::regex_match(line, m, row)) {
            map.Problems.push_back("unreadable code map row: " + line);
            continue;
        }
        if (!map.LayerOf.emplace(m[2].str(), std::stoi(m[1].str())).second)
            map.Problems.push_back("folder named twice: " + m[2].str());
    }
    return map;
}

std::vector<FolderInclude> FolderIncludes(const std::filesystem::path& root)
{
    const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/)");
    std::vector<FolderInclude> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (std::regex_search(line, m, include))
                found.push_back({entry.path(), number, m[1].str()});
        }
    }
    return found;
}
