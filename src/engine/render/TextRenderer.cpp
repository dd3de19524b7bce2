/*
 * Goes from a request to a cached picture in stages. Render looks the request up by its key; on a
 * miss RenderSurface has Layout choose a pixel size and LayoutAt break the text into measured
 * lines at that size, then draws the runs where the layout puts them. The pixels are copied into a
 * sprite shared by the cache and the caller. Measuring and drawing fetch fonts with the same
 * hinting flag, which Layout sets, so Layout has to run before a request's fonts are used. Cache
 * entries carry a clock value, by which eviction finds the least recently used.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/resources/Sprite.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// Base characters with the marks that follow them: the units a line may break between.
std::vector<std::u32string> Clusters(const std::u32string& text) {
  // No cluster is empty, which lets BreakBetween and Wrap read element 0 unchecked. A mark with
  // nothing before it starts a cluster of its own.
  std::vector<std::u32string> out;
  for (char32_t c : text) {
    if (!out.empty() && FontLibrary::IsCombining(c)) {
      out.back().push_back(c);
    } else {
      out.emplace_back(1, c);
    }
  }
  return out;
}

// A break after a space leaves that space at the end of the earlier line, where Wrap trims it.
bool BreakBetween(const std::u32string& before, const std::u32string& after) {
  // Thai writes words without spaces, so any cluster boundary is a fair break there.
  return IsSpace(before[0]) || (IsThai(before[0]) && IsThai(after[0]));
}

std::u32string TrimSpaces(std::u32string s) {
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
  size_t lead = 0;
  while (lead < s.size() && IsSpace(s[lead])) ++lead;
  return s.substr(lead);
}

std::u32string Join(const std::vector<std::u32string>& clusters, size_t from, size_t to) {
  std::u32string s;
  for (size_t i = from; i < to; ++i) s += clusters[i];
  return s;
}

// Clamped first, as a value past 255 would wrap in the cast; 0.5 gives 127.5, which rounds to 128.
uint8_t ColourByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

TextRenderer::TextRenderer(size_t cacheLimit, size_t cacheBytes)
    : _cacheLimit(std::max<size_t>(cacheLimit, 1)),
      _cacheByteLimit(cacheBytes),
      _fonts(std::make_unique<FontLibrary>()) {}

TextRenderer::~TextRenderer() { ClearCache(); }

void TextRenderer::ClearCache() {
  _cache.clear();
  _bytes = 0;
}

void TextRenderer::SetCacheBytes(size_t bytes) {
  _cacheByteLimit = bytes;
  while (!_cache.empty() && _bytes > _cacheByteLimit) EvictOldest();
}

int TextRenderer::TakeRasterisedCount() { return std::exchange(_rasterised, 0); }

void TextRenderer::EvictOldest() {
  // The cache must not be empty here, or `oldest` would be the end iterator; both callers check.
  // The size subtracted has to be worked out as Render did when adding it, or the running total
  // drifts.
  auto oldest = std::min_element(_cache.begin(), _cache.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
  _bytes -= static_cast<size_t>(oldest->second.image.width) * static_cast<size_t>(oldest->second.image.height) * 4;
  _cache.erase(oldest);
}

// A run without a font, or one that cannot be measured, adds nothing to the width.
int TextRenderer::MeasureRuns(const std::vector<TextRun>& runs, int pixelSize, bool bold) {
  int total = 0;
  for (const TextRun& run : runs) {
    int w = 0, h = 0;
    if (TTF_Font* font = Font(run.face, pixelSize, bold); font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) {
      total += w;
    }
  }
  return total;
}

// Fills each line until the next cluster would overflow, then goes back to the last fair break.
// With room for three characters of equal width, "ab cd" overflows at "ab c"; the break noted
// after the space is 3, so "ab" goes out and the next line starts at "c".
void TextRenderer::Wrap(const std::u32string& paragraph, int pixelSize, bool bold, float maxWidth,
                        std::vector<std::u32string>& out) {
  auto clusters = Clusters(paragraph);
  auto width = [&](const std::u32string& s) {
    // The joined line is measured whole, since shaping and kerning can make it differ from the sum
    // of its clusters.
    return static_cast<float>(MeasureRuns(_fonts->SplitRuns(FontLibrary::EncodeUtf8(s)), pixelSize, bold));
  };
  size_t start = 0;
  while (start < clusters.size()) {
    size_t end = start + 1;  // a line holds at least one cluster
    size_t lastBreak = 0;    // 0: no break found yet
    while (end < clusters.size()) {
      // Noted before the width test, so a break just ahead of the cluster that overflows still
      // counts.
      if (BreakBetween(clusters[end - 1], clusters[end])) lastBreak = end;
      if (width(TrimSpaces(Join(clusters, start, end + 1))) > maxWidth) break;
      ++end;
    }
    // With no break noted, the word is cut where it overflowed. When the rest of the paragraph
    // fits, the breaks passed on the way are ignored.
    if (end < clusters.size() && lastBreak > start) end = lastBreak;
    out.push_back(TrimSpaces(Join(clusters, start, end)));
    start = end;
    while (start < clusters.size() && IsSpace(clusters[start][0])) ++start;
  }
  // An empty paragraph still gives a line, which keeps blank lines in the height of the block.
  if (clusters.empty()) out.emplace_back();
}

TextLayout TextRenderer::LayoutAt(const std::u32string& text, const TextRequest& request, int pixelSize) {
  TextLayout layout;
  layout.pixelSize = pixelSize;
  const TextStyle& style = request.style;
  // Scaled by the screen and not by `pixelSize`, so best fit shrinks the letters but leaves the
  // outline as thick.
  layout.outline =
      style.outline ? std::max(1, static_cast<int>(std::lround(style.outlineThickness * request.pixelScale))) : 0;
  const float wrapWidth = request.box.x * request.pixelScale - 2.0f * static_cast<float>(layout.outline);

  std::vector<std::u32string> lines;
  size_t from = 0;
  // Stops after the piece with no newline behind it, so a text ending in a newline gets an empty
  // last line.
  for (;;) {
    size_t nl = text.find(U'\n', from);
    std::u32string paragraph = text.substr(from, nl == std::u32string::npos ? std::u32string::npos : nl - from);
    if (style.wrap && wrapWidth > 0) {
      Wrap(paragraph, pixelSize, style.bold, wrapWidth, lines);
    } else {
      lines.push_back(paragraph);
    }
    if (nl == std::u32string::npos) break;
    from = nl + 1;
  }

  // The largest ascent and line skip found in any line serve the whole block, so lines stay evenly
  // spaced when one of them needs a taller face.
  int widest = 0, lineSkip = 0;
  for (const auto& line : lines) {
    TextLine tl;
    tl.runs = _fonts->SplitRuns(FontLibrary::EncodeUtf8(line));
    tl.width = MeasureRuns(tl.runs, pixelSize, style.bold);
    widest = std::max(widest, tl.width);
    for (const TextRun& run : tl.runs) {
      if (TTF_Font* font = Font(run.face, pixelSize, style.bold)) {
        layout.ascent = std::max(layout.ascent, TTF_FontAscent(font));
        lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
      }
    }
    layout.lines.push_back(std::move(tl));
  }
  // No run gave a font, so face 0 supplies the metrics and the lines keep a height.
  if (lineSkip == 0) {
    if (TTF_Font* font = Font(0, pixelSize, style.bold)) {
      lineSkip = TTF_FontLineSkip(font);
      layout.ascent = TTF_FontAscent(font);
    }
  }
  // A line skip of 20 at spacing 1.5 gives 30 pixels; three such lines with an outline of 2 make a
  // height of 94.
  layout.lineHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(lineSkip) * style.lineSpacing)));
  layout.width = widest + 2 * layout.outline;
  layout.height = layout.lineHeight * static_cast<int>(layout.lines.size()) + 2 * layout.outline;
  return layout;
}

TextLayout TextRenderer::Layout(const TextRequest& request) {
  _fonts->Trim();
  // Set before the first font is fetched; RenderSurface draws with the same value after this
  // returns.
  _hinted = request.hinted;
  const std::u32string text = FontLibrary::DecodeUtf8(request.text);
  const int size = std::max(1, static_cast<int>(std::lround(request.style.fontSize * request.pixelScale)));
  const float boxW = request.box.x * request.pixelScale, boxH = request.box.y * request.pixelScale;
  TextLayout layout = LayoutAt(text, request, size);
  if (!request.style.bestFit || boxW <= 0 || boxH <= 0) return layout;
  auto fits = [&](const TextLayout& l) {
    // Half a pixel of slack, since the box is fractional and the layout whole: a width of 100
    // still fits a box of 99.6.
    return static_cast<float>(l.width) <= boxW + 0.5f && static_cast<float>(l.height) <= boxH + 0.5f;
  };
  if (fits(layout)) return layout;
  // Largest size that fits, never below the minimum. Sizes scale the block about linearly,
  // so the search starts where the full size says and walks from there: two or three
  // layouts (each may open the face at a new size) instead of a bisection's five or six.
  const int minimum = std::max(1, static_cast<int>(std::lround(request.style.minFontSize * request.pixelScale)));
  // Also keeps the clamp below valid, which needs `minimum` to be no more than `size - 1`.
  if (minimum >= size) return LayoutAt(text, request, size);
  const double ratio = std::min(boxW / std::max(1, layout.width), boxH / std::max(1, layout.height));
  // The tighter direction decides: size 40, laid out 400 wide for a box of 300, gives 0.75 and a
  // guess of 30. The cap is `size - 1` because the full size has already failed.
  int guess = std::clamp(static_cast<int>(std::floor(size * ratio)), minimum, size - 1);
  TextLayout at = LayoutAt(text, request, guess);
  if (fits(at)) {
    while (guess + 1 < size) {
      TextLayout bigger = LayoutAt(text, request, guess + 1);
      if (!fits(bigger)) break;
      at = std::move(bigger);
      ++guess;
    }
    return at;
  }
  // Ends at the minimum even if that overflows, so the caller gets a layout in any case.
  while (guess > minimum) {
    at = LayoutAt(text, request, --guess);
    if (fits(at)) break;
  }
  return at;
}

SDL_Surface* TextRenderer::RenderSurface(const TextRequest& request, TextLayout* layoutOut) {
  if (request.text.empty() || !_fonts->ok()) return nullptr;
  TextLayout layout = Layout(request);
  if (layoutOut) *layoutOut = layout;
  if (layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_FillRect(target, nullptr, 0);

  const TextStyle& style = request.style;
  const SDL_Color fill{ColourByte(request.color.r), ColourByte(request.color.g), ColourByte(request.color.b), 255};
  const SDL_Color edge{ColourByte(style.outlineColor.r), ColourByte(style.outlineColor.g),
                       ColourByte(style.outlineColor.b), ColourByte(style.outlineColor.a)};
  const int o = layout.outline;
  const int inner = layout.width - 2 * o;
  // Outlines of every run first, so no outline covers a neighbouring run's letters.
  for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLine& line = layout.lines[i];
      int x = o;
      // Lines are aligned within the widest line, not the request's box: with 100 inside and a
      // line of 60, centring moves it by 20 and right alignment by 40.
      if (style.hAlign == HorizontalAlign::Center) x += (inner - line.width) / 2;
      if (style.hAlign == HorizontalAlign::Right) x += inner - line.width;
      const int top = o + static_cast<int>(i) * layout.lineHeight;
      for (const TextRun& run : line.runs) {
        TTF_Font* font = Font(run.face, layout.pixelSize, style.bold);
        // Skipped without moving `x`, in step with MeasureRuns, which gave such a run no width.
        if (!font) continue;
        int w = 0, h = 0;
        // The advance comes from the font without an outline in both passes, so letters land
        // exactly over their outlines.
        TTF_SizeUTF8(font, run.text.c_str(), &w, &h);
        // Puts runs of different faces on one baseline: with a layout ascent of 24, a face whose
        // ascent is 20 starts 4 pixels lower.
        const int y = top + layout.ascent - TTF_FontAscent(font);
        SDL_Surface* glyphs = nullptr;
        if (pass == 0) {
          if (TTF_Font* edged = Font(run.face, layout.pixelSize, style.bold, o)) {
            glyphs = TTF_RenderUTF8_Blended(edged, run.text.c_str(), edge);
          }
        } else {
          glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), fill);
        }
        if (glyphs) {
          // Straight-alpha glyphs blended onto a cleared surface leave premultiplied pixels.
          SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
          // The outlined picture is larger by `o` on each side, so it starts that much further up
          // and left to surround the letters.
          SDL_Rect dst{pass == 0 ? x - o : x, pass == 0 ? y - o : y, glyphs->w, glyphs->h};
          SDL_BlitSurface(glyphs, nullptr, target, &dst);
          SDL_FreeSurface(glyphs);
        }
        x += w;
      }
    }
  }
  return target;
}

// Whatever changes the pixels has to be added here, or two different texts would share a picture.
// Numbers are kept to hundredths, so 1.234 and 1.23 both become 123.
std::string TextRenderer::Key(const TextRequest& r) {
  const TextStyle& s = r.style;
  std::string key = r.text;
  key += '\x1f';
  auto add = [&key](float v) {
    key += std::to_string(std::lround(v * 100));
    key += ',';
  };
  for (float v :
       {s.fontSize * r.pixelScale, r.color.r, r.color.g, r.color.b, s.outline ? s.outlineThickness * r.pixelScale : 0,
        s.outlineColor.r, s.outlineColor.g, s.outlineColor.b, s.outlineColor.a, s.lineSpacing}) {
    add(v);
  }
  key += s.bold ? 'b' : 'r';
  key += r.hinted ? 'h' : 'u';
  key += static_cast<char>('0' + static_cast<int>(s.hAlign));
  // Without wrapping or best fit the box does not affect the layout, so equal texts in different
  // boxes share one picture.
  if (s.wrap || s.bestFit) {
    add(r.box.x * r.pixelScale);
    add(r.box.y * r.pixelScale);
    add(s.wrap ? 1 : 0);
    add(s.bestFit ? s.minFontSize * r.pixelScale : 0);
  }
  return key;
}

TextRenderer::Image TextRenderer::Render(const TextRequest& request) {
  if (request.text.empty()) return {};
  ++_clock;
  std::string key = Key(request);
  if (auto it = _cache.find(key); it != _cache.end()) {
    it->second.lastUsed = _clock;
    return it->second.image;
  }
  Image image;
  if (SDL_Surface* surface = RenderSurface(request)) {
    Bitmap bitmap;
    bitmap.width = surface->w;
    bitmap.height = surface->h;
    bitmap.pixels.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    // Copied row by row, as a surface's pitch may be wider than its pixels.
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                          static_cast<ptrdiff_t>(y) * surface->pitch);
      std::copy(row, row + surface->w, bitmap.pixels.begin() + static_cast<ptrdiff_t>(y) * surface->w);
    }
    image.width = surface->w;
    image.height = surface->h;
    SDL_FreeSurface(surface);
    std::string name = "Text/";
    name.append(request.text);
    image.sprite = std::make_shared<Sprite>(std::move(name), std::move(bitmap), Vector2{0, 0});
    image.sprite->SetTransient(true);
    ++_rasterised;
  }
  const size_t bytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  while (!_cache.empty() && (_cache.size() >= _cacheLimit || _bytes + bytes > _cacheByteLimit)) EvictOldest();
  // Remembered even when empty, so a text that cannot be drawn is not retried each frame.
  _cache[key] = {image, _clock};
  _bytes += bytes;
  return image;
}

}  // namespace engine
