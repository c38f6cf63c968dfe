#pragma once

#include <cstdint>

// The library's enumerations; their values are the OpenGL constants themselves.

// Texture pixel formats, handed to GL as internal and external format.
enum class LumoGLPixelFormat : std::uint32_t {
    Alpha = 0x1906,
    RGB = 0x1907,
    RGBA = 0x1908,
    Luminance = 0x1909,
    LuminanceAlpha = 0x190A,
};

enum class LumoGLWrapMode : std::uint32_t {
    Clamp = 0x2900,
    Repeat = 0x2901,
};

enum class LumoGLScalingMode : std::uint32_t {
    Nearest = 0x2600,
    Linear = 0x2601,
};

// A GL capability value, handed to glEnable and glDisable unchanged.
using LumoGLFeature = std::int32_t;

// A GL error value as glGetError answers it; 0 is no error.
using LumoGLErrorCode = std::uint32_t;
