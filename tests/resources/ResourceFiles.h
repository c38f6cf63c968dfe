#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>

// Where the shipped resources lie in the source tree, for the tests that check them.
inline std::filesystem::path ResourcesFolder()
{
    return std::filesystem::path(TOLVANE_SOURCE_DIR) / "resources";
}

QByteArray ReadWholeFile(const std::filesystem::path& file);
