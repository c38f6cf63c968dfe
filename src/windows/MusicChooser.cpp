#include "windows/MusicChooser.h"

#include "platform/FolderItemExtension.h"
#include "platform/Random.h"

#include <filesystem>

namespace MusicChooser {

namespace {

bool IsLink(const FolderItem& entry)
{
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(entry.Path(), error)) && !error;
}

// A named pipe, a device or a socket is no piece of music: the player would wait at a pipe
// for a writer, before the title window is up.
bool IsRegularFile(const FolderItem& entry)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(entry.Path(), error)) && !error;
}

bool IsHidden(const FolderItem& entry)
{
    return entry.Name().startsWith(QLatin1Char('.'));
}

}  // namespace

bool IsUsableMusicFile(const FolderItem& entry)
{
    // The link test comes first: the folder and readability tests would otherwise look at
    // the link's target.
    return entry.Exists() && !IsHidden(entry) && !IsLink(entry) && IsRegularFile(entry) && entry.IsReadable();
}

std::vector<FolderItem> UsableMusicFiles(const FolderItem& folder)
{
    std::vector<FolderItem> kept;
    for (const FolderItem& entry : folder.Children())
        if (IsUsableMusicFile(entry))
            kept.push_back(entry);
    return kept;
}

FolderItemRef PickMusicFile(const std::vector<FolderItem>& files, Random& random)
{
    if (files.empty())
        return std::nullopt;
    const auto index = random.InRange(0, static_cast<std::int32_t>(files.size()) - 1);
    return files[static_cast<std::size_t>(index)];
}

FolderItemRef MusicFolder()
{
    FolderItemRef folder = FolderItemExtension::GetLocalSupportFile(false, {QStringLiteral("Music")});
    if (!folder || !folder->Exists() || !folder->IsFolder())
        return std::nullopt;
    return folder;
}

FolderItemRef ChooseTitleMusic(Random& random)
{
    const FolderItemRef folder = MusicFolder();
    if (!folder)
        return std::nullopt;
    return PickMusicFile(UsableMusicFiles(*folder), random);
}

}  // namespace MusicChooser
