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

// One row of the table: the screen and flag that go in, then what the helpers must answer for
// them.
struct LayoutCase {
  const char* name;
  engine::Size frame;
  bool iphone5;
  bool portrait;
  Vec2 centre;
  // The fit squeezes the longer side only: x in landscape, y in portrait. Without the flag both
  // stay at 1.
  Vec2 layerScale;
  float T;
};

// GoogleTest finds this by argument lookup and prints the row's name on a failure instead of its
// raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, FollowsTheDesignSpace) {
  const LayoutCase& c = GetParam();
  // The helpers below take no screen argument, so the harness has to be set up first and outlive
  // the checks.
  game_test::GameHarness game({.frame = c.frame, .iphone5 = c.iphone5});
  EXPECT_EQ(isPortraitDesign(), c.portrait);
  EXPECT_EQ(designCentre(), c.centre);
  EXPECT_EQ(byOrientation(1.0f, 2.0f), c.portrait ? 2.0f : 1.0f);
  EXPECT_EQ(byOrientation(Vec2{1, 1}, Vec2{2, 2}), c.portrait ? Vec2(2, 2) : Vec2(1, 1));
  auto layer = engine::Layer::create();
  // This call both returns the offset and changes the layer, so the scale checks have to come
  // after it.
  EXPECT_EQ(applyTallScreenFit(*layer), c.T);
  EXPECT_EQ(layer->getScaleX(), c.layerScale.x);
  EXPECT_EQ(layer->getScaleY(), c.layerScale.y);
}

// Each frame appears with the flag on and off, so a fit that looked at the frame alone would fail
// two rows. The row names become test names and must stay unique.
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
    // Over the two frames each axis is once the long one, so with a 1024 unit side both
    // coordinates must exceed 10240.
    EXPECT_GT(kParkingPlace.x, win.width * 10);
    EXPECT_GT(kParkingPlace.y, win.height * 10);
  }
}

}  // namespace

// A node is hit where it is drawn, whatever its parent's place and scale: a button on a popup
// that is moved and shrunk, inside a layer with the tall-screen fit.
TEST(TouchesANode, TakesThePointIntoTheParentsSpace) {
  game_test::GameHarness game({.frame = {768, 1024}, .iphone5 = true});
  auto layer = engine::Layer::create();
  applyTallScreenFit(*layer);  // layer space is not world space
  auto popupOwned = engine::Node::create();
  // The raw pointer is taken before the move hands ownership to the parent.
  engine::Node* popup = popupOwned.get();
  popup->setPosition(200, 300);
  popup->setScale(0.5f);
  layer->addChild(std::move(popupOwned));
  auto buttonOwned = engine::Node::create();
  engine::Node* button = buttonOwned.get();
  button->setContentSize({100, 40});
  button->setAnchorPoint({0.5f, 0.5f});
  button->setPosition(60, 80);  // popup space; the box is 10..110 x 60..100 there
  popup->addChild(std::move(buttonOwned));
  auto loose = engine::Node::create();  // no parent: the point is taken as it is
  loose->setContentSize({10, 10});
  loose->setAnchorPoint({0.5f, 0.5f});
  loose->setPosition(5, 5);

  struct Case {
    const char* what;
    const engine::Node* node;
    Vec2 point;  // layer space
    bool hit;
  };
  // Drawn points are the popup's place plus half the local offset: the centre is (230, 340), and x
  // runs from 205 to 255. The point (60, 80) maps back to (-280, -440), far off the box.
  const Case cases[] = {
      {"the button's centre as drawn", button, {200 + 60 * 0.5f, 300 + 80 * 0.5f}, true},
      {"just inside its drawn left edge", button, {200 + 11 * 0.5f, 300 + 80 * 0.5f}, true},
      {"just outside its drawn right edge", button, {200 + 111 * 0.5f, 300 + 80 * 0.5f}, false},
      {"its position in the popup's own space", button, {60, 80}, false},
      {"a node without a parent, inside", loose.get(), {3, 3}, true},
      {"a node without a parent, outside", loose.get(), {12, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The points are in layer space, so the 0.8 fit must cancel out.
    EXPECT_EQ(touches(*layer, *c.node, c.point), c.hit);
  }
}
