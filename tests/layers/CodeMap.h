#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The README's code map: one row per folder of src/ with its layer (1 at the bottom). It is
// the one statement of the layer order; the layer test reads it as a newcomer does.
struct CodeMap {
    std::map<std::string, int> LayerOf;  // folder name -> layer
    std::vector<std::string> Problems;   // rows that could not be read
};

// Reads the rows "| <layer> | `<folder>/` | <what lives there> |" of the section "## Code map".
CodeMap ReadCodeMap(const std::filesystem::path& readme);

// One #include "<folder>/..." line of a source file.
struct FolderInclude {
    std::filesystem::path File;
    int Line = 0;
    std::string Folder;
};

// Every #include "<folder>/..." of the .h and .cpp files under root.
std::vector<FolderInclude> FolderIncludes(const std::filesystem::path& root);
