/*
 * Finds the calls that install or reset sets of services by scanning source text line by line with
 * regular expressions, without parsing C++. CallsIn reads one file; ServiceInstalls runs it over a
 * whole tree, and InstallsOutside and InstalledSets narrow such results by folder or by name.
 * DeclaredSets and ReadmeSeams take names from header file names and from the README, so that a
 * caller can hold one list against another.
 */
#include "layers/ServiceInstalls.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace {

// Blanks around "::" and before the bracket are allowed, so "ReportServices :: Reset (" matches
// too. Group 1 is the set's name; an unqualified "Install(" does not match.
const std::regex kCall(R"(\b([A-Z]\w*Services)\s*::\s*(Install|Reset)\s*\()");
const std::string kSuffix = "Services";

// The line without a trailing // comment (a "//" inside a string does not occur in these calls).
std::string Code(const std::string& line)
{
    const auto comment = line.find("//");
    return comment == std::string::npos ? line : line.substr(0, comment);
}

// "void GameServices::Install(" defines the function; it calls nothing.
bool IsDefinition(const std::string& code, std::size_t at)
{
    // In "void GameServices::Install(" the match starts at 5, the last non-blank before it is at
    // 3, and the four characters ending there are "void".
    const std::string before = code.substr(0, at);
    const auto last = before.find_last_not_of(" \t");
    return last != std::string::npos && last >= 3 && before.compare(last - 3, 4, "void") == 0;
}

bool IsSource(const std::filesystem::path& file)
{
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".cpp";
}

std::vector<ServiceInstall> CallsIn(const std::filesystem::path& file)
{
    std::vector<ServiceInstall> calls;
    std::ifstream in(file);
    std::string line;
    bool inBlockComment = false;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string code = Code(line);
        // A line that opens or continues a block comment is skipped whole, but still counted in
        // number.
        if (inBlockComment || code.find("/*") != std::string::npos) {
            inBlockComment = code.find("*/") == std::string::npos;
            continue;
        }
        for (auto it = std::sregex_iterator(code.begin(), code.end(), kCall); it != std::sregex_iterator(); ++it)
            if (!IsDefinition(code, static_cast<std::size_t>(it->position())))
                calls.push_back({file, number, (*it)[1].str()});
    }
    return calls;
}

}  // namespace

std::vector<ServiceInstall> ServiceInstalls(const std::filesystem::path& root)
{
    std::vector<ServiceInstall> calls;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSource(entry.path())) {
            std::vector<ServiceInstall> found = CallsIn(entry.path());
            calls.insert(calls.end(), found.begin(), found.end());
        }
    return calls;
}

std::vector<ServiceInstall> InstallsOutside(const std::filesystem::path& root, const std::string& allowedFolder)
{
    std::vector<ServiceInstall> outside;
    for (const ServiceInstall& call : ServiceInstalls(root)) {
        const std::filesystem::path relative = std::filesystem::relative(call.File, root);
        // "windows/CoreEngine.cpp" starts with "windows" and is outside; a file directly under
        // root has a single component and is outside as well.
        if (relative.begin()->string() != allowedFolder || std::next(relative.begin()) == relative.end())
            outside.push_back(call);
    }
    return outside;
}

std::vector<std::string> InstalledSets(const std::filesystem::path& file)
{
    std::vector<std::string> sets;
    for (const ServiceInstall& call : CallsIn(file))
        if (std::find(sets.begin(), sets.end(), call.Services) == sets.end())
            sets.push_back(call.Services);
    return sets;
}

std::vector<std::string> DeclaredSets(const std::filesystem::path& root)
{
    std::vector<std::string> sets;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string stem = entry.path().stem().string();
        // The size test keeps the subtraction from wrapping round and leaves out a bare
        // "Services.h". "GameServices" has 12 characters, so its last 8 are compared, from 4 on.
        if (entry.is_regular_file() && entry.path().extension() == ".h" && stem.size() > kSuffix.size() &&
            stem.compare(stem.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
            sets.push_back(stem);
    }
    // Directory iteration has no fixed order; sorting makes the result comparable.
    std::sort(sets.begin(), sets.end());
    return sets;
}

std::vector<std::string> ReadmeSeams(const std::filesystem::path& readme)
{
    static const std::regex item(R"(^- `([A-Z]\w*Services)`:)");
    std::vector<std::string> seams;
    std::ifstream in(readme);
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        // "### " does not match here, so a subsection stays inside the code map.
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Code map";
            continue;
        }
        std::smatch match;
        if (inSection && std::regex_search(line, match, item))
            seams.push_back(match[1].str());
    }
    return seams;
}
