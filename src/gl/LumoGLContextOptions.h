#pragma once

#include <QByteArray>

#include <cstdint>

// What the pixel format of a new context asks for.
struct LumoGLContextOptions {
    std::uint8_t Samples = 0;      // samples per pixel; 0: no sample buffer
    std::uint8_t DepthBits = 0;
    std::uint8_t StencilBits = 0;
    std::uint8_t AccumBits = 0;    // shared out as AccumBits / 4 per channel

    static constexpr int kSize = 4;

    LumoGLContextOptions& EndianSwap() { return *this; }
    QByteArray StringValue(bool littleEndian) const;
    void SetStringValue(const QByteArray& bytes, bool littleEndian);

    friend bool operator==(const LumoGLContextOptions&, const LumoGLContextOptions&) = default;
};
