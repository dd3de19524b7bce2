/*
 * Checks text drawing end to end: strings are split into runs by the face that has their glyphs,
 * laid out under wrapping, best fit, outline and scale settings, and rasterised to surfaces or
 * cached sprites. The fixture tests look at runs, layout numbers and raw pixels through one
 * renderer per test. The cache tests build renderers of their own, because the bounds on entries
 * and bytes are constructor arguments. Surfaces from RenderSurface belong to the test, which has
 * to free them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "engine/resources/Sprite.h"

using namespace engine;

namespace {

class TextRendererTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without usable
  // fonts.
  void SetUp() override { ASSERT_TRUE(text.fonts().ok()); }

  // The face is used as an index without a bounds check, so pass only one that came from a run.
  bool IsThaiFace(int face) {
    return text.fonts().faces()[static_cast<size_t>(face)].family.find("Thai") != std::string::npos;
  }

  TextRequest Request(std::string s, float size = 40) {
    TextRequest r;
    r.text = std::move(s);
    r.style.fontSize = size;
    r.color = Color::white();
    return r;
  }

  // Columns [x0, x1) of the surface that hold any visible pixel.
  static int InkColumns(SDL_Surface* s, int x0, int x1) {
    int count = 0;
    // Both ends are clamped to the surface, so a range that reaches past an edge simply counts
    // fewer columns.
    for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x) {
      for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped as bytes before being
        // read as 32-bit pixels.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // The top byte is read as alpha, and the threshold of 64 out of 255 leaves out faint
        // antialiased edges.
        if ((row[x] >> 24) > 64) {
          ++count;
          break;
        }
      }
    }
    return count;
  }

  TextRenderer text;
};

struct RunCase {
  const char* text;
  // Its length is also the expected number of runs.
  std::vector<bool> thai;  // per expected run: drawn with the Thai face
};

TEST_F(TextRendererTest, SplitsRunsByTheFaceThatHasTheGlyphs) {
  const RunCase cases[] = {
      {"คะแนน 100", {true, false}},    {"Score 100", {false}},
      {"Level 5 ระดับ", {false, true}}, {"ได้ 2 ครั้ง!", {true, false, true, false}},  // the Thai face has no "!" either
      {"Счёт: 25", {false}},           {"Điểm số: 7", {false}},
      {"Puan: ğüşİı 9", {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = text.fonts().SplitRuns(c.text);
    // Fatal on purpose: the loop below indexes the expected values by run number.
    ASSERT_EQ(runs.size(), c.thai.size());
    std::string joined;
    for (size_t i = 0; i < runs.size(); ++i) {
      joined += runs[i].text;
      EXPECT_EQ(IsThaiFace(runs[i].face), c.thai[i]) << "run " << i << ": " << runs[i].text;
      for (char32_t ch : FontLibrary::DecodeUtf8(runs[i].text)) {
        // Combining marks are exempt from the glyph check, so a run may carry one that its face
        // does not provide by itself.
        EXPECT_TRUE(FontLibrary::IsCombining(ch) || text.fonts().Provides(runs[i].face, ch))
            << "U+" << std::hex << static_cast<uint32_t>(ch) << " in run " << i;
      }
    }
    // Splitting may neither lose nor reorder text, so the runs put together give back the input
    // byte for byte.
    EXPECT_EQ(joined, c.text);
  }
}

TEST_F(TextRendererTest, FullWidthPunctuationFallsBackToItsAsciiTwin) {
  // The escape takes exactly four hex digits, so this is the full-width colon followed by 120. The
  // substitution shows in the run text itself, which is why the joined result differs from the
  // input here.
  auto runs = text.fonts().SplitRuns("Exp\uFF1A120");
  std::string joined;
  for (const auto& run : runs) {
    joined += run.text;
    for (char32_t ch : FontLibrary::DecodeUtf8(run.text)) EXPECT_TRUE(text.fonts().Provides(run.face, ch));
  }
  EXPECT_EQ(joined, "Exp:120");
}

TEST_F(TextRendererTest, ThaiLineWithANumberShowsBoth) {
  SDL_Surface* word = text.RenderSurface(Request("คะแนน"));
  SDL_Surface* line = text.RenderSurface(Request("คะแนน 100"));
  ASSERT_NE(word, nullptr);
  ASSERT_NE(line, nullptr);
  EXPECT_GT(InkColumns(word, 0, word->w), word->w / 2);
  // The digits are drawn right of where the Thai word ends (plus its space).
  EXPECT_GT(line->w, word->w + 30);
  EXPECT_GT(InkColumns(line, word->w + 8, line->w), 20);
  SDL_FreeSurface(word);
  SDL_FreeSurface(line);
}

TEST_F(TextRendererTest, WrapsBestFitsAndOutlines) {
  TextRequest wrapped = Request("one two three four five six seven", 30);
  wrapped.style.wrap = true;
  wrapped.box = {200, 500};
  TextLayout l = text.Layout(wrapped);
  EXPECT_GE(l.lines.size(), 3u);
  for (const auto& line : l.lines) EXPECT_LE(line.width, 200);

  // This text has no spaces, so wrapping has to find break points between its letters.
  TextRequest thai = Request("สวัสดีครับยินดีต้อนรับสู่เกม", 30);
  thai.style.wrap = true;
  thai.box = {150, 500};
  TextLayout t = text.Layout(thai);
  EXPECT_GE(t.lines.size(), 2u);
  for (const auto& line : t.lines) EXPECT_LE(line.width, 150);

  // Best fit starts from the requested 80 and has to come down until both width and height are
  // within the box.
  TextRequest fit = Request("A rather long title", 80);
  fit.style.bestFit = true;
  fit.style.minFontSize = 10;
  fit.box = {300, 100};
  TextLayout f = text.Layout(fit);
  EXPECT_LT(f.pixelSize, 80);
  EXPECT_LE(f.width, 300);
  EXPECT_LE(f.height, 100);
  // Nothing readable fits 5 by 5, so shrinking stops at the minimum size instead of going on until
  // the text fits.
  fit.box = {5, 5};
  EXPECT_EQ(text.Layout(fit).pixelSize, 10);

  TextRequest plain = Request("Go", 40), outlined = Request("Go", 40);
  outlined.style.outline = true;
  outlined.style.outlineThickness = 3;
  TextLayout a = text.Layout(plain), b = text.Layout(outlined);
  // The outline adds its thickness on both sides of each axis: 2 x 3 = 6.
  EXPECT_EQ(b.width, a.width + 6);
  EXPECT_EQ(b.height, a.height + 6);

  // Design units scale with the canvas.
  TextRequest half = Request("Go", 40);
  half.pixelScale = 0.5f;
  EXPECT_EQ(text.Layout(half).pixelSize, 20);
}

// An outline is drawn with its text's face; drawn again in a later frame (a counter), it gets
// a face of its own. Whichever way, and in any order, each text comes out the same.
TEST_F(TextRendererTest, AnOutlineSharesItsTextsFaceUntilDrawnOftenAndDrawsTheSameEitherWay) {
  // Takes over the surface and frees it. A null surface gives an empty vector, while a drawn one
  // holds at least its width.
  auto pixels = [](SDL_Surface* s) {
    std::vector<uint32_t> out;
    if (!s) return out;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      // Copies only the visible width of each row, because padding bytes could differ between
      // equal pictures.
      out.insert(out.end(), row, row + s->w);
    }
    // The width is added so that pictures with the same pixels in another shape do not compare
    // equal.
    out.push_back(static_cast<uint32_t>(s->w));
    SDL_FreeSurface(s);
    return out;
  };
  TextRequest plain = Request("Level 12", 37), outlined = Request("Level 12", 37);
  plain.color = outlined.color = Color{1, 0.8f, 0.2f, 1};
  outlined.style.outline = true;
  outlined.style.outlineThickness = 3;
  outlined.style.outlineColor = Color{0.1f, 0.1f, 0.4f, 1};

  const auto plainFirst = pixels(text.RenderSurface(plain));
  // Taken after the plain text has opened its face, so any later growth comes from the outlined
  // draws.
  const size_t faces = text.fonts().openCount();
  const auto outlinedShared = pixels(text.RenderSurface(outlined));
  const auto plainAfter = pixels(text.RenderSurface(plain));
  EXPECT_EQ(text.fonts().openCount(), faces);

  // The pause makes the next outlined draw count as one in a later frame, which is what earns it a
  // face of its own.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const auto outlinedOwn = pixels(text.RenderSurface(outlined));
  EXPECT_EQ(text.fonts().openCount(), faces + 1);
  const auto plainLast = pixels(text.RenderSurface(plain));

  // A renderer that has never drawn the plain text gives the reference picture for the outline.
  TextRenderer fresh;
  const auto outlinedFirst = pixels(fresh.RenderSurface(outlined));
  // Without this, renders that all failed would compare equal as empty vectors.
  ASSERT_FALSE(plainFirst.empty());
  EXPECT_EQ(plainAfter, plainFirst);
  EXPECT_EQ(plainLast, plainFirst);
  EXPECT_EQ(outlinedShared, outlinedFirst);
  EXPECT_EQ(outlinedOwn, outlinedFirst);
  EXPECT_NE(outlinedFirst, plainFirst);
}

TEST(TextRendererCache, KeepsPicturesAndEvictsTheLeastRecentlyUsed) {
  // Room for two pictures, so a third distinct one has to push one out.
  TextRenderer text(2);
  TextRequest a{"A", {}, Color::white(), 1, {}}, b{"B", {}, Color::white(), 1, {}}, c{"C", {}, Color::white(), 1, {}};
  auto ta = text.Render(a);
  ASSERT_NE(ta.sprite, nullptr);
  EXPECT_TRUE(ta.sprite->transient());
  EXPECT_EQ(ta.sprite->width(), ta.width);
  EXPECT_EQ(text.Render(a).sprite, ta.sprite);
  TextRequest faded = a;
  faded.color.a = 0.3f;  // alpha is applied when drawing
  EXPECT_EQ(text.Render(faded).sprite, ta.sprite);
  TextRequest red = a;
  red.color = {1, 0, 0, 1};
  EXPECT_NE(text.Render(red).sprite, ta.sprite);
  EXPECT_EQ(text.cacheSize(), 2u);
  // Four Render calls so far, but only white and red needed drawing; the repeat and the faded one
  // were hits.
  EXPECT_EQ(text.TakeRasterisedCount(), 2) << "a hit rasterises nothing";
  text.Render(a);  // now the most recent
  text.Render(b);  // evicts red
  EXPECT_EQ(text.cacheSize(), 2u);
  EXPECT_EQ(text.Render(a).sprite, ta.sprite);
  // The hit above made A the most recent again, so B is the one that makes room for C.
  text.Render(c);
  EXPECT_EQ(text.cacheSize(), 2u);
}

TEST(TextRendererCache, StaysWithinItsBytes) {
  TextRequest big{"A long line of text to fill the cache", {}, Color::white(), 2, {}};
  TextRenderer probe;
  // Four bytes for each pixel of the picture, used as the unit for the byte bounds below.
  const size_t one = static_cast<size_t>(probe.Render(big).width) * static_cast<size_t>(probe.Render(big).height) * 4;
  // The entry limit of 100 is out of reach, so bytes decide. Two and a half pictures leave room
  // for two, with slack for the digit that makes each text a little wider.
  TextRenderer text(100, one * 2 + one / 2);
  for (int i = 0; i < 5; ++i) {
    TextRequest r = big;
    r.text += std::to_string(i);
    text.Render(r);
    EXPECT_LE(text.cacheBytes(), one * 2 + one / 2);
  }
  EXPECT_EQ(text.cacheSize(), 2u);

  // A window made smaller lowers the bound: the least recently used go at once.
  TextRequest last = big;
  // The same text as the loop's last round, so rendering it is a hit on the newest entry.
  last.text += "4";
  const auto kept = text.Render(last).sprite;
  // One and a half pictures leave room for just one, and it has to be the one used last.
  text.SetCacheBytes(one + one / 2);
  EXPECT_EQ(text.cacheSize(), 1u);
  EXPECT_LE(text.cacheBytes(), one + one / 2);
  EXPECT_EQ(text.Render(last).sprite, kept);
}

}  // namespace
