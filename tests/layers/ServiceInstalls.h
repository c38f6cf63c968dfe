#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The sets of services of src/ as the layer test reads them: each layer declares one in a header
// "<Name>Services.h" of its own folder, and a call "<Name>Services::Install(" or
// "<Name>Services::Reset(" installs one.

// One call that installs or resets a set of services.
struct ServiceInstall {
    std::filesystem::path File;
    int Line = 0;
    std::string Services;  // "GameServices"
};

// Every such call in the .h and .cpp files under root; the definitions of Install and Reset
// themselves and what comments say are no calls.
std::vector<ServiceInstall> ServiceInstalls(const std::filesystem::path& root);

// The calls among them that lie outside the folder allowed to install (a folder directly under
// root, "app").
std::vector<ServiceInstall> InstallsOutside(const std::filesystem::path& root, const std::string& allowedFolder);

// The sets a file installs, in the order of its first call of each.
std::vector<std::string> InstalledSets(const std::filesystem::path& file);

// The sets declared under root: the names of the headers "<Name>Services.h", sorted.
std::vector<std::string> DeclaredSets(const std::filesystem::path& root);

// The sets the README lists as the program's seams: the list items "- `<Name>Services`: ..." of
// its section "## Code map", in their order.
std::vector<std::string> ReadmeSeams(const std::filesystem::path& readme);
