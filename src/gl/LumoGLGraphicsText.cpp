// LumoGLGraphics: text measured and drawn through string textures, cached by font settings.
#include "gl/LumoGLGraphics.h"

#include "gl/GlApi.h"
#include "gl/LumoGLStringTexture.h"
#include "gl/LumoGLTextureCache.h"

namespace {
// Three channels are enough, since GL sets alpha to full when a colour is given without one.
constexpr std::uint8_t kOpaqueBlack[3] = {0, 0, 0};
}  // namespace

LumoGLStringTexture& LumoGLGraphics::private_string()
{
    // Made on first use: a drawing object cut for every tile of every frame never measures.
    if (!private_string_)
        private_string_ = std::make_unique<LumoGLStringTexture>(QString());
    // This one object holds the current font settings and also does the measuring, so the getters
    // and setters below all work on it.
    return *private_string_;
}

std::int32_t LumoGLGraphics::private_text_hash(const QString& text)
{
    // FNV-1a over the UTF-16 code units.
    std::uint32_t hash = 2166136261u;
    for (const QChar c : text) {
        // The unsigned product wraps at 32 bits by design. Different texts can share a hash, which
        // is why DrawString hands the text itself to the cache along with the key.
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return std::int32_t(hash);
}

QString LumoGLGraphics::private_string_cache_key(const QString& text)
{
    LumoGLStringTexture& state = private_string();
    // Each setting that changes the look of the text must be in the key. Wrap width 200, bold,
    // underlined, size 12 and font Serif give 200bu12Serif|, followed by the hash.
    QString key = QString::number(state.WrapWidth());
    if (state.Condense())
        key += QLatin1Char('c');
    if (state.Bold())
        key += QLatin1Char('b');
    if (state.Italic())
        key += QLatin1Char('i');
    if (state.Underline())
        key += QLatin1Char('u');
    key += QString::number(state.FontSize());
    key += state.FontName() + QLatin1Char('|');
    key += QString::number(private_text_hash(text));
    return key;
}

void LumoGLGraphics::DrawString(const QString& text, std::int32_t x, std::int32_t y, std::int32_t wrapWidth,
                                bool condense, bool useColour)
{
    Bind();
    LumoGLStringTexture& state = private_string();
    // The key is built from this state, so text, wrap width and condense must be set before it.
    // They stay set after the call.
    state.SetText(text);
    state.SetWrapWidth(wrapWidth);
    state.SetCondense(condense);
    const QString key = private_string_cache_key(text);
    LumoGLTextureCache& cache = private_cache();
    // The shared pointer keeps the texture alive until the drawing below is done, whatever the
    // cache does with its own.
    std::shared_ptr<LumoGLStringTexture> cached = cache.FindText(key, text);
    LumoGLStringTexture* texture = cached.get();
    if (!texture && private_cache_may_add(CacheKind::Text)) {
        // A separate object is stored because the state changes with later calls. A new font
        // setting must be copied here as well as added to the key.
        cached = std::make_shared<LumoGLStringTexture>(text);
        cached->SetWrapWidth(wrapWidth);
        cached->SetCondense(condense);
        cached->SetBold(state.Bold());
        cached->SetItalic(state.Italic());
        cached->SetUnderline(state.Underline());
        cached->SetFontName(state.FontName());
        cached->SetFontSize(state.FontSize());
        cache.AddText(key, text, cached);
        texture = cached.get();
    }
    // When the cache may not grow, the state draws the text itself, as it already carries the same
    // settings.
    if (!texture)
        texture = &state;
    if (!useColour)
        Gl().Color3ubv(kOpaqueBlack);
    texture->Draw(float(x), float(y));
    // The GL colour outlives the call, so the object's own colour is put back after the black.
    if (!useColour)
        Gl().Color4ubv(private_color.Bytes());
}

void LumoGLGraphics::DrawString(const QString& text, std::int32_t x, std::int32_t y, std::int32_t wrapWidth,
                                bool condense)
{
    DrawString(text, x, y, wrapWidth, condense, true);
}

std::int32_t LumoGLGraphics::StringDirection(const QString& text)
{
    private_string().SetText(text);
    return private_string().TextDirection();
}

std::int32_t LumoGLGraphics::StringHeight(const QString& text, std::int32_t wrapWidth)
{
    private_string().SetText(text);
    // The wrap width stays in the state afterwards; StringWidth does not set one of its own.
    private_string().SetWrapWidth(wrapWidth);
    return private_string().Height();
}

double LumoGLGraphics::StringWidth(const QString& text)
{
    private_string().SetText(text);
    return private_string().Width();
}

std::int32_t LumoGLGraphics::TextAscent() { return private_string().Ascent(); }
std::int32_t LumoGLGraphics::TextHeight() { return private_string().LineHeight(); }
std::int32_t LumoGLGraphics::TextSize() { return private_string().FontSize(); }
// The setters touch only the state. Textures already cached keep their settings, and the next
// DrawString looks under a new key.
void LumoGLGraphics::SetTextSize(std::int32_t size) { private_string().SetFontSize(size); }
QString LumoGLGraphics::TextFont() { return private_string().FontName(); }
void LumoGLGraphics::SetTextFont(const QString& name) { private_string().SetFontName(name); }
bool LumoGLGraphics::Bold() { return private_string().Bold(); }
void LumoGLGraphics::SetBold(bool value) { private_string().SetBold(value); }
bool LumoGLGraphics::Italic() { return private_string().Italic(); }
void LumoGLGraphics::SetItalic(bool value) { private_string().SetItalic(value); }
bool LumoGLGraphics::Underline() { return private_string().Underline(); }
void LumoGLGraphics::SetUnderline(bool value) { private_string().SetUnderline(value); }
