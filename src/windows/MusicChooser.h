#pragma once

#include "platform/FolderItem.h"

#include <vector>

class Random;

// Which file the title music plays: any usable file of the bundle's "Music" folder, chosen
// at random. The file's name, extension and contents are not looked at; whether it plays is
// the player's business.
namespace MusicChooser {

// Whether a folder entry can be music: it exists, is not hidden (its name does not begin with
// a dot), is not a symbolic link (links are not followed), is a regular file (no folder, named
// pipe, device or socket) and is readable.
bool IsUsableMusicFile(const FolderItem& entry);

// The usable entries directly inside folder, in listing order; empty for a missing folder.
std::vector<FolderItem> UsableMusicFiles(const FolderItem& folder);

// One of the files, every one equally likely (one draw of InRange(0, count - 1)); nullopt for
// an empty list, which draws nothing.
FolderItemRef PickMusicFile(const std::vector<FolderItem>& files, Random& random);

// The bundle's "Music" folder; nullopt when it is missing or not a folder.
FolderItemRef MusicFolder();

// A fresh pick from the bundle's music folder; nullopt when there is nothing to play.
FolderItemRef ChooseTitleMusic(Random& random);

}  // namespace MusicChooser
