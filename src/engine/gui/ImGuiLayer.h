#pragma once
// The immediate-mode GUI over the scene (Dear ImGui). One layer per engine, on a scene
// object: it owns the ImGui context, feeds it the window's events and draws it as an engine
// overlay, after the scene. Panels register a draw function; it runs inside the GUI frame,
// where ImGui calls are valid.
//
// With the engine's SDL renderer the layer draws into the frame (also offscreen, so a
// screenshot shows it). Without one it is headless: frames run only when Frame() is called
// (tests drive it that way) and nothing is drawn.
//
// While the GUI has the pointer or the keyboard, the window's events of that kind do not
// reach the game. The developer key (back-quote or F1) never reaches the GUI either: it
// goes to the handler set with SetToggleKeyHandler.
//
// Panels lay out in pixels of a screen kReferenceWidth wide, multiplied by scale(); the font
// is built for that scale, so a console stays readable from a 450-pixel window to a phone.

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

struct ImGuiContext;
struct ImFont;

namespace engine {

class SdlRenderer;

class ImGuiLayer : public Component {
 public:
  static constexpr float kReferenceWidth = 470;
  static constexpr float kBaseFontPixels = 18;

  using DrawFn = std::function<void()>;

  void Awake() override;
  void OnDestroy() override;

  // Panels draw in the order they were added. The id removes one again.
  int AddPanel(DrawFn draw);
  void RemovePanel(int id);
  void SetToggleKeyHandler(std::function<void()> handler) { _toggle = std::move(handler); }

  // One GUI frame of `dt` seconds: every panel, then the draw data (drawn when bound to a
  // renderer). Bound layers run this from the engine's overlay pass.
  void Frame(float dt = 1.0f / 30);

  // Layout factor for the current screen width (1 at kReferenceWidth).
  float scale() const;
  bool bound() const { return _renderer != nullptr; }
  bool wantsPointer() const;
  bool wantsKeyboard() const;
  ImGuiContext* context() const { return _context; }
  // The font the panels are drawn with; null before Awake.
  ImFont* font() const { return _font; }

  // Characters the font must draw from now on (a log line in Chinese); safe from any
  // thread. Ideographs beyond the font's common set are added at the next frame.
  void AddGlyphs(std::string_view utf8);

  // Screen size of a headless layer (the canvas size when not set).
  void SetHeadlessSize(int width, int height);

 private:
  void BuildFonts(float fontScale);
  // Rebuilds the font when glyphs were asked for that it lacks; before a frame only.
  void AddPendingGlyphs();
  bool HandleEvent(const void* sdlEvent);
  void ScreenSize(float& width, float& height) const;

  ImGuiContext* _context = nullptr;
  ImFont* _font = nullptr;
  SdlRenderer* _renderer = nullptr;
  float _fontScale = 1;
  int _headlessWidth = 0;
  int _headlessHeight = 0;
  bool _swallowGrave = false;
  bool _hasPointer = false;
  float _pointerX = 0, _pointerY = 0;
  std::string _cjkFile;
  std::vector<unsigned short> _cjkRanges;  // ImWchar ranges, kept while the atlas lives
  std::set<char32_t> _extraGlyphs;         // asked for once, never asked for again
  std::mutex _pendingMutex;
  std::set<char32_t> _pendingGlyphs;
  std::map<int, DrawFn> _panels;
  int _nextPanel = 1;
  std::function<void()> _toggle;
};

}  // namespace engine
