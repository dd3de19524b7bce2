#include "engine/render/FontLibrary.h"

#include <chrono>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <set>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kProbeSize = 16;
// Play shows about 30 faces and sizes, a few of them with outlines drawn often enough to have
// faces of their own.
constexpr size_t kMaxOpenFonts = 40;
// What "drawn again in a later frame soon after" means for an outline.
constexpr auto kSameFrame = std::chrono::milliseconds(10);
constexpr auto kDrawnOften = std::chrono::milliseconds(1500);

struct Match {
  std::string file;
  std::string family;
  int weight = FC_WEIGHT_REGULAR;
  bool hasLang = false;
};

Match FindFont(const char* family, const char* lang, bool bold) {
  Match out;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return out;
  if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return out;
  FcChar8* value = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) out.file = reinterpret_cast<char*>(value);
  if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) out.family = reinterpret_cast<char*>(value);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &out.weight);
  FcLangSet* langs = nullptr;
  if (lang && FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch) {
    out.hasLang = FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual;
  }
  FcPatternDestroy(match);
  return out;
}

}  // namespace

FontLibrary::FontLibrary() {
  // TTF_Init and TTF_Quit count their callers, so libraries can come and go.
  if (TTF_Init() != 0) {
    Log::Error(std::string("[Text] SDL_ttf failed to start: ") + TTF_GetError());
    return;
  }
  _ttfStarted = true;
  Discover();
}

FontLibrary::~FontLibrary() {
  for (auto& [key, open] : _open) TTF_CloseFont(open.font);
  _open.clear();
  if (_ttfStarted) TTF_Quit();
}

void FontLibrary::Discover() {
  struct Want {
    const char* family;
    const char* lang;
    const char* script;
    bool needsLang;
  };
  const Want wants[] = {
      {"Noto Sans", "en", "", false},
      {"sans-serif", "th", "Thai", true},
      {"DejaVu Sans", nullptr, "", false},
  };
  std::set<std::string> seen;
  for (const Want& w : wants) {
    Match regular = FindFont(w.family, w.lang, false);
    if (regular.file.empty() || (w.needsLang && !regular.hasLang) || !seen.insert(regular.file).second) continue;
    Match bold = FindFont(regular.family.c_str(), w.lang, true);
    Face face{regular.family, regular.file, "", w.script};
    if (!bold.file.empty() && bold.file != regular.file && bold.weight >= FC_WEIGHT_BOLD) face.boldFile = bold.file;
    _faces.push_back(std::move(face));
  }
  if (_faces.empty()) Log::Error("[Text] fontconfig found no font; texts will not be drawn");
}

TTF_Font* FontLibrary::OpenFace(int face, int pixelSize, bool bold, bool hinted, int outline) {
  const Face& f = _faces[static_cast<size_t>(face)];
  const std::string& file = bold && !f.boldFile.empty() ? f.boldFile : f.regularFile;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    Log::Error("[Text] cannot open " + file + ": " + TTF_GetError());
    return nullptr;
  }
  if (bold && f.boldFile.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (!hinted) TTF_SetFontHinting(font, TTF_HINTING_NONE);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  if (!f.script.empty()) TTF_SetFontScriptName(font, f.script.c_str());
  _open.emplace(std::make_tuple(face, pixelSize, bold, hinted, outline), Open{font, ++_clock});
  return font;
}

TTF_Font* FontLibrary::Get(int face, int pixelSize, bool bold, bool hinted, int outline) {
  if (face < 0 || face >= static_cast<int>(_faces.size())) return nullptr;
  pixelSize = std::max(pixelSize, 1);
  outline = std::max(outline, 0);
  if (auto it = _open.find(std::make_tuple(face, pixelSize, bold, hinted, outline)); it != _open.end()) {
    it->second.lastUsed = ++_clock;
    TTF_Font* font = it->second.font;
    // The face of a size shared with its outlines: set back to none, as asked.
    if (outline == 0 && TTF_GetFontOutline(font) != 0) TTF_SetFontOutline(font, 0);
    return font;
  }
  auto plain = _open.find(std::make_tuple(face, pixelSize, bold, hinted, 0));
  if (plain == _open.end()) {
    TTF_Font* font = OpenFace(face, pixelSize, bold, hinted, 0);
    if (!font || outline == 0) return font;
    plain = _open.find(std::make_tuple(face, pixelSize, bold, hinted, 0));
  }
  // An outline is drawn with the text's own face, the outline set on it for the while: an open
  // face holds about 200 KB (FreeType's face and HarfBuzz's copies of the shaping tables).
  // Setting one throws the face's glyphs away, though, and an outlined text that changes in
  // every frame (a counter) would have its glyphs loaded and stroked again each time: an
  // outline drawn again in a later frame soon after gets a face of its own.
  plain->second.lastUsed = ++_clock;
  const auto now = std::chrono::steady_clock::now();
  const auto since = now - plain->second.outlinedAt;
  plain->second.outlinedAt = now;
  if (since >= kSameFrame && since <= kDrawnOften) return OpenFace(face, pixelSize, bold, hinted, outline);
  if (TTF_GetFontOutline(plain->second.font) != outline) TTF_SetFontOutline(plain->second.font, outline);
  return plain->second.font;
}

void FontLibrary::Trim() {
  // Past the bound the sizes used longest ago go, one by one; the probes used for coverage
  // checks stay, and so does whatever is in use now (a bold title, a HUD counter).
  while (_open.size() > kMaxOpenFonts) {
    auto oldest = _open.end();
    for (auto it = _open.begin(); it != _open.end(); ++it) {
      const bool probe = std::get<1>(it->first) == kProbeSize && !std::get<2>(it->first) && std::get<3>(it->first) &&
                         std::get<4>(it->first) == 0;
      if (!probe && (oldest == _open.end() || it->second.lastUsed < oldest->second.lastUsed)) oldest = it;
    }
    if (oldest == _open.end()) return;
    TTF_CloseFont(oldest->second.font);
    _open.erase(oldest);
  }
}

bool FontLibrary::Provides(int face, char32_t codepoint) {
  TTF_Font* font = Get(face, kProbeSize, false);
  return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

bool FontLibrary::IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
         (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x200B && c <= 0x200D) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F);
}

std::vector<TextRun> FontLibrary::SplitRuns(std::string_view utf8) {
  std::vector<TextRun> runs;
  if (_faces.empty()) return runs;
  std::u32string current;
  int face = -1;
  auto flush = [&] {
    if (!current.empty()) runs.push_back({EncodeUtf8(current), face});
    current.clear();
  };
  for (char32_t c : DecodeUtf8(utf8)) {
    bool keep = face >= 0 && (IsCombining(c) || Provides(face, c));
    if (!keep) {
      int chosen = -1;
      for (int i = 0; i < static_cast<int>(_faces.size()) && chosen < 0; ++i) {
        if (Provides(i, c)) chosen = i;
      }
      // Full-width punctuation and letters (the "：" of Chinese-style labels) exist only in
      // CJK fonts; their ASCII twins read the same in every other script.
      if (chosen < 0 && c >= 0xFF01 && c <= 0xFF5E) {
        c -= 0xFEE0;
        for (int i = 0; i < static_cast<int>(_faces.size()) && chosen < 0; ++i) {
          if (Provides(i, c)) chosen = i;
        }
      }
      // Nothing has it: keep the current face and let it draw its missing-glyph box.
      if (chosen < 0) chosen = face >= 0 ? face : 0;
      if (chosen != face) {
        flush();
        face = chosen;
      }
    }
    current.push_back(c);
  }
  flush();
  return runs;
}

std::u32string FontLibrary::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool valid = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; valid && k < len; ++k) {
      auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cont >> 6) != 2) valid = false;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string FontLibrary::EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace engine
