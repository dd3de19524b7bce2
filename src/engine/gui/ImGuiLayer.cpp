#include "engine/gui/ImGuiLayer.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Latin with its extensions (Vietnamese and Turkish included), Greek, Cyrillic, general
// punctuation, currency signs and the replacement character.
const ImWchar kTextRanges[] = {0x0020, 0x024F, 0x0370, 0x03FF, 0x0400, 0x052F, 0x1E00, 0x1EFF,
                               0x2000, 0x206F, 0x20A0, 0x20CF, 0xFFFD, 0xFFFD, 0};
const ImWchar kThaiRanges[] = {0x0E00, 0x0E7F, 0};
// CJK punctuation and full-width forms; the ideographs come from ImGui's common table.
const ImWchar kCjkExtraRanges[] = {0x3000, 0x30FF, 0xFF00, 0xFFEF, 0};

// The file of a font that has `probe`, matched by family or by language; empty when no
// installed font has the character (fontconfig always answers, so the answer is checked).
std::string FindFont(const char* family, const char* lang, FcChar32 probe) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    const bool has =
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, probe);
    if (has && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

void ImGuiLayer::Awake() {
  IMGUI_CHECKVERSION();
  _context = ImGui::CreateContext();
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();

  Engine* engine = Engine::Current();
  auto* sdl = engine ? dynamic_cast<SdlRenderer*>(engine->renderer()) : nullptr;
  if (sdl && sdl->ok()) {
    _renderer = sdl;
    ImGui_ImplSDL2_InitForSDLRenderer(sdl->window());
    ImGui_ImplSDLRenderer_Init(sdl->sdlRenderer());
  }
  _fontScale = scale();
  BuildFonts(_fontScale);

  if (!engine) return;
  const Ref<ImGuiLayer> self = RefTo(this);
  if (_renderer) {
    _renderer->AddEventHook([self](const SDL_Event& event) { return self ? self->HandleEvent(&event) : false; });
  }
  engine->AddOverlay([self] {
    if (self && self->bound()) self->Frame();
  });
}

void ImGuiLayer::OnDestroy() {
  if (!_context) return;
  ImGui::SetCurrentContext(_context);
  if (_renderer) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    _renderer = nullptr;
  }
  ImGui::DestroyContext(_context);
  _context = nullptr;
  _panels.clear();
}

void ImGuiLayer::BuildFonts(float fontScale) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  const float pixels = std::max(8.0f, std::round(kBaseFontPixels * fontScale));
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  const std::string text = FindFont("DejaVu Sans", nullptr, 'A');
  _font = text.empty() ? nullptr : io.Fonts->AddFontFromFileTTF(text.c_str(), pixels, &config, kTextRanges);
  if (!_font) {
    Log::Warning("[Gui] no DejaVu Sans; the console uses ImGui's built-in font");
    ImFontConfig fallback;
    fallback.SizePixels = pixels;
    _font = io.Fonts->AddFontDefault(&fallback);
    return;
  }
  // Log lines mix scripts: Thai settings and the game's Chinese messages draw from fonts
  // merged into the one text font.
  ImFontConfig merge = config;
  merge.MergeMode = true;
  if (const std::string thai = FindFont(nullptr, "th", 0x0E01); !thai.empty()) {
    io.Fonts->AddFontFromFileTTF(thai.c_str(), pixels, &merge, kThaiRanges);
  }
  if (_cjkFile.empty()) _cjkFile = FindFont(nullptr, "zh-cn", 0x4E2D);
  if (!_cjkFile.empty()) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    builder.AddRanges(kCjkExtraRanges);
    for (char32_t c : _extraGlyphs) {
      if (c <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(c));
    }
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    _cjkRanges.assign(ranges.begin(), ranges.end());
    // Thousands of ideographs: without oversampling they take half the atlas, and look the same.
    ImFontConfig ideographs = merge;
    ideographs.OversampleH = 1;
    io.Fonts->AddFontFromFileTTF(_cjkFile.c_str(), pixels, &ideographs, _cjkRanges.data());
  }
}

void ImGuiLayer::AddGlyphs(std::string_view utf8) {
  std::set<char32_t> wanted;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (length == 3 && i + 2 < utf8.size()) {
      const char32_t cp = (static_cast<char32_t>(c & 0x0F) << 12) |
                          (static_cast<char32_t>(static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
                          (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
      // Ideographs only: every other script the console shows is in the font from the start.
      if (cp >= 0x3400 && cp <= 0x9FFF) wanted.insert(cp);
    }
    i += length;
  }
  if (wanted.empty()) return;
  std::lock_guard lock(_pendingMutex);
  _pendingGlyphs.insert(wanted.begin(), wanted.end());
}

void ImGuiLayer::AddPendingGlyphs() {
  std::set<char32_t> pending;
  {
    std::lock_guard lock(_pendingMutex);
    pending.swap(_pendingGlyphs);
  }
  if (pending.empty() || _cjkFile.empty() || !_font) return;
  bool missing = false;
  for (char32_t c : pending) {
    if (_extraGlyphs.count(c) || _font->FindGlyphNoFallback(static_cast<ImWchar>(c))) continue;
    _extraGlyphs.insert(c);
    missing = true;
  }
  if (!missing) return;
  if (_renderer) ImGui_ImplSDLRenderer_DestroyFontsTexture();
  BuildFonts(_fontScale);
  ImGui::GetIO().Fonts->Build();
}

int ImGuiLayer::AddPanel(DrawFn draw) {
  const int id = _nextPanel++;
  _panels.emplace(id, std::move(draw));
  return id;
}

void ImGuiLayer::RemovePanel(int id) { _panels.erase(id); }

void ImGuiLayer::SetHeadlessSize(int width, int height) {
  _headlessWidth = width;
  _headlessHeight = height;
}

void ImGuiLayer::ScreenSize(float& width, float& height) const {
  if (_renderer) {
    width = static_cast<float>(_renderer->width());
    height = static_cast<float>(_renderer->height());
  } else if (_headlessWidth > 0 && _headlessHeight > 0) {
    width = static_cast<float>(_headlessWidth);
    height = static_cast<float>(_headlessHeight);
  } else {
    const Vector2 screen = Canvas::screenSize();
    width = screen.x;
    height = screen.y;
  }
  // Before anything set a screen size, lay out for the game's default window.
  if (width < 16 || height < 16) {
    width = 450;
    height = 800;
  }
  width = std::max(width, 1.0f);
  height = std::max(height, 1.0f);
}

float ImGuiLayer::scale() const {
  float width = 0, height = 0;
  ScreenSize(width, height);
  return width / kReferenceWidth;
}

bool ImGuiLayer::wantsPointer() const {
  return _context && ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::wantsKeyboard() const {
  return _context && ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureKeyboard;
}

void ImGuiLayer::Frame(float dt) {
  if (!_context) return;
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  if (io.Fonts->IsBuilt()) AddPendingGlyphs();
  if (_renderer) {
    const bool uploaded = io.Fonts->TexID != nullptr;
    ImGui_ImplSDLRenderer_NewFrame();
    // Once the atlas is a texture its pixels are not needed here (megabytes with the ideographs);
    // a rebuild for new glyphs makes them again.
    if (!uploaded && io.Fonts->TexID != nullptr) io.Fonts->ClearTexData();
    ImGui_ImplSDL2_NewFrame();
    // The backend polls the pointer of a focused window; a hidden (offscreen) window has no
    // focus, so its pointer comes from the events.
    if (_hasPointer && !ImGui::IsMousePosValid(&io.MousePos)) io.MousePos = ImVec2(_pointerX, _pointerY);
  } else {
    float width = 0, height = 0;
    ScreenSize(width, height);
    io.DisplaySize = ImVec2(width, height);
    io.DeltaTime = dt > 0 ? dt : 1.0f / 30;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    if (!io.Fonts->IsBuilt()) io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  }
  // A resized window keeps the font's pixels and scales them; layouts follow scale().
  io.FontGlobalScale = scale() / _fontScale;
  ImGui::NewFrame();
  // A panel may add or remove panels while it draws (a button that opens another).
  const std::map<int, DrawFn> panels = _panels;
  for (const auto& [id, draw] : panels) {
    if (_panels.count(id)) draw();
  }
  ImGui::Render();
  if (_renderer) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiLayer::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  ImGui::SetCurrentContext(_context);
  if (e.type == SDL_KEYDOWN &&
      (e.key.keysym.scancode == SDL_SCANCODE_GRAVE || e.key.keysym.scancode == SDL_SCANCODE_F1)) {
    if (!e.key.repeat && _toggle) _toggle();
    _swallowGrave = e.key.keysym.scancode == SDL_SCANCODE_GRAVE;
    return true;
  }
  if (e.type == SDL_TEXTINPUT && _swallowGrave && std::strcmp(e.text.text, "`") == 0) {
    _swallowGrave = false;
    return true;
  }
  ImGui_ImplSDL2_ProcessEvent(&e);
  switch (e.type) {
    case SDL_MOUSEMOTION:
      _pointerX = static_cast<float>(e.motion.x);
      _pointerY = static_cast<float>(e.motion.y);
      _hasPointer = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      _pointerX = static_cast<float>(e.button.x);
      _pointerY = static_cast<float>(e.button.y);
      _hasPointer = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) _hasPointer = false;
      break;
    default:
      break;
  }
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

}  // namespace engine
