#include "art/placeholder_art.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "art/painters.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/manifest.h"
#include "engine/assets/placeholder.h"
#include "engine/assets/shape_paint.h"
#include "places/haldi.h"
#include "places/makeup.h"
#include "places/mehandi.h"
#include "places/spa.h"

namespace engine {
namespace {

class PlaceholderArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::registerPlaceholderArt(); }
};

bool fontInstalled() {
  return std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") ||
         std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

int alphaAt(const Image& image, int x, int y) { return image.at(x, y)[3]; }

// Every KIND word of the shipped manifests is painted as itself once the game's painters are
// registered: a word misspelt in a manifest, or a painter left out of the table, shows here.
TEST_F(PlaceholderArtTest, EveryShippedKindHasAPainter) {
  const AssetPaths paths = AssetPaths::standard(BW_SOURCE_DIR "/assets");
  ASSERT_FALSE(paths.manifests.empty());
  AssetManifest manifest;
  for (const std::string& file : paths.manifests) manifest.loadFile(file);
  std::set<std::string> kinds;
  for (const auto& [name, row] : manifest.entries()) kinds.insert(row.kind);
  for (const std::string& kind : kinds) EXPECT_TRUE(hasPlaceholderPainter(kind)) << kind;
  EXPECT_TRUE(kinds.contains("figure")) << "the game's own kinds are in use";
}

TEST_F(PlaceholderArtTest, EveryKindHasItsSizeAndPremultipliedPixels) {
  const char* kinds[] = {"figure", "rug", "dish", "bowl", "stand", "stove", "tool"};
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 200}, {200, 3}, {41, 40}, {120, 80}};
  for (const char* kind : kinds)
    for (auto [w, h] : sizes) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(w) + "x" + std::to_string(h));
      ASSERT_TRUE(hasPlaceholderPainter(kind));
      Image image = paintPlaceholder("MV_panelItem_12_10.png", w, h, kind);
      ASSERT_EQ(image.width, w);
      ASSERT_EQ(image.height, h);
      for (size_t i = 0; i < image.pixels.size(); i += 4)
        ASSERT_TRUE(image.pixels[i] <= image.pixels[i + 3] && image.pixels[i + 1] <= image.pixels[i + 3] &&
                    image.pixels[i + 2] <= image.pixels[i + 3])
            << "pixel " << i / 4;
    }
}

// The shaped kinds, each at a size the game uses and at a small one: clear at the corners,
// solid in the middle, and a shape rather than a filled box (the menus' cards, banners and
// buttons are rounded boxes: only their corners are clear).
TEST_F(PlaceholderArtTest, ShapedKindsAreClearAtTheCornersAndSolidInTheMiddle) {
  struct Case {
    const char* kind;
    const char* name;
    int width, height;
    bool roundedBox = false;
  };
  const Case cases[] = {
      {"figure", "ABB_Character1.png", 320, 480}, {"figure", "MS_Character2.png", 27, 41},
      {"rug", "ABB_Carpet.png", 760, 540},        {"rug", "Runner.png", 40, 121},
      {"dish", "ABB_PanelItem1.png", 300, 150},   {"dish", "ABB_PanelItem8.png", 41, 57},
      {"bowl", "K_Bowl1.png", 400, 200},          {"bowl", "K_Bowl2.png", 420, 6},
      {"bowl", "K_BowlForFish1.png", 41, 25},     {"stand", "BB_Stand.png", 220, 110},
      {"stand", "BB_Stand.png", 41, 21},          {"stove", "K_Stovepart1.png", 300, 130},
      {"stove", "K_Stovepart2.png", 40, 40},      {"tool", "K_UseItem4.png", 260, 300},
      {"tool", "K_PanelItem4.png", 120, 40},      {"tool", "Ladle.png", 13, 60},
      {"icon", "setting_Menu.png", 110, 110},     {"icon", "Sound-OFF.png", 100, 100},
      {"icon", "home.png", 9, 9},
      {"titlebanner", "Ms_title.png", 560, 220, true},    {"loading", "Loading_Bg3.png", 560, 360, true},
      {"lockpopup", "Videopoup.png", 720, 480, true},     {"videobutton", "VideoButton1.png", 180, 90, true},
      {"videobutton", "VideoButton2.png", 180, 90, true}, {"levelcard", "Level1.png", 420, 470, true},
      {"levelcard", "Level18.png", 420, 470, true},       {"toolboard", "panel.png", 768, 480, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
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
    if (!c.roundedBox) {
      EXPECT_GT(clear, c.width * c.height / 30) << "a shape, not a filled box";
    }
  }
}

// The menus' and the levels' backdrops cover their whole picture, at the game's sizes and at
// tiny ones.
TEST_F(PlaceholderArtTest, BackdropsFillTheWholePicture) {
  const std::pair<const char*, const char*> backdrops[] = {
      {"splash", "splash-screen.png"}, {"menuhall", "MS_background.jpg"}, {"menupanel", "MS_up-panel.png"},
      {"levelhall", "level bg.jpg"},   {"feastroom", "ABB_Bg.jpg"},       {"kitchentable", "K_Table.png"},
      {"haldiroom", "HMK_bg.jpg"},     {"welcomehall", "BB_BG.jpg"},      {"pujaroom", "NMG_Bg.jpg"},
      {"pujaroom", "NMB_Bg.jpg"},      {"carddesk", "Card_Bg.jpg"},       {"lane", "Barat_Bg.jpg"}};
  for (auto [kind, name] : backdrops)
    for (auto [w, h] : {std::pair{768, 1024}, {7, 9}, {1, 1}}) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(w) + "x" + std::to_string(h));
      const Image image = paintPlaceholder(name, w, h, kind);
      ASSERT_EQ(image.width, w);
      ASSERT_EQ(image.height, h);
      // The main screen's panel shows only below its scalloped top edge.
      const int from = std::string(kind) == "menupanel" ? h / 3 : 0;
      int open = 0;
      for (int y = from; y < h; ++y)
        for (int x = 0; x < w; ++x) open += alphaAt(image, x, y) != 255;
      EXPECT_EQ(open, 0);
    }
}

// Each level card shows its own ritual, and the loading pictures light one more lamp each.
TEST_F(PlaceholderArtTest, LevelCardsAndLoadingPicturesDifferFromEachOther) {
  std::set<std::vector<uint8_t>> cards;
  for (int level = 1; level <= 18; ++level)
    cards.insert(paintPlaceholder("Level" + std::to_string(level) + ".png", 420, 470, "levelcard").pixels);
  EXPECT_EQ(cards.size(), 18u);
  // The lamps stand along the middle of the picture: a lit one adds its flame above it.
  int lastBright = -1;
  for (int frame = 1; frame <= 4; ++frame) {
    const Image image = paintPlaceholder("Loading_Bg" + std::to_string(frame) + ".png", 560, 360, "loading");
    int bright = 0;
    for (int y = 150; y < 220; ++y)
      for (int x = 0; x < 560; ++x) {
        const uint8_t* p = image.at(x, y);
        bright += p[0] > 240 && p[1] > 180;
      }
    EXPECT_GT(bright, lastBright) << frame;
    lastBright = bright;
  }
}

// The filled boxes and ellipses of the toolkit paint what the distance fill paints, to within
// the anti-aliasing of one pixel, at fractional places and sizes.
TEST_F(PlaceholderArtTest, FastBoxAndEllipseFillsMatchTheDistanceFill) {
  const Color4B colour{200, 60, 40, 255};
  for (float shift : {0.0f, 0.3f, 0.5f, 0.77f}) {
    SCOPED_TRACE(shift);
    Image fast(120, 90), slow(120, 90);
    paint::fillBox(fast, 10.2f + shift, 5.6f, 101.3f + shift, 80.1f - shift, 17.5f, colour);
    paint::fillShape(slow, paint::wholeImage(slow), colour, [&](Vec2 p) {
      return paint::boxDistance(p, 10.2f + shift, 5.6f, 101.3f + shift, 80.1f - shift, 17.5f);
    });
    Image fastOval(120, 90), slowOval(120, 90);
    const Vec2 c{60.4f + shift, 44.7f}, r{48.3f, 30.6f - shift};
    paint::fillEllipse(fastOval, c, r, colour);
    paint::fillShape(slowOval, paint::wholeImage(slowOval), colour,
                     [&](Vec2 p) { return paint::ellipseDistance(p, c, r); });
    int worst = 0, worstOval = 0;
    for (size_t i = 3; i < fast.pixels.size(); i += 4) {
      worst = std::max(worst, std::abs(fast.pixels[i] - slow.pixels[i]));
      worstOval = std::max(worstOval, std::abs(fastOval.pixels[i] - slowOval.pixels[i]));
    }
    EXPECT_LE(worst, 3);
    EXPECT_LE(worstOval, 3);
    // Whole inside and whole outside agree exactly.
    EXPECT_EQ(fast.at(60, 45)[3], 255);
    EXPECT_EQ(fast.at(2, 2)[3], 0);
    EXPECT_EQ(fastOval.at(60, 45)[3], 255);
    EXPECT_EQ(fastOval.at(2, 2)[3], 0);
  }
}

TEST_F(PlaceholderArtTest, FramesOfOneFigureLookAlike) {
  const Image one = paintPlaceholder("ABB_Character1.png", 320, 480, "figure");
  const Image two = paintPlaceholder("ABB_Character2.png", 320, 480, "figure");
  const Image other = paintPlaceholder("MS_Character1.png", 320, 480, "figure");
  // Above the name label the two frames are the same picture; another figure wears another sari.
  const size_t aboveLabel = static_cast<size_t>(320) * 360 * 4;
  EXPECT_TRUE(std::equal(one.pixels.begin(), one.pixels.begin() + aboveLabel, two.pixels.begin()));
  EXPECT_FALSE(std::equal(one.pixels.begin(), one.pixels.begin() + aboveLabel, other.pixels.begin()));
  EXPECT_EQ(paintPlaceholder("ABB_Character1.png", 320, 480, "figure").pixels, one.pixels) << "stable";

  if (!fontInstalled()) GTEST_SKIP() << "no DejaVu font";
  // Switched on, the name is written in white on the lower body; players see the shape alone.
  struct NameLabels {
    NameLabels() { paint::setNameLabels(true); }
    ~NameLabels() { paint::setNameLabels(false); }
  } labels;
  const Image named = paintPlaceholder("ABB_Character1.png", 320, 480, "figure");
  EXPECT_TRUE(std::equal(one.pixels.begin(), one.pixels.begin() + aboveLabel, named.pixels.begin()));
  EXPECT_NE(named.pixels, one.pixels);
  int white = 0;
  for (int y = 360; y < 460; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t* p = named.at(x, y);
      white += p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
  EXPECT_GT(white, 40);
}

TEST_F(PlaceholderArtTest, DishIsFilledInTheNamesFoodColour) {
  // Small enough to carry no label: the middle of the filling is the colour itself.
  for (const char* name : {"ABB_PanelItem3.png", "ABB_PanelItem9_1.png", "K_Plate.png"}) {
    SCOPED_TRACE(name);
    const Image dish = paintPlaceholder(name, 40, 20, "dish");
    const Color3B food = art::foodColor(name);
    const uint8_t* p = dish.at(20, 9);
    EXPECT_EQ((Color4B{p[0], p[1], p[2], p[3]}), (Color4B{food.r, food.g, food.b, 255}));
  }
}

// The wedding night's final frames draw the curtains in from both sides, a little further in each
// frame, until they meet in the middle in the seventh; the room shows through until then.
TEST_F(PlaceholderArtTest, TheNightCurtainsCloseFrameByFrame) {
  int lastCovered = 0;
  for (int frame = 1; frame <= 7; ++frame) {
    SCOPED_TRACE(frame);
    const Image image = paintPlaceholder("S_UseItem12_" + std::to_string(frame) + ".png", 768, 1024, "nightcurtain");
    int covered = 0;
    for (int x = 0; x < 768; ++x) covered += alphaAt(image, x, 700) == 255;
    EXPECT_GT(covered, lastCovered);
    EXPECT_EQ(alphaAt(image, 384, 700) == 255, frame == 7);
    lastCovered = covered;
  }
  EXPECT_EQ(lastCovered, 768);
}

// --art-names: a picture of a game painter carries, along its bottom, its name with its kind and
// painter, so a picture on the screen leads to its code; without the names, the painter's picture
// is all there is. The hand's painter writes no name of its own.
TEST_F(PlaceholderArtTest, ArtNamesWriteTheNameKindAndPainterAlongTheBottom) {
  Image direct(600, 720);
  art::paintLimb(direct, "HM_Hand.png");
  const Image plain = paintPlaceholder("HM_Hand.png", 600, 720, "limb");
  EXPECT_EQ(plain.pixels, direct.pixels) << "the names off, the painter's picture alone";

  if (!fontInstalled()) GTEST_SKIP() << "no DejaVu font";
  struct NameLabels {
    NameLabels() { paint::setNameLabels(true); }
    ~NameLabels() { paint::setNameLabels(false); }
  } labels;
  const Image named = paintPlaceholder("HM_Hand.png", 600, 720, "limb");
  const size_t aboveLabel = static_cast<size_t>(600) * 660 * 4;
  EXPECT_TRUE(std::equal(plain.pixels.begin(), plain.pixels.begin() + aboveLabel, named.pixels.begin()));
  int white = 0;
  for (int y = 660; y < 720; ++y)
    for (int x = 0; x < 600; ++x) {
      const uint8_t* p = named.at(x, y);
      white += p[0] > 220 && p[1] > 220 && p[2] > 220 && p[3] > 220;
    }
  EXPECT_GT(white, 200) << "a long label: the name, the kind and the painter";
  // A picture too small for any label stays the shape alone.
  EXPECT_EQ(paintPlaceholder("HM_Hand.png", 20, 20, "limb").pixels,
            [] { Image small(20, 20); art::paintLimb(small, "HM_Hand.png"); return small.pixels; }());
}

// Every picture a place table puts in a scene is one its painter knows by name: drawn as a shape
// (clear somewhere, painted somewhere; blush and dust are never opaque) at its manifest size and
// kind, not left empty (a name no row of the painter matches) nor filled edge to edge as the room
// behind it.
TEST_F(PlaceholderArtTest, EveryPlacedPictureIsDrawnByItsPainterAsAShape) {
  const AssetPaths paths = AssetPaths::standard(BW_SOURCE_DIR "/assets");
  AssetManifest manifest;
  for (const std::string& file : paths.manifests) manifest.loadFile(file);
  auto numbered = [](const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return std::string(name);
  };
  std::vector<std::string> names;
  for (const places::makeup::BridePicture& row : places::makeup::kBride)
    names.push_back(row.design < 0 ? row.picture : row.picture + std::to_string(row.design) + ".png");
  for (const places::mehandi::LimbPictures* limb : {&places::mehandi::kHand, &places::mehandi::kLeg})
    names.insert(names.end(), {limb->limb, limb->mask, limb->dust, numbered(limb->designFormat, 10),
                               numbered(limb->stainFormat, 1), numbered(limb->nailFormat, 3)});
  for (const places::spa::FacePlaces* face : {&places::spa::kGroom, &places::spa::kBride}) {
    for (const places::spa::Picture& p : {face->face, face->hair, face->closedEyes, face->openEyes, face->dust,
                                          face->blackDots})
      if (p.file) names.push_back(p.file);
    names.push_back(std::string(face->maskStem) + "3.png");
  }
  for (const places::haldi::Picture& p : {places::haldi::kStandingGirl, places::haldi::kStandingPaste,
                                          places::haldi::kSeatedGirl, places::haldi::kSeatedPaste})
    names.push_back(p.file);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const ManifestEntry* row = manifest.find(name);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(hasPlaceholderPainter(row->kind) && !isGenericPlaceholderKind(row->kind)) << row->kind;
    const Image image = paintPlaceholder(name, row->width, row->height, row->kind);
    int clear = 0, painted = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
      clear += image.pixels[i] == 0;
      painted += image.pixels[i] > 0;
    }
    EXPECT_GT(painted, 0);
    EXPECT_GT(clear, 0);
  }
}

}  // namespace
}  // namespace engine
