// String textures and the drawing object's text members.
#include "gl/GlTestSupport.h"
#include "gl/LumoGL.h"
#include "gl/LumoGLGraphics.h"
#include "gl/LumoGLPicture.h"
#include "gl/LumoGLStringTexture.h"
#include "gl/LumoGLTextureCache.h"
#include "support/RecordingGlApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

using Args = std::vector<double>;

namespace {

// A drawing object on a fake context, the cache's settings put back afterwards.
class LumoGLTextTest : public ::testing::Test {
protected:
    // Comes before the context and the drawing object because members are built in this order and
    // those two already call GL.
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 256, 256);
    std::shared_ptr<LumoGLGraphics> g = f.context->Graphics();

    // The cache is shared by the whole process, so entries from earlier tests would upset the
    // counts.
    void SetUp() override { LumoGLGraphics::ClearCache(); }
    void TearDown() override
    {
        // These settings are static as well and would leak into later tests; -1 stands for no
        // limit.
        LumoGLGraphics::SetCacheSize(-1);
        LumoGLGraphics::CacheStrings = true;
        LumoGLGraphics::ClearCache();
    }
    // Counts keys rather than texts: two texts under one key are one.
    static int Count() { return LumoGLGraphics::private_cache().Count(); }
};

// Two different texts whose hashes agree (a 32-bit hash repeats within some 10^5 texts).
std::pair<QString, QString> Colliding()
{
    const auto text = [](int i) { return QStringLiteral("t") + QString::number(i); };
    // Maps each hash to the number of the first text that produced it.
    std::unordered_map<std::int32_t, int> seen;
    seen.reserve(1 << 20);
    // There is no upper bound: the loop ends at the first repeated hash.
    for (int i = 0;; ++i) {
        // When the hash is already present, emplace leaves the stored entry alone and returns it,
        // so entry->second is the earlier number and i the later one.
        const auto [entry, added] = seen.emplace(LumoGLGraphics::private_text_hash(text(i)), i);
        if (!added)
            return {text(entry->second), text(i)};
    }
}

}  // namespace

TEST(LumoGLStringTexture, SettersDropTheTextureOnlyWhenTheValueChanges)
{
    LumoGLStringTexture text(QStringLiteral("word"));
    // The texture is made on request, so this call is needed before there is one to keep or drop.
    text.Texture();
    EXPECT_TRUE(text.HasTexture());
    text.SetText(QStringLiteral("word"));
    text.SetFontSize(text.FontSize());
    // An upper-case name counts as the same font, unlike the text below, where case matters.
    text.SetFontName(text.FontName().toUpper());
    text.SetBold(false);
    EXPECT_TRUE(text.HasTexture()) << "same values keep it";
    text.SetText(QStringLiteral("WORD"));
    EXPECT_FALSE(text.HasTexture()) << "letter case counts in the text";
    EXPECT_EQ(text.Text(), QStringLiteral("WORD"));
    text.Texture();
    const double width = text.Width();
    text.SetCondense(true);
    EXPECT_FALSE(text.HasTexture());
    EXPECT_EQ(text.Width(), width) << "condensing changes no metric";

    // Calling this on an object that is already constructed has no effect.
    text.Constructor(QStringLiteral("other"));
    EXPECT_EQ(text.Text(), QStringLiteral("WORD")) << "a live object keeps its text";
}

TEST(LumoGLStringTexture, MetricsAndTheTextureSize)
{
    LumoGLStringTexture text(QStringLiteral("A fairly long line of text to wrap"));
    const double full = text.Width();
    const std::int32_t lineHeight = text.LineHeight();
    EXPECT_GT(full, 50);
    EXPECT_EQ(text.Height(), lineHeight) << "measured unwrapped (at 10000)";
    EXPECT_EQ(text.Descent(), lineHeight - text.Ascent());
    text.SetWrapWidth(50);
    // A wrapped text reports the wrap width itself, not the width of its longest line.
    EXPECT_EQ(text.Width(), 50);
    EXPECT_GT(text.Height(), lineHeight);
    // Zero turns wrapping off again, so the texture below is sized for the single line that full
    // was measured on.
    text.SetWrapWidth(0);

    const auto& texture = text.Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Format(), LumoGLPixelFormat::Alpha);
    EXPECT_EQ(texture->Upscaling(), LumoGLScalingMode::Nearest);
    EXPECT_FALSE(texture->Padded());
    // The text has a margin of half a line height on each side, which adds one line height to the
    // width and makes a single line two line heights tall before rounding.
    EXPECT_EQ(texture->Width(),
              LumoGL::private_round_to_power_of_two(std::uint32_t(std::int32_t(std::ceil(full) + lineHeight))));
    EXPECT_EQ(texture->Height(), LumoGL::private_round_to_power_of_two(std::uint32_t(2 * lineHeight)));

    // The empty text is still a blank line's texture.
    LumoGLStringTexture empty{QString()};
    EXPECT_GE(empty.Texture()->Height(), std::uint32_t(empty.LineHeight()));
    EXPECT_GE(empty.Texture()->Width(), std::uint32_t(empty.LineHeight()));
    const auto& data = empty.Texture()->Data();
    // A blank line has no ink, so every alpha byte is zero.
    EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](std::uint8_t a) { return a == 0; }));
}

TEST(LumoGLStringTexture, DrawPlacesTheBaselineAtY)
{
    RecordingGlApi gl;
    FakeContext f = MakeFakeContext(LumoGLContext::Kind::Offscreen, nullptr, 64, 64);
    LumoGLStringTexture text(QStringLiteral("Hi"));
    text.Draw(10, 20);
    const auto vertices = gl.CallsNamed("Vertex2d");
    ASSERT_EQ(vertices.size(), 4u);
    // The margin around the text inside its texture; dividing by 2.0 keeps the half, so a line
    // height of 15 gives 7.5.
    const double h = text.LineHeight() / 2.0;
    EXPECT_DOUBLE_EQ(vertices[0].args[0], 10 - h);
    // The first corner is the texture's top left. It lies the margin plus the ascent above y,
    // which puts the baseline at exactly 20.
    EXPECT_DOUBLE_EQ(vertices[0].args[1], 20 - h - text.Ascent());
}

TEST_F(LumoGLTextTest, TextsAreCachedByTheirSettingsAndText)
{
    g->DrawString(QStringLiteral("Score"), 5, 20);
    g->DrawString(QStringLiteral("Score"), 5, 40);
    EXPECT_EQ(Count(), 1) << "drawn twice, cached once";
    // Taken while Bold is off, so the lookup at the end can show that this key still leads to the
    // same texture object.
    const QString plainKey = g->private_string_cache_key(QStringLiteral("Score"));
    const auto first = LumoGLGraphics::private_cache().FindText(plainKey, QStringLiteral("Score"));
    ASSERT_NE(first, nullptr);
    g->SetBold(true);
    g->DrawString(QStringLiteral("Score"), 5, 20);
    EXPECT_EQ(Count(), 2);
    g->SetBold(false);
    g->DrawString(QStringLiteral("Score"), 5, 20);
    EXPECT_EQ(Count(), 2) << "clearing Bold finds the first again";
    EXPECT_EQ(LumoGLGraphics::private_cache().FindText(plainKey, QStringLiteral("Score")), first);

    g->SetTextFont(QStringLiteral("Geneva"));
    g->SetTextSize(12);
    g->SetBold(true);
    EXPECT_TRUE(g->private_string_cache_key(QStringLiteral("x")).startsWith(QStringLiteral("0b12Geneva|")));
    // The key holds the settings, then a bar, then the hash of the text and not the text itself,
    // so different texts can end up under one key.
    EXPECT_EQ(g->private_string_cache_key(QStringLiteral("x")),
              QStringLiteral("0b12Geneva|") + QString::number(LumoGLGraphics::private_text_hash(QStringLiteral("x"))));
}

TEST_F(LumoGLTextTest, TextsSharingAKeyAreToldApartByTheirText)
{
    const auto [a, b] = Colliding();
    const QString key = g->private_string_cache_key(a);
    EXPECT_EQ(key, g->private_string_cache_key(b));
    // The first text uses one of two places, so there is still room when the second text comes and
    // it is added under the same key.
    LumoGLGraphics::SetCacheSize(2);
    g->DrawString(a, 0, 20);
    g->DrawString(b, 0, 20);
    EXPECT_EQ(Count(), 1);
    const auto pairs = LumoGLGraphics::private_cache().TextsUnder(key);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_NE(pairs[0].second, pairs[1].second);
    // Texts under a key are kept in the order they were drawn.
    EXPECT_EQ(pairs[1].second->Text(), b);

    // With room for one entry only, a further text under the key is drawn without being added.
    LumoGLGraphics::ClearCache();
    LumoGLGraphics::SetCacheSize(1);
    g->DrawString(a, 0, 20);
    // The first text has filled the only place, so this one is drawn but not stored, although its
    // key exists already.
    g->DrawString(b, 0, 20);
    EXPECT_EQ(LumoGLGraphics::private_cache().TextsUnder(key).size(), 1u);
}

TEST_F(LumoGLTextTest, WithoutTheCacheTheTextStateDrawsAndKeepsItsTexture)
{
    LumoGLGraphics::CacheStrings = false;
    g->DrawString(QStringLiteral("same"), 0, 20);
    // A copy of the shared pointer, which keeps this texture alive; a later one therefore cannot
    // sit at the same address and pass for it.
    const auto texture = g->private_string().Texture();
    g->DrawString(QStringLiteral("same"), 0, 20);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(g->private_string().Texture(), texture) << "an unchanging text renders once";
    g->DrawString(QStringLiteral("other"), 0, 20);
    EXPECT_NE(g->private_string().Texture(), texture);
}

TEST_F(LumoGLTextTest, OwnColoursDrawBlackThenPutTheColourBack)
{
    g->SetForeColor(LumoGLColor{200, 10, 10, 128});
    gl.ClearCalls();
    // The last argument asks for the text's own colours, so the fore colour has to be set aside
    // while it draws.
    g->DrawString(QStringLiteral("Hi"), 0, 20, 0, false, false);
    const auto black = gl.CallsNamed("Color3ubv");
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black[0].args, (Args{0, 0, 0}));
    // The last four-part colour call has to be the fore colour again, including its alpha of 128,
    // or later shapes would come out black.
    EXPECT_EQ(gl.CallsNamed("Color4ubv").back().args, (Args{200, 10, 10, 128}));
    gl.ClearCalls();
    g->DrawString(QStringLiteral("Hi"), 0, 20);
    EXPECT_EQ(gl.Count("Color3ubv"), 0u) << "in the current colour";
}

TEST_F(LumoGLTextTest, MeasurementsLeaveTheirSettingsInTheTextState)
{
    const QString longText = QStringLiteral("a rather long text that is wider than fifty pixels");
    // The wrap width of 50 stays in the object's text state, and the width measured next depends
    // on it.
    g->DrawString(QStringLiteral("x"), 0, 20, 50, false);
    EXPECT_LE(g->StringWidth(longText), 50);
    // Called for its side effect: a wrap width of 0 switches wrapping off for the measurement that
    // follows.
    g->StringHeight(longText, 0);
    EXPECT_GT(g->StringWidth(longText), 50);
    EXPECT_EQ(g->StringHeight(longText, 0), g->TextHeight());
    EXPECT_EQ(g->StringDirection(QStringLiteral("abc")), 0);
    EXPECT_EQ(g->TextSize(), 12);
    auto clip = g->Clip(0, 0, 10, 10);
    g->SetItalic(true);
    // Each drawing object has a text state of its own, so italics set on g do not reach the clip.
    EXPECT_FALSE(clip->Italic()) << "a clip starts with the default settings";
}
