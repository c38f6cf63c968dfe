#pragma once

#include "platform/FolderItem.h"

// The well-known folders of the user and the system.
namespace KnownFolder {

FolderItem UserHome();
// Per-user application data (the XDG data home, ~/.local/share).
FolderItem ApplicationData();
FolderItem Temporary();
FolderItem Documents();

}  // namespace KnownFolder
