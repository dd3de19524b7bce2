/*
 * Runs an ImGuiLayer inside a real engine on an offscreen renderer, feeding it SDL events and
 * looking at the field text, counters, game input and pixels that result. The fixture's helpers
 * only queue events; the next engine Step hands them on and draws the panel, so each check follows
 * a Step. The panel writes to the fixture's members, which is how a test sees what was typed and
 * how often it was drawn. A separate test calls the layer's Frame directly to check how missing
 * glyphs are added.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/gui/ImGuiLayer.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// A bound layer on the offscreen renderer with one panel: a window of 200 x 100 at (50, 50)
// holding a text field. SDL events go in through the window's queue, as typed keys would.
class ImGuiLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = std::make_unique<SdlRenderer>(engine.options(), true);
    // Taken before the move below, after which the engine owns the renderer and this pointer only
    // borrows it.
    renderer = r.get();
    ASSERT_TRUE(renderer->ok());
    engine.SetRenderer(std::move(r));
    layer = GameObject::Create("Gui")->AddComponent<ImGuiLayer>();
    layer->SetToggleKeyHandler([this] { ++toggles; });
    layer->AddPanel([this] {
      ImGui::SetNextWindowPos(ImVec2(50, 50));
      ImGui::SetNextWindowSize(ImVec2(200, 100));
      ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoDecoration);
      // Applies to the widget submitted next, so it has to stand before InputText; it is asked for
      // once, so later frames do not grab the focus again.
      if (focus) ImGui::SetKeyboardFocusHere();
      focus = false;
      ImGui::InputText("##field", field, sizeof field);
      ImGui::End();
      ++frames;
    });
  }

  // Queues a press and its release together; both reach the same Step.
  void Key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    e.key.windowID = SDL_GetWindowID(renderer->window());
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
  }
  void Type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(renderer->window());
    // The event starts zeroed and the last byte is never written, so even text that is cut short
    // stays terminated.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(renderer->window());
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }

  Engine engine;
  SdlRenderer* renderer = nullptr;
  ImGuiLayer* layer = nullptr;
  char field[64] = {};
  bool focus = true;
  int toggles = 0;
  int frames = 0;
};

TEST_F(ImGuiLayerTest, DrawsEveryRenderedFrameIntoTheFrame) {
  engine.Step();
  engine.Step();
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(layer->bound());
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
  // The window's background covers (50, 50)-(250, 150); the scene around it is cleared black.
  EXPECT_NE(pixels[static_cast<size_t>(100 * w + 100)] & 0xFFFFFFu, 0u);
  // Pixels lie row by row, so a point is at y * w + x; the mask drops the top byte and leaves the
  // colour.
  EXPECT_EQ(pixels[static_cast<size_t>(400 * w + 400)] & 0xFFFFFFu, 0u);
}

TEST_F(ImGuiLayerTest, TheDeveloperKeyTogglesAndNeverReachesTheField) {
  // ImGui grants a requested focus in the following frame, so two frames pass before typing.
  engine.Step();
  engine.Step();
  Key(SDL_SCANCODE_GRAVE);
  // A real key press also brings its character as a text event, and that one must be swallowed too
  // or the field would read "`ab".
  Type("`");
  Key(SDL_SCANCODE_F1);
  Type("ab");
  engine.Step();
  engine.Step();
  EXPECT_EQ(toggles, 2);
  EXPECT_STREQ(field, "ab");
  EXPECT_TRUE(layer->wantsKeyboard());
}

TEST_F(ImGuiLayerTest, PointerOverAPanelStaysFromTheGame) {
  engine.Step();
  Input::Reset();
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  engine.Step();  // the GUI sees the pointer over its window from here on
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  engine.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Mouse(SDL_MOUSEBUTTONUP, 100, 100);
  // This point is outside the panel, which ends at (250, 150). The press checked at the end comes
  // only after the GUI has had frames with the pointer out here.
  Mouse(SDL_MOUSEBUTTONDOWN, 400, 600);
  engine.Step();
  engine.Step();
  Mouse(SDL_MOUSEBUTTONUP, 400, 600);
  Mouse(SDL_MOUSEBUTTONDOWN, 400, 600);
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(ImGuiLayerTest, ARemovedPanelIsNotDrawn) {
  // Counts by 100 to stand apart from the fixture's panel: 1 + 100 in the first frame and 1 in the
  // second make 102.
  const int id = layer->AddPanel([this] { frames += 100; });
  engine.Step();
  layer->RemovePanel(id);
  engine.Step();
  EXPECT_EQ(frames, 102);
}

}  // namespace

namespace {

TEST(ImGuiLayerFonts, IdeographsOfALogLineJoinTheFontAtTheNextFrame) {
  Engine engine;
  auto* layer = GameObject::Create("Gui")->AddComponent<ImGuiLayer>();
  layer->Frame();
  ImFont* font = layer->font();
  ASSERT_NE(font, nullptr);
  if (!font->FindGlyphNoFallback(0x4E2D)) GTEST_SKIP() << "no Chinese font installed";
  // U+566C is outside the common set the font starts with.
  ASSERT_EQ(font->FindGlyphNoFallback(0x566C), nullptr);
  // The second character is U+566C; it is looked for only after another Frame.
  layer->AddGlyphs("吞噬对方怪兽");
  layer->Frame();
  // The font is fetched again because adding glyphs may rebuild it, and the earlier pointer is not
  // to be relied on after that.
  EXPECT_NE(layer->font()->FindGlyphNoFallback(0x566C), nullptr);
  EXPECT_NE(layer->font()->FindGlyphNoFallback('A'), nullptr);
}

}  // namespace
