#pragma once

#include <QByteArray>

#include <cstdint>

// How a picture texture is made and sampled. Serialised packed: two Boolean bytes, then the
// four 32-bit GL values, 18 bytes in all.
struct LumoGLPictureOptions {
    bool Stretch = false;      // scale to power-of-two sides instead of padding
    bool Mipmapped = false;
    std::uint32_t WrapX = 0;   // LumoGLWrapMode
    std::uint32_t WrapY = 0;
    std::uint32_t Upscaling = 0;    // LumoGLScalingMode: magnification filter
    std::uint32_t Downscaling = 0;  // minification filter

    static constexpr int kSize = 18;

    LumoGLPictureOptions& EndianSwap();
    QByteArray StringValue(bool littleEndian) const;
    void SetStringValue(const QByteArray& bytes, bool littleEndian);

    friend bool operator==(const LumoGLPictureOptions&, const LumoGLPictureOptions&) = default;
};
