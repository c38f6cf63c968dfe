#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class LumoGLPicture;

// A text in a font and style turned into an alpha-only texture, drawn as one quad in the
// current GL colour. The font state lives here (measured on a tiny 72-dpi picture, so that a
// size is in pixels); the texture is rendered on first demand and dropped when a property that
// shapes it changes value.
class LumoGLStringTexture {
public:
    explicit LumoGLStringTexture(const QString& text);
    LumoGLStringTexture(const LumoGLStringTexture&) = delete;
    LumoGLStringTexture& operator=(const LumoGLStringTexture&) = delete;

    // Changes nothing on a live object (the measuring picture exists already).
    void Constructor(const QString& text);

    const QString& Text() const { return private_text; }
    void SetText(const QString& text);
    const QString& FontName() const { return fontName_; }
    void SetFontName(const QString& name);
    bool Bold() const { return private_font.bold(); }
    void SetBold(bool value);
    bool Italic() const { return private_font.italic(); }
    void SetItalic(bool value);
    bool Underline() const { return private_font.underline(); }
    void SetUnderline(bool value);
    std::int32_t WrapWidth() const { return private_wrap_width; }
    void SetWrapWidth(std::int32_t width);
    std::int32_t FontSize() const { return std::int32_t(fontSize_); }
    void SetFontSize(std::int32_t size);
    bool Condense() const { return private_condense; }
    void SetCondense(bool value);

    // Metrics, measured afresh on every read.
    std::int32_t TextDirection() const;
    double Width() const;
    std::int32_t Height() const;
    std::int32_t Ascent() const;
    std::int32_t Descent() const;
    std::int32_t LineHeight() const;

    // The texture of the present state, rendered when needed.
    const std::shared_ptr<LumoGLPicture>& Texture();
    bool HasTexture() const { return private_texture != nullptr; }

    // x is the text's left end and y its first baseline.
    void Draw(float x, float y);
    void Blit(std::int32_t x, std::int32_t y);

    // The font a name and size stand for: "System" and "SmallSystem" are the platform's
    // interface font; other names go to the font matcher, which gives a metric-compatible
    // face where the named one is missing.
    static QFont FontFor(const QString& name, double size);

private:
    void DropTexture() { private_texture.reset(); }
    void ApplyFont();

    QFont private_font;
    std::shared_ptr<LumoGLPicture> private_texture;
    QString private_text;
    std::int32_t private_wrap_width = 0;
    bool private_condense = false;
    // The 1 × 1 measuring picture.
    QImage private_picture;
    QString fontName_;
    double fontSize_ = 12;
};
