/*
 * Runs the engine with a real SDL renderer on an offscreen window and judges it by what comes out:
 * pixels read back, a saved screenshot, input state and the number of textures made. Add builds a
 * graphic under the canvas, Frame steps the engine and copies the picture into the shared pixel
 * buffer, and At looks up a design position in it, so a Frame has to come before any At. Input
 * tests push events onto SDL's own queue and let the next step pick them up.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// 450 x 800 offscreen: the canvas scale is 800 / 1334 and design (0, 0) is pixel (225, 400).
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = std::make_unique<SdlRenderer>(engine.options(), true);
    // The engine takes ownership below, so this plain pointer is kept for the calls the tests make
    // on the renderer itself.
    renderer = r.get();
    ASSERT_TRUE(renderer->ok());
    engine.SetRenderer(std::move(r));
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  // A null parent means the canvas. The rect is set up before the graphic is added, and the
  // graphic is returned rather than its object, so callers can go straight on to its setters.
  template <class G>
  G* Add(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* o = GameObject::Create(name, parent ? parent : &canvasObject->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o->AddComponent<G>();
  }

  // The frame's pixel at a design position, as 0xRRGGBB.
  uint32_t At(Vector2 design) {
    // Canvas positions have y up while the buffer's rows run from the top, hence the flip: design
    // (0, 0) is screen (225, 400) and is read from row 800 - 1 - 400 = 399. The position must lie
    // on the screen, as the index is not checked.
    Vector2 p = canvas->CanvasToScreen(design);
    int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
    return pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFF;
  }

  // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
  void Frame() {
    engine.Step();
    ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
  }

  Engine engine;
  SdlRenderer* renderer = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  std::vector<uint32_t> pixels;
  // Set by ReadPixels along with the buffer, so they follow the window when it is resized.
  int width = 0, height = 0;
};

// The colour must already be multiplied by its alpha: half-transparent pure red is 0x80800000, not
// 0x80FF0000.
std::shared_ptr<Sprite> SolidSprite(uint32_t premultipliedArgb) {
  Bitmap b{8, 8, std::vector<uint32_t>(64, premultipliedArgb)};
  return std::make_shared<Sprite>("solid", std::move(b));
}

// Compares red, green and blue one by one and ignores the top byte. A difference equal to the
// tolerance still passes.
bool Near(uint32_t rgb, uint32_t expected, int tolerance = 3) {
  for (int shift : {0, 8, 16}) {
    int a = static_cast<int>((rgb >> shift) & 255), b = static_cast<int>((expected >> shift) & 255);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

TEST_F(SdlRendererTest, DrawsSpritesFillsMasksAndThaiTextOffscreen) {
  auto* bg = Add<Image>("bg", nullptr, {0, 0}, {750, 1334});
  // White below everything makes the blend easy to work out: the glass adds 0x80 red and lets
  // about half the white through, giving 0xFF7F7F.
  bg->SetColor({1, 1, 1, 1});
  // Half-transparent red (premultiplied 0x80800000) over white.
  auto* glass = Add<Image>("glass", nullptr, {-200, 400}, {200, 200});
  glass->SetSprite(SolidSprite(0x80800000u));
  // A blue quarter: radial from the top, clockwise.
  auto* dial = Add<Image>("dial", nullptr, {200, 400}, {200, 200});
  dial->SetSprite(SolidSprite(0xFF0000FFu));
  dial->SetType(ImageType::Filled);
  dial->SetFillMethod(FillMethod::Radial360);
  dial->SetFillAmount(0.25f);
  // A green bar clipped by a mask 100 units wide.
  auto* window = Add<Image>("window", nullptr, {0, 0}, {100, 100});
  // The window still clips its children but does not paint its own picture.
  window->gameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
  // Reaches 200 units to each side, but the mask ends at 50. That is why x = 40 is green below and
  // x = 80 is white.
  auto* bar = Add<Image>("bar", &window->transform(), {0, 0}, {400, 100});
  bar->SetColor({0, 1, 0, 1});
  auto* label = Add<Text>("label", nullptr, {0, -300}, {700, 200});
  label->SetText("คะแนน 100");
  label->SetFontSize(90);
  label->SetColor({0, 0, 0, 1});
  label->SetOutline({1, 0, 0, 1}, 3);

  Frame();
  EXPECT_EQ(width, 450);
  EXPECT_EQ(height, 800);
  EXPECT_TRUE(Near(At({-200, 400}), 0xFF7F7F, 4)) << std::hex << At({-200, 400});
  EXPECT_TRUE(Near(At({250, 450}), 0x0000FF));  // top-right quarter filled
  EXPECT_TRUE(Near(At({150, 450}), 0xFFFFFF));  // top-left not yet
  EXPECT_TRUE(Near(At({250, 350}), 0xFFFFFF));
  EXPECT_TRUE(Near(At({0, 0}), 0x00FF00));
  EXPECT_TRUE(Near(At({40, 0}), 0x00FF00));
  EXPECT_TRUE(Near(At({80, 0}), 0xFFFFFF));  // outside the mask
  EXPECT_TRUE(Near(At({-80, 0}), 0xFFFFFF));

  // The text shows dark ink on both halves: the Thai word and the digits.
  auto inkIn = [&](float x0, float x1) {
    // Samples every second design unit in the label's band. The test is on the blue channel, which
    // is 255 on white and 0 in both the black letters and the red outline, so the outline counts
    // as ink too.
    int ink = 0;
    for (float x = x0; x < x1; x += 2)
      for (float y = -380; y < -220; y += 2) ink += (At({x, y}) & 0xFF) < 80 ? 1 : 0;
    return ink;
  };
  // The block is centred; the digits take its right end, the Thai word the rest.
  const float scale = canvas->scaleFactor();
  TextRequest whole{label->text(), label->style(), label->color(), scale, {700, 200}};
  TextRequest digits = whole;
  digits.text = "100";
  // Layout measures in pixels; dividing by the scale gives design units, and half the width is the
  // right edge of a centred block.
  const float right = renderer->text().Layout(whole).width / scale / 2;
  const float digitsLeft = right - renderer->text().Layout(digits).width / scale;
  // The margins of 20 and 5 units keep ink near the border between word and digits from counting
  // for the wrong side.
  EXPECT_GT(inkIn(-right, digitsLeft - 20), 50);
  EXPECT_GT(inkIn(digitsLeft + 5, right), 50);
  std::set<uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 5u);
}

// Short words aligned to either side of their box are drawn like any other: a settings state
// ("On", "Off") once went missing when left-aligned.
TEST_F(SdlRendererTest, ShortTextsShowWhateverTheirAlignment) {
  auto* bg = Add<Image>("bg", nullptr, {0, 0}, {750, 1334});
  bg->SetColor({1, 1, 1, 1});
  const char* words[] = {"On", "Off", "Xy", "i", "Onn"};
  for (HorizontalAlign align : {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right}) {
    std::vector<Text*> texts;
    // The five words stand 200 units apart, from 500 down to -300, so the 50-unit bands counted
    // below do not touch.
    float y = 500;
    for (const char* word : words) {
      auto* text = Add<Text>(word, nullptr, {0, y}, {300, 58});
      text->SetText(word);
      text->SetFontSize(32);
      text->SetBold(true);
      text->SetAlignment(align, VerticalAlign::Middle);
      text->SetColor({0, 0, 0, 1});
      texts.push_back(text);
      y -= 200;
    }
    Frame();
    y = 500;
    for (const char* word : words) {
      SCOPED_TRACE(std::string(word) + " aligned " + std::to_string(static_cast<int>(align)));
      // The scan takes in the full width of the box, so the same count serves every alignment.
      int ink = 0;
      for (float x = -150; x < 150; x += 1)
        for (float dy = -25; dy < 25; dy += 1) ink += (At({x, y + dy}) & 0xFF) < 100 ? 1 : 0;
      EXPECT_GT(ink, 20);
      y -= 200;
    }
    // The texts go before the next alignment puts its own in the same places; the background
    // stays.
    for (Text* text : texts) GameObject::Destroy(&text->gameObject());
    engine.Step();
  }
}

TEST_F(SdlRendererTest, ScreenshotIsAPngOfTheFrame) {
  auto* box = Add<Image>("box", nullptr, {0, 0}, {300, 300});
  box->SetColor({1, 0.5f, 0, 1});
  engine.Step();
  // The process id keeps test runs going on at the same time from sharing a file.
  auto path = std::filesystem::temp_directory_path() / ("gobble-shot-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  // The loaded surface may have another pixel layout; after conversion each pixel reads as one
  // 0xAARRGGBB value.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 450);
  EXPECT_EQ(argb->h, 800);
  auto pixel = [&](int x, int y) {
    // The pitch is in bytes and may be more than four times the width, so the row is found on a
    // byte pointer before the cast.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch)[x];
  };
  // The box is about 180 pixels wide around the centre, so this pixel is inside it and (5, 5) is
  // outside.
  EXPECT_TRUE(Near(pixel(225, 400), 0xFF8000, 2));
  EXPECT_TRUE(Near(pixel(5, 5), 0x000000, 2));
  EXPECT_EQ(pixel(5, 5) >> 24, 0xFFu);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
}

TEST_F(SdlRendererTest, MouseAndFingerEventsBecomePointerEventsWithYUp) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 50;
  SDL_PushEvent(&down);
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // SDL counts y from the top and the engine from the bottom: 800 - 50 = 750.
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 750));

  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&up);
  SDL_Event synthetic = down;  // a touch's mouse echo is ignored
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  // Pushed after the release, so if it were taken for a real press the button would count as held
  // again and the check below would fail.
  SDL_PushEvent(&synthetic);
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  // Finger positions are fractions of the window: 0.5 * 450 = 225, and 0.25 * 800 = 200 from the
  // top is 600 from the bottom.
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  SDL_PushEvent(&finger);
  SDL_Event second = finger;  // a second finger is not the primary pointer
  second.tfinger.fingerId = 8;
  // Far enough away that following this finger would put the pointer at x = 405 instead of 225.
  second.tfinger.x = 0.9f;
  SDL_PushEvent(&second);
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(225, 600));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.Step();
  EXPECT_TRUE(engine.quitRequested());
}

// A screen at rest draws from what it made before; a pulsing title, a popping label and a
// counter only make pictures while they meet sizes or texts they have not shown yet.
TEST_F(SdlRendererTest, TextsAreRasterisedOncePerChangeNotOncePerFrame) {
  auto* still = Add<Text>("still", nullptr, {0, 300}, {600, 120});
  still->SetText("Tap to start");
  auto* pulse = Add<Text>("pulse", nullptr, {0, 0}, {600, 120});
  pulse->SetText("Gobble Galaxy");
  pulse->SetOutline({0, 0, 0, 1}, 4);
  // Swells for one second and shrinks for the next, without end.
  Tweens::Scale(&pulse->gameObject(), 1.06f, 1.0f).SetLoops(-1, LoopType::Yoyo);
  auto* panel = Add<Image>("panel", nullptr, {0, -300}, {300, 200});
  panel->SetSprite(SolidSprite(0xFF336699u));
  // At 30 frames a second the first 60 frames cover one full swell and return. The 90 after that
  // repeat sizes already shown.
  int firstSecond = 0, later = 0;
  for (int frame = 0; frame < 150; ++frame) {
    engine.Step(1.0f / 30);
    (frame < 60 ? firstSecond : later) += renderer->texturesMade();
  }
  EXPECT_LT(firstSecond, 12);
  EXPECT_EQ(later, 0) << "a pulse that has run once makes nothing new";

  auto* counter = Add<Text>("counter", nullptr, {0, -500}, {600, 120});
  int made = 0;
  for (int value = 0; value < 10; ++value) {
    counter->SetText(std::to_string(value));
    // Three frames for each value: the first may make a picture, the other two have to reuse it.
    for (int frame = 0; frame < 3; ++frame) {
      engine.Step(1.0f / 30);
      made += renderer->texturesMade();
    }
  }
  EXPECT_EQ(made, 10) << "one picture per value shown";

  // A combo count pops at every new value: from a fifth of its size past its size and back.
  auto* combo = Add<Text>("combo", nullptr, {0, 500}, {240, 96});
  combo->SetFontSize(76);
  combo->SetOutline({0, 0, 0, 1}, 5);
  // Each pop takes 0.25 s: 0.15 s up to 1.2 and then 0.1 s back to 1. Setting the scale first
  // makes every pop start at 0.2, wherever the one before had got to.
  auto pop = [&](int value) {
    combo->SetText("x" + std::to_string(value));
    combo->transform().SetLocalScale(0.2f);
    Tweens::Scale(&combo->gameObject(), 1.2f, 0.15f).OnComplete([combo] {
      Tweens::Scale(&combo->gameObject(), 1, 0.1f);
    });
  };
  // Eaten in a row, a pop starts again every frame from the same size.
  made = 0;
  for (int value = 10; value < 20; ++value) {
    pop(value);
    engine.Step(1.0f / 30);
    made += renderer->texturesMade();
  }
  EXPECT_EQ(made, 10);
  // Twelve frames are 0.4 s, enough for the last pop to settle; what they make is left out by the
  // reset that follows.
  for (int frame = 0; frame < 12; ++frame) engine.Step(1.0f / 30);
  made = 0;
  // Six values, 2 to 7, each given time to run its pop to the end.
  for (int value = 2; value < 8; ++value) {
    pop(value);
    for (int frame = 0; frame < 12; ++frame) {
      engine.Step(1.0f / 30);
      made += renderer->texturesMade();
    }
  }
  EXPECT_EQ(combo->transform().localScale().y, 1.0f);
  EXPECT_EQ(made, 6) << "one picture per pop";
  // At rest it shows the picture a still text of its size gets: a twin makes nothing new.
  auto* twin = Add<Text>("twin", nullptr, {0, 500}, {240, 96});
  // Font size, outline and text match the combo at its last value, "x7", so the picture already
  // made must serve both.
  twin->SetFontSize(76);
  twin->SetOutline({0, 0, 0, 1}, 5);
  twin->SetText("x7");
  engine.Step(1.0f / 30);
  EXPECT_EQ(renderer->texturesMade(), 0);
}

TEST_F(SdlRendererTest, ResizingTheWindowRescalesTheCanvas) {
  // The height alone would allow 667 / 1334 = 0.5, but the width allows 300 / 750 = 0.4, and the
  // smaller scale wins.
  SDL_SetWindowSize(renderer->window(), 300, 667);
  engine.Step();
  EXPECT_EQ(renderer->width(), 300);
  EXPECT_EQ(renderer->height(), 667);
  EXPECT_NEAR(canvas->scaleFactor(), 0.4f, 1e-4f);  // width-bound: 300 / 750
  // At 0.4 the canvas is 533.6 pixels high, and the 133.4 left over are split evenly above and
  // below.
  EXPECT_NEAR(canvas->screenRect().y, (667 - 1334 * 0.4f) / 2, 1e-2f);
  Frame();
  EXPECT_EQ(width, 300);
}

// Short words at small sizes once vanished: the software renderer dropped their quads.
TEST_F(SdlRendererTest, EverySmallWordShowsUpright) {
  auto* bg = Add<Image>("bg", nullptr, {0, 0}, {750, 1334});
  bg->SetColor({0, 0, 0, 1});
  const std::vector<std::string> words{"Bat", "On", "Bât", "Off", "xyz"};
  std::vector<Text*> labels;
  for (size_t i = 0; i < words.size(); ++i) {
    // Rows are 120 units apart and 54 high, so no word reaches into the next one's count.
    auto* label = Add<Text>("word", nullptr, {0, 300 - 120.0f * static_cast<float>(i)}, {300, 54});
    label->SetText(words[i]);
    label->SetFontSize(30);
    label->SetBold(true);
    label->SetColor({0, 1, 0, 1});
    label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    labels.push_back(label);
  }
  Frame();
  for (size_t i = 0; i < words.size(); ++i) {
    int lit = 0;
    const float y = 300 - 120.0f * static_cast<float>(i);
    // Left alignment starts each word at -150, so scanning the left half of the box is enough.
    for (float dx = -150; dx < 0; dx += 2)
      for (float dy = -20; dy <= 20; dy += 2) lit += ((At({dx, y + dy}) >> 8) & 0xFF) > 0x80 ? 1 : 0;
    EXPECT_GT(lit, 20) << words[i];
  }
}

TEST_F(SdlRendererTest, KeysReachInputButAnOffscreenWindowNeverLosesTheForeground) {
  SDL_Event tab{};
  tab.type = SDL_KEYDOWN;
  tab.key.keysym.sym = SDLK_TAB;
  tab.key.keysym.scancode = SDL_SCANCODE_TAB;
  // Shift turns Tab around, which is why Previous is expected.
  tab.key.keysym.mod = KMOD_LSHIFT;
  SDL_PushEvent(&tab);
  SDL_Event w{};
  w.type = SDL_KEYDOWN;
  w.key.keysym.sym = SDLK_z;  // W's place on a French keyboard
  w.key.keysym.scancode = SDL_SCANCODE_W;
  SDL_PushEvent(&w);
  SDL_Event unfocused{};
  unfocused.type = SDL_WINDOWEVENT;
  unfocused.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&unfocused);
  engine.Step();
  // Exactly one command: the second key steers and must not navigate as well.
  EXPECT_EQ(Input::navigation(), std::vector<NavCommand>{NavCommand::Previous});
  // Steering goes by the key's place on the keyboard, so the W position means up even though the
  // key types a z.
  EXPECT_EQ(Input::steering(), Vector2(0, 1));
  EXPECT_TRUE(Input::inForeground()) << "a test drawing offscreen must not freeze";
}

}  // namespace
