// The layout helpers in both orientations, with and without the tall-screen flag.
#include "ui/layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/game_state.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;

struct LayoutCase {
  const char* name;
  engine::Size frame;
  bool iphone5;
  bool portrait;
  Vec2 centre;
  Vec2 layerScale;
  float T;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, FollowsTheDesignSpace) {
  const LayoutCase& c = GetParam();
  game_test::GameHarness game({.frame = c.frame, .iphone5 = c.iphone5});
  EXPECT_EQ(isPortraitDesign(), c.portrait);
  EXPECT_EQ(designCentre(), c.centre);
  EXPECT_EQ(byOrientation(1.0f, 2.0f), c.portrait ? 2.0f : 1.0f);
  EXPECT_EQ(byOrientation(Vec2{1, 1}, Vec2{2, 2}), c.portrait ? Vec2(2, 2) : Vec2(1, 1));
  auto layer = engine::Layer::create();
  EXPECT_EQ(applyTallScreenFit(*layer), c.T);
  EXPECT_EQ(layer->getScaleX(), c.layerScale.x);
  EXPECT_EQ(layer->getScaleY(), c.layerScale.y);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Layout,
    testing::Values(LayoutCase{"LandscapeTall", {1024, 768}, true, false, {512, 384}, {0.8f, 1.0f}, 130.0f},
                    LayoutCase{"PortraitTall", {768, 1024}, true, true, {384, 512}, {1.0f, 0.8f}, 130.0f},
                    LayoutCase{"LandscapeFlat", {1024, 768}, false, false, {512, 384}, {1.0f, 1.0f}, 0.0f},
                    LayoutCase{"PortraitFlat", {768, 1024}, false, true, {384, 512}, {1.0f, 1.0f}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParkingPlace, LiesFarOutsideEitherDesignSpace) {
  for (engine::Size frame : {engine::Size{1024, 768}, engine::Size{768, 1024}}) {
    game_test::GameHarness game({.frame = frame});
    const engine::Size win = game.director().getWinSize();
    EXPECT_GT(kParkingPlace.x, win.width * 10);
    EXPECT_GT(kParkingPlace.y, win.height * 10);
  }
}

}  // namespace
