#pragma once

#include <cstdint>

namespace SandboxZRQ {

// A byte range: its start and its length.
struct CFRange {
    std::int32_t location = 0;
    std::int32_t length = 0;
};

// Single precision carries lengths up to 16,777,216 exactly.
CFRange CFRangeMake(float start, float length);

}  // namespace SandboxZRQ
