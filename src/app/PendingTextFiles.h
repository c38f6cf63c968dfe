#pragma once

#include "platform/FolderItem.h"

#include <QString>

// TODO(merge): stands in for FolderItemExtension::ReadContentsSmartZRQ until the file helpers
// land; callers then use that and this file goes.
namespace PendingTextFiles {

// Reads a whole text file: a byte-order mark chooses the encoding and is skipped, undeclared
// bytes are made valid text, and every line end becomes "\n". False (and a log line) when the
// file is missing or cannot be read.
bool ReadContentsSmart(const FolderItemRef& file, QString& text);

}  // namespace PendingTextFiles
