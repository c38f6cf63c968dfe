/*
 * Makes a uniquely named folder under the system's temporary one and creates files and folders
 * below it on request.
 */
#include "TempDir.h"

#include <QByteArray>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX").string();
    // mkdtemp fills in the six X in place, so pattern holds the real name only after the call.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code error;
    // Emptying the folder needs its owner's rights, which a test may have taken away. Failures
    // land in the error code, not in an exception from a destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempDir::WriteFile(const std::filesystem::path& relative, const QByteArray& bytes) const
{
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.constData(), bytes.size());
    return file;
}

std::filesystem::path TempDir::MakeFolder(const std::filesystem::path& relative) const
{
    const std::filesystem::path folder = path_ / relative;
    std::filesystem::create_directories(folder);
    return folder;
}
