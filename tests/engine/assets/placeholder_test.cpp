/*
 * Checks the pictures painted for a name, a size and a kind: their dimensions, their premultiplied
 * pixels and the look of the built-in kinds, then registered painters, the fallback for unknown
 * kinds, and the shape, colour and text helpers. Most tests paint into an Image and probe pixels
 * through at, which gives four bytes in the order red, green, blue, alpha. Registered painters and
 * the log-once record outlive a single call, so the tests that touch them use kind names of their
 * own or reset the record first. Checks that need real glyphs skip when no DejaVu font is found.
 */
#include "engine/assets/placeholder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "engine/assets/shape_paint.h"
#include "engine/assets/text_painter.h"
#include "tests/engine/assets/test_support.h"

namespace engine {
namespace {

// Looks at two fixed paths only, so a font installed elsewhere counts as absent and the text
// checks are skipped.
bool fontInstalled() {
  return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") ||
         std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

int alphaAt(const Image& image, int x, int y) { return image.at(x, y)[3]; }

TEST(Placeholder, EveryGenericKindHasItsSizeAndPremultipliedPixels) {
  const char* kinds[] = {"card", "background", "disc", "lock", "button", "particle"};
  // These sizes strain the geometry: a single pixel, strips much longer than they are thick, and
  // an odd width beside an even height.
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 200}, {200, 3}, {41, 40}, {120, 80}};
  for (const char* kind : kinds)
    for (auto [w, h] : sizes) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(w) + "x" + std::to_string(h));
      EXPECT_TRUE(isGenericPlaceholderKind(kind));
      Image image = paintPlaceholder("MV_panelItem_12_10.png", w, h, kind);
      ASSERT_EQ(image.width, w);
      ASSERT_EQ(image.height, h);
      ASSERT_EQ(image.pixels.size(), static_cast<size_t>(w) * h * 4);
      // In premultiplied pixels no colour byte may exceed alpha, so a fully clear pixel has to be
      // 0,0,0,0. ASSERT ends the test at the first bad pixel instead of reporting thousands.
      for (size_t i = 0; i < image.pixels.size(); i += 4)
        ASSERT_TRUE(image.pixels[i] <= image.pixels[i + 3] && image.pixels[i + 1] <= image.pixels[i + 3] &&
                    image.pixels[i + 2] <= image.pixels[i + 3])
            << "pixel " << i / 4;
    }
}

TEST(Placeholder, DiscIsOpaqueWhiteInTheMiddleAndFadesToClearAtTheRim) {
  Image disc = paintPlaceholder("brush.png", 64, 64, "disc");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(disc.at(32, 32)[k], 255) << "channel " << k;
  EXPECT_EQ(disc.at(24, 30)[3], 255);  // still inside the solid core
  // The four corners, and two points where the circle comes closest to the picture's edge.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}, {0, 32}, {32, 63}})
    EXPECT_EQ(alphaAt(disc, x, y), 0) << x << "," << y;
  // Smooth: alpha never rises going outwards, and takes in-between values on the way.
  int previous = 255, inBetween = 0;
  for (int x = 32; x < 64; ++x) {
    int a = alphaAt(disc, x, 32);
    EXPECT_LE(a, previous);
    // White premultiplied by alpha a is a in each colour channel, so red has to equal alpha.
    EXPECT_EQ(disc.at(x, 32)[0], a) << "white, premultiplied";
    inBetween += a > 0 && a < 255;
    previous = a;
  }
  // At least 8 of the 32 pixels between centre and rim must be partly transparent, so a hard edge
  // with one blended pixel would fail.
  EXPECT_GE(inBetween, 8);
}

TEST(Placeholder, LockIsAPadlockOnARoundBadge) {
  Image lock = paintPlaceholder("video-button.png", 90, 90, "lock");
  EXPECT_EQ(alphaAt(lock, 0, 0), 0);
  EXPECT_EQ(alphaAt(lock, 89, 89), 0);
  // Offsets are taken from the centre (45, 45) of the 90x90 picture, which puts the probes at (33,
  // 57), (15, 45) and (45, 51). The pointers look into lock's pixels, so lock has to outlive them.
  const uint8_t* body = lock.at(45 - 12, 45 + 12);  // on the padlock body, beside the keyhole
  const uint8_t* badge = lock.at(45 - 30, 45);      // badge, left of the body
  const uint8_t* keyhole = lock.at(45, 45 + 6);
  EXPECT_EQ(body[3], 255);
  // The colour checks compare channels instead of exact values, so shades may change as long as
  // red on the body beats blue by more than 100.
  EXPECT_GT(body[0], body[2] + 100) << "gold body";
  EXPECT_EQ(badge[3], 255);
  EXPECT_GT(badge[2], badge[0]) << "dark blue badge";
  EXPECT_LT(keyhole[0], 100) << "dark keyhole";
}

TEST(Placeholder, CardIsRoundedColouredAndNamed) {
  Image a = paintPlaceholder("HM_Btn_Start.png", 160, 90, "card");
  Image b = paintPlaceholder("HM_Btn_Stop.png", 160, 90, "card");
  EXPECT_EQ(alphaAt(a, 0, 0), 0) << "rounded corner";
  // Row 3 at half the width is already opaque, so the card reaches almost to the picture's edge
  // between its corners.
  EXPECT_EQ(alphaAt(a, 80, 3), 255);
  EXPECT_NE(placeholderColor("HM_Btn_Start.png", "card"), placeholderColor("HM_Btn_Stop.png", "card"));
  EXPECT_EQ(paintPlaceholder("HM_Btn_Start.png", 160, 90, "card").pixels, a.pixels) << "stable";

  // The checks above hold without a font; only the name needs glyphs, so the skip comes here and
  // not at the start.
  if (!fontInstalled()) GTEST_SKIP() << "no DejaVu font";
  // The name: pixels inside the card that are not the card's fill colour.
  Color3B fill = placeholderColor("HM_Btn_Start.png", "card");
  // Counts pixels whose three channel differences from the fill add up to more than 60, so slight
  // shading is not taken for ink. The scan stays 10 pixels away from each edge, which keeps the
  // corners and rim out of the count.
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
  Image bg = paintPlaceholder("HM_Bg1.jpg", 256, 192, "background");
  // Starts at the first alpha byte and steps a whole pixel, so this checks opacity and not colour.
  for (size_t i = 3; i < bg.pixels.size(); i += 4) ASSERT_EQ(bg.pixels[i], 255);
}

// A kind the program registers: its painter gets a clear image of the manifest size and the
// picture's name; registering the kind again replaces the painter.
TEST(Placeholder, RegisteredPainterPaintsItsKind) {
  std::string seenName;
  int seenWidth = 0, seenHeight = 0, nonClear = 0;
  // The painter reports what it was given through references to the locals above, then makes
  // column 0 opaque to show that its pixels reach the returned image.
  registerPlaceholderPainter("test-plain", [&](Image& image, const std::string& name) {
    seenName = name, seenWidth = image.width, seenHeight = image.height;
    for (size_t i = 0; i < image.pixels.size(); ++i) nonClear += image.pixels[i] != 0;
    for (int y = 0; y < image.height; ++y) image.at(0, y)[3] = 255;
  });
  EXPECT_TRUE(hasPlaceholderPainter("test-plain"));
  EXPECT_FALSE(isGenericPlaceholderKind("test-plain"));
  const Image painted = paintPlaceholder("Thing_1.png", 30, 20, "test-plain");
  EXPECT_EQ(seenName, "Thing_1.png");
  EXPECT_EQ(seenWidth, 30);
  EXPECT_EQ(seenHeight, 20);
  EXPECT_EQ(nonClear, 0) << "the painter starts from a clear image";
  EXPECT_EQ(painted.at(0, 10)[3], 255);
  EXPECT_EQ(painted.at(1, 10)[3], 0);

  // This painter captures nothing, so after the replacement no registered painter refers to this
  // test's locals any more.
  registerPlaceholderPainter("test-plain", [](Image& image, const std::string&) { image.at(1, 1)[3] = 7; });
  const Image again = paintPlaceholder("Thing_1.png", 30, 20, "test-plain");
  EXPECT_EQ(again.at(0, 10)[3], 0) << "the first painter is gone";
  EXPECT_EQ(again.at(1, 1)[3], 7);
}

// A kind nobody registered looks like a card and says so once, naming the kind.
TEST(Placeholder, UnregisteredKindIsACardWithOneWarning) {
  // The warning comes once until the record is reset, so an earlier pass in the same process, as
  // with a repeated test run, would otherwise leave nothing to count.
  resetLogOnce();
  test::LogCapture log;
  EXPECT_FALSE(hasPlaceholderPainter("test-unheard-of"));
  const Image a = paintPlaceholder("HM_Btn_Start.png", 160, 90, "test-unheard-of");
  const Image b = paintPlaceholder("HM_Btn_Stop.png", 160, 90, "test-unheard-of");
  // The fallback matches the card byte for byte, colour included, so the unknown kind's name has
  // no influence on the picture.
  EXPECT_EQ(a.pixels, paintPlaceholder("HM_Btn_Start.png", 160, 90, "card").pixels);
  EXPECT_EQ(b.pixels, paintPlaceholder("HM_Btn_Stop.png", 160, 90, "card").pixels);
  EXPECT_EQ(log.count(LogLevel::Warning, "test-unheard-of"), 1);
  // Two paints of the unknown kind and two real cards together log one line.
  EXPECT_EQ(log.lines().size(), 1u);
}

// fillShape skips tiles outside a shape and fills those inside without reading the distance at
// each pixel; the result must be the one a read at every pixel gives, along soft edges, for
// translucent colours, thin shapes, and extents that do not fall on whole tiles.
TEST(ShapePaint, TiledFillMatchesAReadAtEveryPixel) {
  using namespace paint;
  struct Case {
    const char* what;
    std::function<float(Vec2)> distance;
    Color4B colour;
  };
  // The outline turns inwards at (60, 44), so the polygon case also covers a concave shape.
  const std::array<Vec2, 5> star{Vec2{50, 3}, Vec2{95, 40}, Vec2{60, 44}, Vec2{75, 70}, Vec2{8, 60}};
  // Distances are negative inside a shape and positive outside. Taking abs(d) - h turns an outline
  // into a band 2h wide: the circle of radius 25 with h = 1.5 covers radii from 23.5 to 26.5. The
  // stroke with h = 0.3 is thinner than a pixel, so skipping one tile too many would leave a gap
  // in it.
  const Case cases[] = {
      {"circle",
       [](Vec2 p) {
         return circleDistance(p, {40.3f, 37.7f}, 29.5f);
       },
       {200, 40, 30, 255}},
      {"flat ellipse",
       [](Vec2 p) {
         return ellipseDistance(p, {50, 36}, {47, 6});
       },
       {20, 140, 90, 255}},
      {"tall ellipse, translucent",
       [](Vec2 p) {
         return ellipseDistance(p, {50, 36}, {4, 33});
       },
       {0, 0, 250, 120}},
      {"rounded box", [](Vec2 p) { return boxDistance(p, 3.5f, 9, 91, 66.2f, 12); }, {250, 250, 250, 255}},
      {"polygon", [&](Vec2 p) { return polygonDistance(p, star); }, {90, 60, 20, 255}},
      {"ring",
       [](Vec2 p) {
         return std::abs(circleDistance(p, {50, 37}, 25)) - 1.5f;
       },
       {255, 0, 0, 200}},
      {"elliptic ring",
       [](Vec2 p) {
         return std::abs(ellipseDistance(p, {50, 37}, {40, 9})) - 1.2f;
       },
       {255, 200, 0, 255}},
      {"hair-thin stroke",
       [](Vec2 p) {
         return segmentDistance(p, {2, 70}, {97, 4}) - 0.3f;
       },
       {10, 10, 10, 255}},
  };
  // The second extent starts at (3, 5) and ends before the rounded box does at x = 91, so the fill
  // is cut by the extent as well as by the outline.
  const Extent extents[] = {{0, 0, 100, 75}, {3, 5, 77, 61}};
  for (const Case& c : cases)
    for (const Extent& extent : extents) {
      SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(extent.x0));
      // Both images start out alike. The distance p.x - 50 fills the left half and leaves the
      // right half clear, so each shape is blended over colour and over nothing.
      Image tiled(100, 75), everyPixel(100, 75);
      // On a background, so that blending over colour is covered too.
      for (Image* image : {&tiled, &everyPixel})
        fillPattern(*image, wholeImage(*image), {60, 120, 180, 140}, [](Vec2 p) { return p.x - 50; });
      // fillPattern is the reference that reads the distance at every pixel. The buffers are
      // compared byte for byte, so a rounding difference of one step fails too.
      fillShape(tiled, extent, c.colour, c.distance);
      fillPattern(everyPixel, extent, c.colour, c.distance);
      EXPECT_EQ(tiled.pixels, everyPixel.pixels);
    }
}

TEST(ShapePaint, FramesShareAStemAndColoursComeFromTheName) {
  using paint::frameStem;
  // The digits just before the extension are dropped, or those at the end when there is no
  // extension. Everything else stays, the underscore of Blink_ included, and a name made of digits
  // alone leaves just the extension.
  EXPECT_EQ(frameStem("ABB_Character2.png"), "ABB_Character.png");
  EXPECT_EQ(frameStem("ABB_Character12.png"), "ABB_Character.png");
  EXPECT_EQ(frameStem("Blink_3"), "Blink_");
  EXPECT_EQ(frameStem("K_Bowl.png"), "K_Bowl.png");
  EXPECT_EQ(frameStem("1.png"), ".png");
  const paint::ColorRange range{18, 22, 0.5f, 0.2f, 0.45f, 0.25f};
  EXPECT_EQ(paint::colorFromName("Stand.png", range), paint::colorFromName("Stand.png", range)) << "stable";
  // The colour depends on the whole name, digits included, so frames share a colour only if the
  // caller passes their stem.
  EXPECT_NE(paint::colorFromName("Stand.png", range), paint::colorFromName("Stand2.png", range));
  EXPECT_EQ(paint::hsv(0, 1, 1), (Color3B{255, 0, 0}));
  // Half of 255 is 127.5, which has to round up to 128 and not be cut to 127.
  EXPECT_EQ(paint::hsv(240, 1, 0.5f), (Color3B{0, 0, 128}));
}

TEST(Placeholder, MissingIsAMagentaAndBlackChecker) {
  Image image = paintMissingPlaceholder();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  const uint8_t magenta[4] = {255, 0, 255, 255}, black[4] = {0, 0, 0, 255};
  // The cells are 8 pixels wide and magenta where column plus row is even: (8, 0) is in cell (1,
  // 0) and black, (63, 63) is in cell (7, 7) and magenta.
  EXPECT_TRUE(std::equal(magenta, magenta + 4, image.at(0, 0)));
  EXPECT_TRUE(std::equal(black, black + 4, image.at(8, 0)));
  EXPECT_TRUE(std::equal(black, black + 4, image.at(0, 8)));
  EXPECT_TRUE(std::equal(magenta, magenta + 4, image.at(63, 63)));
}

// Ink bounds of text drawn on a clear image.
struct Ink {
  // The bounds start inverted so that the first inked pixel sets all four. An image without ink
  // keeps maxX at -1.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
// Any alpha above 0 counts, so the faint edges of antialiased glyphs have to stay inside the box
// as well.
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
    // This has to come before the bounds checks: with no ink minX is 1 << 30 and maxX is -1, and
    // all four of them would pass.
    ASSERT_GE(ink.maxX, 0) << "nothing drawn";
    EXPECT_GE(ink.minX, c.box.x);
    EXPECT_GE(ink.minY, c.box.y);
    EXPECT_LT(ink.maxX, c.box.x + c.box.width);
    EXPECT_LT(ink.maxY, c.box.y + c.box.height);
    // 48 is the size passed to drawFittedText. One line of ink may be no taller than that, and a
    // wrapped text is allowed four lines, 192 pixels.
    EXPECT_LE(ink.maxY - ink.minY, 48 * (c.wraps ? 4 : 1));
    // A single letter cannot fill a wide box, so only longer texts have to span more than half of
    // it.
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
