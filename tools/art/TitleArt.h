#pragma once

#include <QString>

// The title window's backdrop and its three buttons, and the high-score window's backdrop.
namespace TitleArt {

void WriteTitle(const QString& folder);

}  // namespace TitleArt
