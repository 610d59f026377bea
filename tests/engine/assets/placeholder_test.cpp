#include "engine/assets/placeholder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/manifest.h"
#include "engine/assets/text_painter.h"

namespace engine {
namespace {

bool fontInstalled() {
  return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") ||
         std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

int alphaAt(const Image& image, int x, int y) { return image.at(x, y)[3]; }

TEST(Placeholder, EveryKindHasItsSizeAndPremultipliedPixels) {
  const PlaceholderKind kinds[] = {
      PlaceholderKind::Card,   PlaceholderKind::Background, PlaceholderKind::Disc,   PlaceholderKind::Lock,
      PlaceholderKind::Button, PlaceholderKind::Particle,   PlaceholderKind::Figure, PlaceholderKind::Rug,
      PlaceholderKind::Dish,   PlaceholderKind::Bowl,       PlaceholderKind::Stand,  PlaceholderKind::Stove,
      PlaceholderKind::Tool};
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 200}, {200, 3}, {41, 40}, {120, 80}};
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

// The shaped kinds, each at a size the game uses and at a small one: clear at the corners,
// solid in the middle, and a shape rather than a filled box.
TEST(Placeholder, ShapedKindsAreClearAtTheCornersAndSolidInTheMiddle) {
  struct Case {
    PlaceholderKind kind;
    const char* name;
    int width, height;
  };
  const Case cases[] = {
      {PlaceholderKind::Figure, "ABB_Character1.png", 320, 480},
      {PlaceholderKind::Figure, "MS_Character2.png", 27, 41},
      {PlaceholderKind::Rug, "ABB_Carpet.png", 760, 540},
      {PlaceholderKind::Rug, "Runner.png", 40, 121},
      {PlaceholderKind::Dish, "ABB_PanelItem1.png", 300, 150},
      {PlaceholderKind::Dish, "ABB_PanelItem8.png", 41, 57},
      {PlaceholderKind::Bowl, "K_Bowl1.png", 400, 200},
      {PlaceholderKind::Bowl, "K_Bowl2.png", 420, 6},
      {PlaceholderKind::Bowl, "K_BowlForFish1.png", 41, 25},
      {PlaceholderKind::Stand, "BB_Stand.png", 220, 110},
      {PlaceholderKind::Stand, "BB_Stand.png", 41, 21},
      {PlaceholderKind::Stove, "K_Stovepart1.png", 300, 130},
      {PlaceholderKind::Stove, "K_Stovepart2.png", 40, 40},
      {PlaceholderKind::Tool, "K_UseItem4.png", 260, 300},
      {PlaceholderKind::Tool, "K_PanelItem4.png", 120, 40},
      {PlaceholderKind::Tool, "Ladle.png", 13, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(placeholderKindName(c.kind)) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    const Image image = paintPlaceholder(c.name, c.width, c.height, c.kind);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    const int w = c.width - 1, h = c.height - 1;
    for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
      EXPECT_EQ(alphaAt(image, x, y), 0) << x << "," << y;
    int solidInMiddle = 0, clear = 0;
    for (int y = c.height / 4; y <= c.height * 3 / 4; ++y)
      for (int x = c.width / 4; x <= c.width * 3 / 4; ++x) solidInMiddle += alphaAt(image, x, y) == 255;
    for (size_t i = 3; i < image.pixels.size(); i += 4) clear += image.pixels[i] == 0;
    EXPECT_GT(solidInMiddle, 0);
    EXPECT_GT(clear, c.width * c.height / 30) << "a shape, not a filled box";
  }
}

TEST(Placeholder, FramesOfOneFigureLookAlike) {
  const Image one = paintPlaceholder("ABB_Character1.png", 320, 480, PlaceholderKind::Figure);
  const Image two = paintPlaceholder("ABB_Character2.png", 320, 480, PlaceholderKind::Figure);
  const Image other = paintPlaceholder("MS_Character1.png", 320, 480, PlaceholderKind::Figure);
  // Above the name label the two frames are the same picture; another figure wears another sari.
  const size_t aboveLabel = static_cast<size_t>(320) * 360 * 4;
  EXPECT_TRUE(std::equal(one.pixels.begin(), one.pixels.begin() + aboveLabel, two.pixels.begin()));
  EXPECT_FALSE(std::equal(one.pixels.begin(), one.pixels.begin() + aboveLabel, other.pixels.begin()));
  EXPECT_EQ(paintPlaceholder("ABB_Character1.png", 320, 480, PlaceholderKind::Figure).pixels, one.pixels)
      << "stable";

  if (!fontInstalled()) GTEST_SKIP() << "no DejaVu font";
  // The name is written in white on the lower body.
  int white = 0;
  for (int y = 360; y < 460; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t* p = one.at(x, y);
      white += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
  EXPECT_GT(white, 40);
}

TEST(Placeholder, DishIsFilledInTheNamesFoodColour) {
  // Small enough to carry no label: the middle of the filling is the colour itself.
  for (const char* name : {"ABB_PanelItem3.png", "ABB_PanelItem9_1.png", "K_Plate.png"}) {
    SCOPED_TRACE(name);
    const Image dish = paintPlaceholder(name, 40, 20, PlaceholderKind::Dish);
    const Color3B food = placeholderColor(name, PlaceholderKind::Dish);
    const uint8_t* p = dish.at(20, 9);
    EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), (Color4B{food.r, food.g, food.b, 255}));
  }
}

TEST(Placeholder, ShapedKindNamesParseFromTheManifest) {
  const std::pair<const char*, PlaceholderKind> names[] = {
      {"figure", PlaceholderKind::Figure}, {"rug", PlaceholderKind::Rug},
      {"dish", PlaceholderKind::Dish},     {"bowl", PlaceholderKind::Bowl},
      {"stand", PlaceholderKind::Stand},   {"stove", PlaceholderKind::Stove},
      {"tool", PlaceholderKind::Tool}};
  std::string text;
  for (auto [word, kind] : names) {
    EXPECT_EQ(placeholderKindFromName(word), kind);
    EXPECT_STREQ(placeholderKindName(kind), word);
    text += std::string("Item_") + word + ".png 30x20 " + word + "  # a row\n";
  }
  AssetManifest manifest;
  manifest.parse(text, "shapes.txt");
  ASSERT_EQ(manifest.size(), std::size(names));
  for (auto [word, kind] : names) {
    const ManifestEntry* entry = manifest.find(std::string("Item_") + word + ".png");
    ASSERT_NE(entry, nullptr) << word;
    EXPECT_EQ(entry->kind, kind) << word;
    EXPECT_EQ(entry->width, 30);
    EXPECT_EQ(entry->height, 20);
  }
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
