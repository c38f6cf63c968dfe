#pragma once

#include <QString>
#include <cstdint>

// One entry of the high-score table.
struct DravelHighScore {
    std::int32_t Score = 0;
    QString Name;

    bool operator==(const DravelHighScore&) const = default;
};
