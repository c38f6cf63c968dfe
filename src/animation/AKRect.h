#pragma once

#include <cstdint>

// A rectangle of the animation kit: where a window or control stands and how large it is.
// A value, copied on assignment.
struct AKRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool operator==(const AKRect&) const = default;
};
