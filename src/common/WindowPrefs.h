#pragma once

#include <QString>
#include <cstdint>

// One saved window record: the geometry as decimal texts (empty when none was saved), the
// toolbar's state and the pane last shown.
struct WindowPrefs {
    QString Top;
    QString Left;
    QString Width;
    QString Height;
    bool ToolbarVisible = false;
    std::int32_t ToolbarViewMode = 0;
    std::int32_t LastPanel = 0;
    std::int32_t ToolbarViewSize = 0;
};
