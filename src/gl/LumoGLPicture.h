#pragma once

#include "gl/LumoGLEnums.h"
#include "gl/LumoGLPictureOptions.h"
#include "platform/Picture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class LumoGLContext;

// An OpenGL texture made from a picture or read back from a context. Its pixels are converted
// once into a block in one GL pixel format with power-of-two sides; the block is uploaded
// lazily into each context that binds it, under a texture name of that context. Always held
// by std::shared_ptr (a context keeps its bound texture alive).
class LumoGLPicture : public std::enable_shared_from_this<LumoGLPicture> {
public:
    static LumoGLPictureOptions DefaultOptions();

    // The whole picture in the given format.
    LumoGLPicture(const PicturePtr& pic, LumoGLPixelFormat format, const LumoGLPictureOptions& options);
    LumoGLPicture(const PicturePtr& pic, LumoGLPixelFormat format);
    // The format chosen from the picture: RGBA when it has a mask or see-through white in use.
    explicit LumoGLPicture(const PicturePtr& pic, const LumoGLPictureOptions& options = DefaultOptions());
    // width × height pixels of the context read at (x, y), GL's bottom-up window coordinates.
    LumoGLPicture(LumoGLContext& context, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  const LumoGLPictureOptions& options);
    ~LumoGLPicture();
    LumoGLPicture(const LumoGLPicture&) = delete;
    LumoGLPicture& operator=(const LumoGLPicture&) = delete;

    // Binds (uploading on first use) in the library's current context; nothing without one.
    void Bind();
    // The source rectangle (picture pixels) into the destination, rotated by angle radians
    // about the destination's centre.
    void Draw(float x, float y, float width, float height, float sourceX, float sourceY, float sourceWidth,
              float sourceHeight, double angle);
    void Draw(float x, float y, double angle);
    void Draw(float x, float y, float width, float height, double angle);
    // Fills exactly the rectangle with copies of the picture at its own size, the picture point
    // (offsetX mod Width, offsetY mod Height) at the rectangle's top-left corner.
    void Tile(float x, float y, float width, float height, float offsetX, float offsetY);
    // Copies the block to the framebuffer at raster position (x, y), zoomed to width × height
    // (both -10000: Width × Height); no texture involved.
    void Blit(std::int32_t x, std::int32_t y, float width = -10000, float height = -10000);
    // A new picture of Width × Height with the texture's pixels and, for the formats with
    // alpha, a mask.
    PicturePtr GetPicture();

    std::uint32_t Width() const { return private_width; }
    std::uint32_t Height() const { return private_height; }
    std::uint32_t ActualWidth() const { return private_actual_width; }
    std::uint32_t ActualHeight() const { return private_actual_height; }
    bool Padded() const { return private_padded; }
    bool Opaque() const { return private_format == LumoGLPixelFormat::RGB; }
    // Whether every texel of the block is fully opaque, so that drawing it with an opaque
    // colour needs no blending; worked out on first use and kept (the block never changes).
    bool FullyOpaque() const;
    bool Mipmapped() const { return private_mipmapped; }
    LumoGLPixelFormat Format() const { return private_format; }
    const std::vector<std::uint8_t>& Data() const { return private_data; }
    // The texture's name in the context with this handle; 0 when it has none there.
    std::uint32_t NameIn(std::uint32_t contextHandle) const;
    // For a fully opaque texture: a second texture of the same texels in the bound context, in
    // the byte order of the window's pixels (BGRA, alpha 255), sampled nearest and clamped to
    // its edge, so that GL can copy it 1:1 where it lands instead of shading every pixel. Made
    // and left bound on first use; afterwards its name, not bound. 0 without a bound context
    // or for a texture that is not fully opaque.
    std::uint32_t OpaqueCopyName();

    LumoGLWrapMode WrapX() const { return private_wrapx; }
    LumoGLWrapMode WrapY() const { return private_wrapy; }
    LumoGLScalingMode Upscaling() const { return private_upscaling; }
    LumoGLScalingMode Downscaling() const { return private_downscaling; }
    void SetWrapX(LumoGLWrapMode mode);
    void SetWrapY(LumoGLWrapMode mode);
    void SetUpscaling(LumoGLScalingMode mode);
    void SetDownscaling(LumoGLScalingMode mode);

    // A picture fit for a texture: sides that are powers of two, the picture padded (at the
    // top-left corner, the rest see-through where a mask is made) or stretched; the
    // see-through white of a picture without mask becomes a mask. The picture itself when it
    // fits already; the caller's picture is never changed.
    static PicturePtr private_sanitise_picture(const PicturePtr& pic, bool stretch);

private:
    // The main construction on a picture of the logical size.
    void Construct(const PicturePtr& pic, LumoGLPixelFormat format, const LumoGLPictureOptions& options);
    // Fills the block, format and actual sides from a sanitised picture; raises
    // LumoGLException "Unsupported image format" for other formats.
    void private_copy_picture_data(const Picture& pic, LumoGLPixelFormat format);
    // The block rebuilt as a picture of the actual size, and its mask for formats with alpha.
    void private_get_picture_from_data(PicturePtr& picture, PicturePtr& mask) const;
    void TakeOptions(const LumoGLPictureOptions& options);
    void ApplyParameters();
    std::int32_t MinFilter() const;
    // Whether this texture is the bound one of the bound context.
    bool IsBoundTexture() const;

    std::vector<std::uint8_t> private_data;
    LumoGLPixelFormat private_format = LumoGLPixelFormat::RGB;
    std::map<std::uint32_t, std::uint32_t> private_ids_by_context;
    std::map<std::uint32_t, std::uint32_t> private_copy_ids_by_context;
    bool private_mipmapped = false;
    LumoGLWrapMode private_wrapx = LumoGLWrapMode::Clamp;
    LumoGLWrapMode private_wrapy = LumoGLWrapMode::Clamp;
    LumoGLScalingMode private_upscaling = LumoGLScalingMode::Nearest;
    LumoGLScalingMode private_downscaling = LumoGLScalingMode::Linear;
    std::uint32_t private_actual_width = 0;
    std::uint32_t private_actual_height = 0;
    std::uint32_t private_height = 0;
    std::uint32_t private_width = 0;
    bool private_padded = false;
    // FullyOpaque's answer: -1 until worked out, then 0 or 1.
    mutable std::int8_t private_fully_opaque = -1;
    // Made by the first GetPicture and kept.
    PicturePtr private_picture;
    PicturePtr private_mask;
};
