#pragma once

#include <QByteArray>

#include <cstdint>

// An 8-bit-per-channel colour with alpha (255 opaque). The four bytes lie in the order GL's
// unsigned-byte colour calls read them.
struct LumoGLColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    std::uint8_t Alpha = 0;

    static constexpr int kSize = 4;

    const std::uint8_t* Bytes() const { return &Red; }
    // One-byte fields: nothing to swap.
    LumoGLColor& EndianSwap() { return *this; }
    QByteArray StringValue(bool littleEndian) const;
    void SetStringValue(const QByteArray& bytes, bool littleEndian);

    friend bool operator==(const LumoGLColor&, const LumoGLColor&) = default;
};
static_assert(sizeof(LumoGLColor) == 4, "the colour is handed to GL as four consecutive bytes");
