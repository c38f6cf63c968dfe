/*
 * Names OpenGL enumerants and mask bits as typed compile-time values that can be passed straight
 * to the GlApi calls.
 */
#pragma once

#include <cstdint>

// The OpenGL values the library hands to GL, so that code and tests read the same names
// without including the GL headers.
namespace GlConstants {
inline constexpr std::uint32_t kTexture2D = 0x0DE1;
inline constexpr std::uint32_t kScissorTest = 0x0C11;
inline constexpr std::uint32_t kBlend = 0x0BE2;
inline constexpr std::uint32_t kSrcAlpha = 0x0302;
inline constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;
// This and the depth bit are mask bits for Clear and may be combined: 0x4000 | 0x0100 = 0x4100
// clears both.
inline constexpr std::uint32_t kColorBufferBit = 0x4000;
inline constexpr std::uint32_t kDepthBufferBit = 0x0100;
inline constexpr std::uint32_t kExtensions = 0x1F03;
inline constexpr std::uint32_t kProjection = 0x1701;
inline constexpr std::uint32_t kModelView = 0x1700;
inline constexpr std::uint32_t kLines = 0x0001;
inline constexpr std::uint32_t kLineLoop = 0x0002;
inline constexpr std::uint32_t kQuads = 0x0007;
inline constexpr std::uint32_t kQuadStrip = 0x0008;
inline constexpr std::uint32_t kPolygon = 0x0009;
// With linear filtering this can mix the border colour into edge texels; kClampToEdge does not.
inline constexpr std::uint32_t kClamp = 0x2900;
inline constexpr std::uint32_t kNearest = 0x2600;
inline constexpr std::uint32_t kUnsignedByte = 0x1401;
inline constexpr std::uint32_t kAlpha = 0x1906;
inline constexpr std::uint32_t kRGB = 0x1907;
inline constexpr std::uint32_t kRGBA = 0x1908;
// Pack governs rows read back from GL, unpack rows handed to it. At alignment 4, a row of five RGB
// pixels takes 16 bytes, not 15.
inline constexpr std::uint32_t kPackAlignment = 0x0D05;
inline constexpr std::uint32_t kUnpackAlignment = 0x0CF5;
inline constexpr std::uint32_t kTextureMagFilter = 0x2800;
inline constexpr std::uint32_t kTextureMinFilter = 0x2801;
inline constexpr std::uint32_t kTextureWrapS = 0x2802;
inline constexpr std::uint32_t kTextureWrapT = 0x2803;
inline constexpr std::uint32_t kRepeat = 0x2901;
inline constexpr std::uint32_t kLinear = 0x2601;
// The two mipmap filters are valid only for minification and need a complete set of mipmap levels.
inline constexpr std::uint32_t kNearestMipmapLinear = 0x2702;
inline constexpr std::uint32_t kLinearMipmapLinear = 0x2703;
inline constexpr std::uint32_t kFloat = 0x1406;
inline constexpr std::uint32_t kTextureEnv = 0x2300;
inline constexpr std::uint32_t kTextureEnvMode = 0x2200;
// Multiplies the texel by the current colour, so a colour left over from earlier drawing tints the
// texture.
inline constexpr std::uint32_t kModulate = 0x2100;
inline constexpr std::uint32_t kReplace = 0x1E01;
inline constexpr std::uint32_t kBGRA = 0x80E1;
// A sized internal format for storage, unlike kRGBA, which can also describe the pixels handed
// over.
inline constexpr std::uint32_t kRGBA8 = 0x8058;
inline constexpr std::uint32_t kClampToEdge = 0x812F;
inline constexpr std::uint32_t kVertexArray = 0x8074;
inline constexpr std::uint32_t kTextureCoordArray = 0x8078;
inline constexpr std::uint32_t kViewport = 0x0BA2;
// Binding to this target sets both the read and the draw framebuffer.
inline constexpr std::uint32_t kFramebuffer = 0x8D40;
inline constexpr std::uint32_t kReadFramebuffer = 0x8CA8;
inline constexpr std::uint32_t kDrawFramebuffer = 0x8CA9;
inline constexpr std::uint32_t kReadFramebufferBinding = 0x8CAA;
inline constexpr std::uint32_t kDrawFramebufferBinding = 0x8CA6;
inline constexpr std::uint32_t kColorAttachment0 = 0x8CE0;
inline constexpr std::uint32_t kFramebufferComplete = 0x8CD5;
}  // namespace GlConstants
