#include "engine/assets/placeholder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/text_painter.h"

namespace engine {
namespace {

bool fontInstalled() {
  return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") ||
         std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

int alphaAt(const Image& image, int x, int y) { return image.at(x, y)[3]; }

TEST(Placeholder, EveryKindHasItsSizeAndPremultipliedPixels) {
  const PlaceholderKind kinds[] = {PlaceholderKind::Card,   PlaceholderKind::Background,
                                   PlaceholderKind::Disc,   PlaceholderKind::Lock,
                                   PlaceholderKind::Button, PlaceholderKind::Particle};
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 200}, {120, 80}};
  for (PlaceholderKind kind : kinds)
    for (auto [w, h] : sizes) {
      SCOPED_TRACE(std::string(placeholderKindName(kind)) + " " + std::to_string(w) + "x" +
                   std::to_string(h));
      Image image = paintPlaceholder("MV_panelItem_12_10.png", w, h, kind);
      ASSERT_EQ(image.width, w);
      ASSERT_EQ(image.height, h);
      ASSERT_EQ(image.pixels.size(), static_cast<size_t>(w) * h * 4);
      for (size_t i = 0; i < image.pixels.size(); i += 4)
        ASSERT_TRUE(image.pixels[i] <= image.pixels[i + 3] && image.pixels[i + 1] <= image.pixels[i + 3] &&
                    image.pixels[i + 2] <= image.pixels[i + 3])
            << "pixel " << i / 4;
    }
}

TEST(Placeholder, DiscIsOpaqueWhiteInTheMiddleAndFadesToClearAtTheRim) {
  Image disc = paintPlaceholder("brush.png", 64, 64, PlaceholderKind::Disc);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(disc.at(32, 32)[k], 255) << "channel " << k;
  EXPECT_EQ(disc.at(24, 30)[3], 255);  // still inside the solid core
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {0, 32}, {32, 63}})
    EXPECT_EQ(alphaAt(disc, x, y), 0) << x << "," << y;
  // Smooth: alpha never rises going outwards, and takes in-between values on the way.
  int previous = 255, inBetween = 0;
  for (int x = 32; x < 64; ++x) {
    int a = alphaAt(disc, x, 32);
    EXPECT_LE(a, previous);
    EXPECT_EQ(disc.at(x, 32)[0], a) << "white, premultiplied";
    inBetween += a > 0 && a < 255;
    previous = a;
  }
  EXPECT_GE(inBetween, 8);
}

TEST(Placeholder, LockIsAPadlockOnARoundBadge) {
  Image lock = paintPlaceholder("video-button.png", 90, 90, PlaceholderKind::Lock);
  EXPECT_EQ(alphaAt(lock, 0, 0), 0);
  EXPECT_EQ(alphaAt(lock, 89, 89), 0);
  const uint8_t* body = lock.at(45 - 12, 45 + 12);  // on the padlock body, beside the keyhole
  const uint8_t* badge = lock.at(45 - 30, 45);      // badge, left of the body
  const uint8_t* keyhole = lock.at(45, 45 + 6);
  EXPECT_EQ(body[3], 255);
  EXPECT_GT(body[0], body[2] + 100) << "gold body";
  EXPECT_EQ(badge[3], 255);
  EXPECT_GT(badge[2], badge[0]) << "dark blue badge";
  EXPECT_LT(keyhole[0], 100) << "dark keyhole";
}

TEST(Placeholder, CardIsRoundedColouredAndNamed) {
  Image a = paintPlaceholder("HM_Btn_Start.png", 160, 90, PlaceholderKind::Card);
  Image b = paintPlaceholder("HM_Btn_Stop.png", 160, 90, PlaceholderKind::Card);
  EXPECT_EQ(alphaAt(a, 0, 0), 0) << "rounded corner";
  EXPECT_EQ(alphaAt(a, 80, 3), 255);
  EXPECT_NE(placeholderColor("HM_Btn_Start.png", PlaceholderKind::Card),
            placeholderColor("HM_Btn_Stop.png", PlaceholderKind::Card));
  EXPECT_EQ(paintPlaceholder("HM_Btn_Start.png", 160, 90, PlaceholderKind::Card).pixels, a.pixels)
      << "stable";

  if (!fontInstalled()) GTEST_SKIP() << "no DejaVu font";
  // The name: pixels inside the card that are not the card's fill colour.
  Color3B fill = placeholderColor("HM_Btn_Start.png", PlaceholderKind::Card);
  int ink = 0;
  for (int y = 10; y < 80; ++y)
    for (int x = 10; x < 150; ++x) {
      const uint8_t* p = a.at(x, y);
      ink += std::abs(p[0] - fill.r) + std::abs(p[1] - fill.g) + std::abs(p[2] - fill.b) > 60;
    }
  EXPECT_GT(ink, 150);
  EXPECT_NE(a.pixels, b.pixels);
}

TEST(Placeholder, BackgroundFillsEveryPixel) {
  Image bg = paintPlaceholder("HM_Bg1.jpg", 256, 192, PlaceholderKind::Background);
  for (size_t i = 3; i < bg.pixels.size(); i += 4) ASSERT_EQ(bg.pixels[i], 255);
}

TEST(Placeholder, MissingIsAMagentaAndBlackChecker) {
  Image image = paintMissingPlaceholder();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  const uint8_t magenta[4] = {255, 0, 255, 255}, black[4] = {0, 0, 0, 255};
  EXPECT_TRUE(std::equal(magenta, magenta + 4, image.at(0, 0)));
  EXPECT_TRUE(std::equal(black, black + 4, image.at(8, 0)));
  EXPECT_TRUE(std::equal(black, black + 4, image.at(0, 8)));
  EXPECT_TRUE(std::equal(magenta, magenta + 4, image.at(63, 63)));
}

// Ink bounds of text drawn on a clear image.
struct Ink {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Ink inkOf(const Image& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y)[3] > 0) {
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
  return ink;
}

TEST(Placeholder, TextShrinksAndWrapsToFitItsBox) {
  if (!fontInstalled()) GTEST_SKIP() << "no DejaVu font";
  struct Case {
    const char* text;
    placeholder::PixelBox box;
    bool wraps;
  };
  const Case cases[] = {
      {"MV_panelItem_12_10.png", {10, 10, 100, 100}, true},                  // wrapped at '_' in a square
      {"MV_panelItem_12_10.png", {5, 20, 190, 24}, false},                   // one shrunken line in a strip
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", {4, 4, 40, 40}, true},  // no break point at all
      {"a", {0, 0, 200, 200}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Image image(200, 200);
    ASSERT_TRUE(placeholder::drawFittedText(image, c.text, c.box, {255, 255, 255, 255}, 48));
    Ink ink = inkOf(image);
    ASSERT_GE(ink.maxX, 0) << "nothing drawn";
    EXPECT_GE(ink.minX, c.box.x);
    EXPECT_GE(ink.minY, c.box.y);
    EXPECT_LT(ink.maxX, c.box.x + c.box.width);
    EXPECT_LT(ink.maxY, c.box.y + c.box.height);
    EXPECT_LE(ink.maxY - ink.minY, 48 * (c.wraps ? 4 : 1));
    if (std::string(c.text).size() > 1) {
      EXPECT_GT(ink.maxX - ink.minX, c.box.width / 2) << "uses the width";
    }
    if (c.wraps) {
      EXPECT_GT(ink.maxY - ink.minY, 20) << "more than one line";
    }
  }
}

}  // namespace
}  // namespace engine
