#pragma once
// The fonts text is drawn with, found through fontconfig: a Latin face (Noto Sans, for
// Latin, Cyrillic, Vietnamese and Turkish), the Thai face and DejaVu Sans for anything
// else. SDL_ttf has no fallback of its own and the Thai face has no Latin letters or
// digits, so a string is split into runs, each drawn with the first face of the chain
// that has its characters.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;  // SDL_ttf's TTF_Font

namespace engine {

struct TextRun {
  std::string text;  // UTF-8
  int face = 0;      // index into FontLibrary::faces()
  bool operator==(const TextRun&) const = default;
};

class FontLibrary {
 public:
  struct Face {
    std::string family;
    std::string regularFile;
    std::string boldFile;  // empty: bold is synthesised
    std::string script;    // HarfBuzz script name for shaping, when one script dominates
  };

  // Looks the faces up and starts SDL_ttf; ok() is false when no font could be found.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool ok() const { return !_faces.empty(); }
  const std::vector<Face>& faces() const { return _faces; }

  bool Provides(int face, char32_t codepoint);
  // Consecutive characters stay in the current face while it has them, so spaces and
  // punctuation do not split a run; combining marks always stay with their base.
  std::vector<TextRun> SplitRuns(std::string_view utf8);

  // A face opened at a pixel size, shared and owned by the library; valid until Trim().
  // Unhinted faces skip the font's hinting program, which costs most of a new size: for
  // texts in motion, where hinting cannot be seen. An outline (pixels) is set on the text's
  // own face as it is asked for, until it is drawn often (then it gets a face of its own), so
  // a face is valid with the outline of the last Get() that returned it.
  _TTF_Font* Get(int face, int pixelSize, bool bold, bool hinted = true, int outline = 0);
  // Closes the fonts used longest ago once too many are open.
  void Trim();
  size_t openCount() const { return _open.size(); }

  static std::u32string DecodeUtf8(std::string_view utf8);
  static std::string EncodeUtf8(std::u32string_view text);
  static bool IsCombining(char32_t c);

 private:
  void Discover();

  std::vector<Face> _faces;
  _TTF_Font* OpenFace(int face, int pixelSize, bool bold, bool hinted, int outline);

  struct Open {
    _TTF_Font* font;
    uint64_t lastUsed;
    std::chrono::steady_clock::time_point outlinedAt{};  // when an outline was last set on it
  };
  std::map<std::tuple<int, int, bool, bool, int>, Open> _open;
  uint64_t _clock = 0;
  bool _ttfStarted = false;
};

}  // namespace engine
