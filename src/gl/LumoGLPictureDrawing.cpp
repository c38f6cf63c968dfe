// LumoGLPicture's side that talks to GL: upload and binding per context, deferred deletion,
// parameters, drawing, tiling and blitting.
#include "gl/LumoGLPicture.h"

#include "gl/GlApi.h"
#include "gl/GlConstants.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLContext.h"

#include <algorithm>
#include <cmath>

// GL deletes a name in the current context alone, and the same number may stand for another
// texture in another context. So a name is deleted here only when its own context is bound; for
// another live context it is queued under that context's handle.
LumoGLPicture::~LumoGLPicture()
{
    LumoGLContext* current = LumoGLContext::Bound();
    for (const auto* names : {&private_ids_by_context, &private_copy_ids_by_context}) {
        for (const auto& [handle, name] : *names) {
            if (current && current->Handle() == handle)
                Gl().DeleteTextures(1, &name);
            else if (LumoGL::IsLiveContext(handle))
                LumoGL::QueueDeletedTexture(handle, name);
            // A context that is gone took its names with it.
        }
    }
}

// GL never hands out 0 as a texture name, so 0 can't be mistaken for an uploaded texture.
std::uint32_t LumoGLPicture::NameIn(std::uint32_t contextHandle) const
{
    const auto entry = private_ids_by_context.find(contextHandle);
    return entry == private_ids_by_context.end() ? 0 : entry->second;
}

// The first call in a context uploads the block and records the name; later calls only rebind it.
// The parameters are sent on each call because the setters reach GL only while this texture is the
// bound one, so a texture object in another context can still carry older modes.
void LumoGLPicture::Bind()
{
    LumoGLContext* context = LumoGLContext::Bound();
    if (!context)
        return;
    const std::uint32_t key = context->Handle();
    const auto entry = private_ids_by_context.find(key);
    if (entry != private_ids_by_context.end()) {
        Gl().BindTexture(GlConstants::kTexture2D, entry->second);
    } else {
        std::uint32_t name = 0;
        Gl().GenTextures(1, &name);
        Gl().BindTexture(GlConstants::kTexture2D, name);
        // The block's rows follow each other without gaps, while GL by default expects each row to
        // start on a multiple of 4 bytes: an RGB row 2 pixels wide has 6 bytes and would be read
        // as 8.
        Gl().PixelStorei(GlConstants::kUnpackAlignment, 1);
        const auto format = std::uint32_t(private_format);
        // A nonzero result means that the mipmaps could not be built. Clearing the flag sends the
        // block as a single level below and keeps MinFilter from choosing a mipmap filter, which
        // would leave a texture without its smaller levels incomplete.
        if (private_mipmapped &&
            Gl().Build2DMipmaps(GlConstants::kTexture2D, std::int32_t(format), std::int32_t(private_actual_width),
                                std::int32_t(private_actual_height), format, GlConstants::kUnsignedByte,
                                private_data.data()) != 0)
            private_mipmapped = false;
        if (!private_mipmapped)
            Gl().TexImage2D(GlConstants::kTexture2D, 0, std::int32_t(format), std::int32_t(private_actual_width),
                            std::int32_t(private_actual_height), 0, format, GlConstants::kUnsignedByte,
                            private_data.data());
        private_ids_by_context[key] = name;
    }
    ApplyParameters();
    context->SetTexture(shared_from_this());
}

// The first call binds the copy behind the context's back: SetTexture is not called, so the
// context still records the earlier texture. A caller has to bind that texture's own name again
// afterwards, as LumoGLQuadBatch::Draw does.
std::uint32_t LumoGLPicture::OpaqueCopyName()
{
    LumoGLContext* context = LumoGLContext::Bound();
    if (!context || !FullyOpaque())
        return 0;
    const auto entry = private_copy_ids_by_context.find(context->Handle());
    if (entry != private_copy_ids_by_context.end())
        return entry->second;
    const std::size_t texels = std::size_t(private_actual_width) * private_actual_height;
    // Bytes per texel, worked out from the block itself: 64 × 64 texels in 12288 bytes give 3. The
    // lower bound of 1 avoids dividing by zero for an empty block.
    const std::size_t step = private_data.size() / std::max<std::size_t>(texels, 1);
    // Filling with 255 sets each alpha byte in advance; the loop writes only the three colour
    // bytes.
    std::vector<std::uint8_t> bgra(texels * 4, 255);
    for (std::size_t i = 0; i < texels; ++i) {
        const std::uint8_t* texel = private_data.data() + i * step;
        // Grey formats give the same byte to all three channels.
        const bool grey = step < 3;
        bgra[4 * i] = texel[grey ? 0 : 2];
        bgra[4 * i + 1] = texel[grey ? 0 : 1];
        bgra[4 * i + 2] = texel[0];
    }
    std::uint32_t name = 0;
    Gl().GenTextures(1, &name);
    Gl().BindTexture(GlConstants::kTexture2D, name);
    Gl().PixelStorei(GlConstants::kUnpackAlignment, 1);
    // Unsized: GL keeps the texels blue first, as they come, so that they copy plainly into
    // the window and into a layer of the window's order.
    Gl().TexImage2D(GlConstants::kTexture2D, 0, std::int32_t(GlConstants::kRGBA), std::int32_t(private_actual_width),
                    std::int32_t(private_actual_height), 0, GlConstants::kBGRA, GlConstants::kUnsignedByte,
                    bgra.data());
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMinFilter, std::int32_t(GlConstants::kNearest));
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMagFilter, std::int32_t(GlConstants::kNearest));
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapS, std::int32_t(GlConstants::kClampToEdge));
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapT, std::int32_t(GlConstants::kClampToEdge));
    private_copy_ids_by_context[context->Handle()] = name;
    return name;
}

// Formats without alpha are opaque by definition and need no scan. The others are scanned up to
// the first alpha below 255, and an empty block of theirs counts as not opaque.
bool LumoGLPicture::FullyOpaque() const
{
    if (private_fully_opaque < 0) {
        bool opaque = false;
        std::size_t step = 0;
        switch (private_format) {
        case LumoGLPixelFormat::RGB:
        case LumoGLPixelFormat::Luminance:
            opaque = true;
            break;
        case LumoGLPixelFormat::RGBA:
            step = 4;
            break;
        case LumoGLPixelFormat::LuminanceAlpha:
            step = 2;
            break;
        case LumoGLPixelFormat::Alpha:
            step = 1;
            break;
        }
        if (step != 0) {
            // The alpha byte is the last of each texel.
            opaque = !private_data.empty();
            // Starting at step - 1 visits bytes 3, 7, 11 and so on for RGBA, and 1, 3, 5 for
            // luminance with alpha.
            for (std::size_t i = step - 1; opaque && i < private_data.size(); i += step)
                opaque = private_data[i] == 255;
        }
        private_fully_opaque = opaque ? 1 : 0;
    }
    return private_fully_opaque == 1;
}

// With mipmaps, both filters blend between two levels; the downscaling mode only decides how
// texels are sampled within a level. Passing the plain mode would make GL ignore the smaller
// levels.
std::int32_t LumoGLPicture::MinFilter() const
{
    if (!private_mipmapped)
        return std::int32_t(private_downscaling);
    return std::int32_t(private_downscaling == LumoGLScalingMode::Linear ? GlConstants::kLinearMipmapLinear
                                                                         : GlConstants::kNearestMipmapLinear);
}

// These calls act on whichever texture GL has bound, so this one must be bound first.
void LumoGLPicture::ApplyParameters()
{
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMinFilter, MinFilter());
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMagFilter, std::int32_t(private_upscaling));
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapS, std::int32_t(private_wrapx));
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapT, std::int32_t(private_wrapy));
}

// The setters ask this before calling GL, since otherwise they would change the parameters of
// another texture. A mode set while this returns false is still stored and reaches GL at the next
// Bind.
bool LumoGLPicture::IsBoundTexture() const
{
    const LumoGLContext* context = LumoGLContext::Bound();
    return context && context->Texture().get() == this;
}

void LumoGLPicture::SetWrapX(LumoGLWrapMode mode)
{
    private_wrapx = mode;
    if (IsBoundTexture())
        Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapS, std::int32_t(mode));
}

void LumoGLPicture::SetWrapY(LumoGLWrapMode mode)
{
    private_wrapy = mode;
    if (IsBoundTexture())
        Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapT, std::int32_t(mode));
}

void LumoGLPicture::SetUpscaling(LumoGLScalingMode mode)
{
    private_upscaling = mode;
    if (IsBoundTexture())
        Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMagFilter, std::int32_t(mode));
}

void LumoGLPicture::SetDownscaling(LumoGLScalingMode mode)
{
    private_downscaling = mode;
    if (!IsBoundTexture())
        return;
    // MinFilter rather than the mode itself, so that a mipmapped texture set to Linear gets the
    // linear filter between levels.
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMinFilter, MinFilter());
    Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureMagFilter, std::int32_t(private_upscaling));
}

void LumoGLPicture::Draw(float x, float y, float width, float height, float sourceX, float sourceY,
                         float sourceWidth, float sourceHeight, double angle)
{
    double s0 = double(sourceX) / private_width;
    double s1 = s0 + double(sourceWidth) / private_width;
    double t0 = double(sourceY) / private_height;
    double t1 = t0 + double(sourceHeight) / private_height;
    // The fractions so far are of the picture, which covers only part of a padded block. For 100
    // pixels in a block 128 wide, a source from 50 to 100 gives 0.5 to 1, scaled by 0.78125 to
    // 0.390625 and 0.78125. A stretched picture fills its block and needs no scaling.
    if (private_padded) {
        const double sx = double(private_width) / private_actual_width;
        const double sy = double(private_height) / private_actual_height;
        s0 *= sx, s1 *= sx, t0 *= sy, t1 *= sy;
    }
    LumoGLContext* context = LumoGLContext::Bound();
    if (!context)
        return;
    context->SetTexture(shared_from_this());
    const bool rotated = std::abs(angle) > 0.0001;
    if (rotated) {
        // The half is taken in whole pixels: a width of 25 puts the pivot 12 to the right of x.
        const float cx = x + float(std::int32_t(width) / 2);
        const float cy = y + float(std::int32_t(height) / 2);
        // GL applies the last matrix call to the vertices first: the pivot moves to the origin,
        // the quad turns there, then it moves back. The factor 57.2957795 turns radians into the
        // degrees that Rotatef takes.
        Gl().PushMatrix();
        Gl().Translatef(cx, cy, 0);
        Gl().Rotatef(float(angle * 57.2957795), 0, 0, 1);
        Gl().Translatef(-cx, -cy, 0);
    }
    const float right = x + width;
    const float bottom = y + height;
    Gl().Begin(GlConstants::kQuads);
    Gl().TexCoord2d(s0, t0), Gl().Vertex2d(x, y);
    Gl().TexCoord2d(s1, t0), Gl().Vertex2d(right, y);
    Gl().TexCoord2d(s1, t1), Gl().Vertex2d(right, bottom);
    Gl().TexCoord2d(s0, t1), Gl().Vertex2d(x, bottom);
    Gl().End();
    if (rotated)
        Gl().PopMatrix();
}

void LumoGLPicture::Draw(float x, float y, double angle)
{
    Draw(x, y, float(private_width), float(private_height), 0, 0, float(private_width), float(private_height), angle);
}

// The source has the destination's size, so the picture is cropped and not scaled: 40 × 20 of a
// 100 × 50 picture shows its top-left part.
void LumoGLPicture::Draw(float x, float y, float width, float height, double angle)
{
    Draw(x, y, width, height, 0, 0, width, height, angle);
}

void LumoGLPicture::Tile(float x, float y, float width, float height, float offsetX, float offsetY)
{
    const auto w = float(private_width);
    const auto h = float(private_height);
    if (!private_padded) {
        LumoGLContext* context = LumoGLContext::Bound();
        if (!context)
            return;
        // The picture fills its texture: one quad with repeat wrapping does it.
        const std::shared_ptr<LumoGLPicture> before = context->Texture();
        // Must come before the wrap calls, which act on the bound texture. The wrap fields stay as
        // they are, so the next Bind restores the picture's own modes.
        context->SetTexture(shared_from_this());
        Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapS, std::int32_t(GlConstants::kRepeat));
        Gl().TexParameteri(GlConstants::kTexture2D, GlConstants::kTextureWrapT, std::int32_t(GlConstants::kRepeat));
        // Coordinates past 1 repeat the picture: with w 64, offset 16 and width 160 they run from
        // 0.25 to 2.75, two and a half copies.
        const float s0 = offsetX / w;
        const float s1 = s0 + width / w;
        const float t0 = offsetY / h;
        const float t1 = t0 + height / h;
        Gl().Begin(GlConstants::kQuads);
        Gl().TexCoord2f(s0, t0), Gl().Vertex2f(x, y);
        Gl().TexCoord2f(s1, t0), Gl().Vertex2f(x + width, y);
        Gl().TexCoord2f(s1, t1), Gl().Vertex2f(x + width, y + height);
        Gl().TexCoord2f(s0, t1), Gl().Vertex2f(x, y + height);
        Gl().End();
        context->SetTexture(before);
        return;
    }
    // Padding would show between repeats: the rectangle is covered piece by piece.
    const auto dx = float(offsetX - std::floor(double(offsetX) / w) * w);
    // Rounding down keeps the remainder from going negative: offset -10 with height 50 gives 40.
    const auto dy = float(offsetY - std::floor(double(offsetY) / h) * h);
    // With w 100, width 350 and dx 30, the first piece is 70 wide, 2 whole columns follow and the
    // last piece is 80.
    const float firstW = w - dx;
    const float firstH = h - dy;
    const auto columns = std::int32_t(std::floor(double(width - firstW) / w));
    const auto rows = std::int32_t(std::floor(double(height - firstH) / h));
    const float lastW = (width - firstW) - float(columns) * w;
    const float lastH = (height - firstH) - float(rows) * h;
    const float xFull = x + firstW;
    const float xLast = x + width - lastW;
    const float yFull = y + firstH;
    const float yLast = y + height - lastH;
    // The four corners: pieces on the left start at dx in the picture and those on the right at 0;
    // likewise dy at the top and 0 at the bottom.
    Draw(x, y, firstW, firstH, dx, dy, firstW, firstH, 0);
    Draw(xLast, y, lastW, firstH, 0, dy, lastW, firstH, 0);
    Draw(xLast, yLast, lastW, lastH, 0, 0, lastW, lastH, 0);
    Draw(x, yLast, firstW, lastH, dx, 0, firstW, lastH, 0);
    // Whole-width pieces along the top and bottom edges, between the corners.
    for (std::int32_t i = 0; i < columns; ++i) {
        const float columnX = xFull + float(i) * w;
        Draw(columnX, y, w, firstH, 0, dy, w, firstH, 0);
        Draw(columnX, yLast, w, lastH, 0, 0, w, lastH, 0);
    }
    // Each full row takes a cut piece at either end and whole pictures between them.
    for (std::int32_t j = 0; j < rows; ++j) {
        const float rowY = yFull + float(j) * h;
        Draw(x, rowY, firstW, h, dx, 0, firstW, h, 0);
        Draw(xLast, rowY, lastW, h, 0, 0, lastW, h, 0);
        for (std::int32_t i = 0; i < columns; ++i)
            Draw(xFull + float(i) * w, rowY, 0);
    }
}

void LumoGLPicture::Blit(std::int32_t x, std::int32_t y, float width, float height)
{
    if (width == -10000 && height == -10000) {
        width = float(private_width);
        height = float(private_height);
    }
    // The current matrices transform this position; if it lands outside the view, GL marks it
    // invalid and DrawPixels draws nothing.
    Gl().RasterPos2i(x, y);
    // The negative vertical zoom lays the block's top row at y and the rest below it; the zoom
    // counts device pixels, of which a scaled screen has several to each of the canvas's.
    const LumoGLContext* context = LumoGL::CurrentContext();
    const auto ratio = float(context ? context->PixelRatio() : 1.0);
    // A 128 × 64 block drawn at 256 × 64 with a pixel ratio of 2 gets zooms of 4 and -2.
    Gl().PixelZoom(ratio * width / float(private_actual_width), -ratio * height / float(private_actual_height));
    Gl().PixelStorei(GlConstants::kUnpackAlignment, 1);
    Gl().DrawPixels(std::int32_t(private_actual_width), std::int32_t(private_actual_height),
                    std::uint32_t(private_format), GlConstants::kUnsignedByte, private_data.data());
    // Every other pixel operation of the library draws at zoom 1.
    Gl().PixelZoom(1, 1);
}
