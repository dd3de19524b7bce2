/*
 * Checks the drawn sprites both through the catalogue, by path, and straight from the art classes
 * behind it. The broad test walks every listed path and applies the shared pixel measures; the
 * others pin down names, sizes, colours and visible differences between related pictures. Failure
 * takes two forms: an unknown path gives null from the catalogue, while an unknown variant makes
 * the art classes throw.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/BackgroundArt.h"
#include "art/BadgeArt.h"
#include "art/BitmapChecks.h"
#include "art/PropArt.h"
#include "art/SpriteCatalog.h"
#include "art/UiKitArt.h"

namespace {

using art::SpriteCatalog;

TEST(SpriteCatalog, EverySpriteIsDrawnPremultipliedAndNotFlat) {
  ASSERT_FALSE(SpriteCatalog::Paths().empty());
  std::set<std::string> unique(SpriteCatalog::Paths().begin(), SpriteCatalog::Paths().end());
  // The set drops duplicates, so it is smaller than the list as soon as one path is repeated.
  EXPECT_EQ(unique.size(), SpriteCatalog::Paths().size()) << "a path is listed twice";
  for (const std::string& path : SpriteCatalog::Paths()) {
    SCOPED_TRACE(path);
    const auto sprite = SpriteCatalog::Get(path);
    // These two stop the test on failure, because the checks below dereference the sprite and need
    // at least one pixel.
    ASSERT_NE(sprite, nullptr);
    ASSERT_FALSE(sprite->Empty());
    EXPECT_EQ(sprite->pixels.size(), static_cast<size_t>(sprite->width) * sprite->height);
    EXPECT_FALSE(arttest::IsFlat(*sprite));
    EXPECT_TRUE(arttest::IsPremultiplied(*sprite));
  }
}

TEST(SpriteCatalog, HasTheNamesTheScreensAskFor) {
  std::vector<std::string> wanted = {"UI/Bg/1", "UI/Bg/2", "UI/Bg/3", "UI/Level/1", "UI/Level/15", "UI/Level/16"};
  for (const char* locale : {"en", "rus", "prot", "span", "thai", "indon", "mela", "vietn", "turk"}) {
    wanted.push_back(std::string("UI/FailText/") + locale);
  }
  for (int g = 1; g <= 3; ++g) {
    // Builds six names, from UI/Lottery/group1_1 to UI/Lottery/group3_2.
    for (int i = 1; i <= 2; ++i) wanted.push_back("UI/Lottery/group" + std::to_string(g) + "_" + std::to_string(i));
  }
  for (const std::string& path : wanted) EXPECT_TRUE(SpriteCatalog::Has(path)) << path;
}

TEST(SpriteCatalog, UnknownPathsGiveNothing) {
  // Mostly near misses: one past either end of a range, the wrong case, a trailing slash. Lookup
  // has to be an exact match.
  for (const char* path : {"", "UI/Bg/4", "UI/Bg/0", "UI/Level/17", "UI/FailText/zh_CN", "ui/bg/1", "UI/Bg/1/"}) {
    EXPECT_FALSE(SpriteCatalog::Has(path)) << path;
    EXPECT_EQ(SpriteCatalog::Get(path), nullptr) << path;
  }
}

TEST(SpriteCatalog, SpritesAreDrawnOnceAndShared) {
  // Compares addresses, not pixels, so a second identical drawing would fail. Both temporaries
  // live until the comparison is done, so a reused address cannot make it pass.
  EXPECT_EQ(SpriteCatalog::Get("UI/Heart/full").get(), SpriteCatalog::Get("UI/Heart/full").get());
}

TEST(BackgroundArt, FillsTheDesignCanvasOpaquelyInItsOwnColours) {
  const auto one = SpriteCatalog::Get("UI/Bg/1");
  for (int g = 1; g <= 3; ++g) {
    const auto bg = SpriteCatalog::Get("UI/Bg/" + std::to_string(g));
    EXPECT_EQ(bg->width, 750);
    EXPECT_EQ(bg->height, 1334);
    // ASSERT ends the test at the first translucent pixel; with EXPECT a bad background could
    // report up to 1,000,500 failures.
    for (uint32_t px : bg->pixels) ASSERT_EQ(arttest::Channel(px, 24), 255) << "group " << g;
    // Group 1 is the reference, and its difference from itself would be 0.
    if (g > 1) {
      EXPECT_GT(arttest::MeanDifference(*one, *bg), 6.0) << "group " << g;
    }
  }
  EXPECT_THROW(art::BackgroundArt::Field(0), std::out_of_range);
  EXPECT_THROW(art::BackgroundArt::Field(4), std::out_of_range);
}

TEST(BadgeArt, NeighbouringLevelBadgesDiffer) {
  for (int level = 1; level < 16; ++level) {
    const auto a = SpriteCatalog::Get("UI/Level/" + std::to_string(level));
    const auto b = SpriteCatalog::Get("UI/Level/" + std::to_string(level + 1));
    // MeanDifference pairs pixels by index, so rows of unequal width would be compared out of
    // step.
    ASSERT_EQ(a->width, b->width);
    EXPECT_GT(arttest::MeanDifference(*a, *b), 1.0) << level;
  }
  EXPECT_THROW(art::BadgeArt::Level(0), std::out_of_range);
}

TEST(BadgeArt, ReviveTitlesAreWordsInTheirLanguage) {
  struct Case {
    const char* locale;
    const char* word;
  };
  const Case cases[] = {{"en", "REVIVE"}, {"thai", "ชุบชีวิต"}, {"vietn", "HỒI SINH"}, {"rus", "ВОЗРОДИТЬСЯ"}};
  for (const Case& c : cases) {
    EXPECT_EQ(art::BadgeArt::ReviveWord(c.locale), c.word);
    const auto title = SpriteCatalog::Get(std::string("UI/FailText/") + c.locale);
    // A title line: wider than tall, and never wider than the revive screen.
    EXPECT_GT(title->width, title->height) << c.locale;
    EXPECT_LE(title->width, 750) << c.locale;
  }
  // An unknown locale gives an empty word here, yet asking for its title picture throws.
  EXPECT_EQ(art::BadgeArt::ReviveWord("zh_CN"), "");
  EXPECT_THROW(art::BadgeArt::ReviveTitle("klingon"), std::out_of_range);
}

TEST(UiKitArt, TogglesAndHeartsShowTheirState) {
  const engine::Bitmap on = art::UiKitArt::Toggle(true), off = art::UiKitArt::Toggle(false);
  EXPECT_GT(arttest::MeanDifference(on, off), 10.0);
  const engine::Bitmap full = art::UiKitArt::Heart(true), empty = art::UiKitArt::Heart(false);
  EXPECT_GT(arttest::MeanDifference(full, empty), 10.0);
}

TEST(UiKitArt, WhiteShapesAreWhiteWhereverTheyAreOpaque) {
  for (const engine::Bitmap& b : {art::UiKitArt::WhiteCircle(), art::UiKitArt::WhiteRect()}) {
    int opaque = 0;
    for (uint32_t px : b.pixels) {
      const int a = arttest::Channel(px, 24);
      // In premultiplied form white has each colour channel equal to its alpha: half-transparent
      // white is 0x80808080.
      for (int shift : {0, 8, 16}) ASSERT_EQ(arttest::Channel(px, shift), a);
      opaque += a == 255;
    }
    // A fully transparent bitmap passes the loop above, since 0 equals 0; requiring more than half
    // the pixels to be opaque rules it out.
    EXPECT_GT(opaque, static_cast<int>(b.pixels.size()) / 2);
  }
}

TEST(SpriteCatalog, UnknownVariantsAreRejected) {
  EXPECT_THROW(art::UiKitArt::Button("purple"), std::out_of_range);
  EXPECT_THROW(art::UiKitArt::Icon("wifi"), std::out_of_range);
  EXPECT_THROW(art::UiKitArt::ReelSymbol(1, 3), std::out_of_range);
  EXPECT_THROW(art::UiKitArt::ReelSymbol(4, 1), std::out_of_range);
  EXPECT_THROW(art::PropArt::Bubble("shield"), std::out_of_range);
}

}  // namespace
