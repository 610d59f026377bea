// The two spa levels played headless by injected touches: the whole facial page by page with each
// done flag set by its own tool and by no other, completion only with all eighteen, tools deaf
// off their page and before their turn, the paging arrows wrapping at the ends, the steamer's
// hold, and a page change lifting the cucumbers off the eyes.
//
// Each tool is driven so that the part of it that works (the brush's tip, the shower's spray, the
// tweezer's tips...) passes over the level's own points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "levels/care/men_spa.h"
#include "levels/care/spa_view.h"
#include "tests/game/support/game_harness.h"
#include "tests/game/support/on_screen.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

struct Level {
  const char* name;
  std::function<std::unique_ptr<engine::Scene>()> createScene;
  int level;
  double steamSeconds;
};
const Level kLevels[] = {
    {"MenSpa", &MenSpa::createScene, 6, 2.0},
    {"SpaView", &SpaView::createScene, 7, 1.0},
};

// The pages in play order, each with its tools in turn and the flags each one sets.
struct Use {
  int tool;
  std::set<int> flags;
};
struct PagePlay {
  int page;
  std::vector<Use> uses;
};
const std::vector<PagePlay> kPlay = {
    {0, {{0, {}}, {1, {}}, {2, {0, 1, 2}}}},
    {1, {{3, {}}, {4, {}}, {5, {3, 4, 5}}}},
    {2, {{9, {}}, {10, {}}, {11, {9, 10, 11}}}},
    {3, {{6, {6}}, {7, {7}}, {8, {8}}}},
    {4, {{12, {}}, {13, {}}, {14, {}}, {15, {12, 13, 14, 15}}}},
    {5, {{16, {17}}, {17, {16}}}},
};

class SpaTest : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    engine::seedRandom(3);
    if (!std::getenv("BW_TEST_SHOTS")) game.director().setRenderer(nullptr);
    game.run(GetParam().createScene());
    scene = game.layerAs<SpaScene>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);  // listeners after 2 s
  }

  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }

  // Where the working part of the dragged tool lies from the dragged sprite's place.
  Vec2 workOffset(int tool) const {
    const engine::Size s = scene->dragTool(tool)->getContentSize();
    switch (tool) {
      case 0: case 9: return {25 - s.width / 2, s.height / 2 - 25};
      case 3: return {35 - s.width / 2, s.height / 2 - 25};
      case 1: case 4: case 10: case 14: return {-100, -25};
      case 2: case 5: case 11: case 15: return {0, 5};
      case 6: return {0, s.height / 4};
      case 7: return {-s.width / 2, s.height / 2};
      case 8: return {-s.width / 2 - 20, s.height / 2};
      default: return {};
    }
  }
  std::vector<Vec2> targets(int tool) const {
    std::vector<Vec2> list;
    if (tool == 7)
      for (int i = 0; i < 8; ++i) list.push_back(scene->pimple(i)->getPosition() + Vec2{0, 0});
    else if (tool == 8)
      for (int i = 0; i < 8; ++i) list.push_back(scene->eyebrow(i)->getPosition() + Vec2{-8, 12});
    else if (tool == 12 || tool == 13)
      list.push_back(scene->ring(tool - 12)->getPosition());
    else if (tool == 6 || tool == 16 || tool == 17)
      list.push_back(scene->table().points[3]);
    else
      list.assign(scene->table().points.begin(), scene->table().points.end());
    return list;
  }
  // Picks the tool from the panel and moves its working part over its targets; `hold` seconds
  // are spent on the last target before the finger lifts.
  void use(int tool, double hold = 0.0) {
    game.down(screen(scene->panelToolPoint(tool)));
    if (scene->activeTool() != tool) {
      game.up(screen(scene->panelToolPoint(tool)));
      return;
    }
    const Vec2 lift = scene->adjustPosition() + workOffset(tool);
    Vec2 last{};
    for (int pass = 0; pass < 2; ++pass)
      for (const Vec2 t : targets(tool)) {
        for (int k = 0; k < 3; ++k) {
          last = screen(t - lift + Vec2{static_cast<float>(k), 0});
          game.move(last);
          game.step(0.05);
        }
      }
    if (hold > 0) {
      const double until = game.time() + hold;
      while (game.time() < until) {
        game.move(last + Vec2{0.5f, 0});
        game.step(0.1);
      }
    }
    game.up(last);
    game.step(1.2);
  }
  void page(bool forward) {
    game.tap(screen(scene->arrowPoint(forward)));
    game.step(1.1);
  }
  std::set<int> flags() const {
    std::set<int> set;
    for (int f = 0; f < SpaScene::kToolCount; ++f)
      if (scene->done(f)) set.insert(f);
    return set;
  }

  GameHarness game{{.frame = {768, 1024}}};
  SpaScene* scene = nullptr;
};

TEST_P(SpaTest, TheWholeFacialSetsEachFlagByItsOwnToolAndCompletesOnlyAtEighteen) {
  EXPECT_EQ(whichLevel, GetParam().level);
  std::set<int> expected;
  for (const PagePlay& play : kPlay) {
    while (scene->page() != play.page) page(true);
    for (const Use& u : play.uses) {
      SCOPED_TRACE(testing::Message() << "tool " << u.tool);
      EXPECT_EQ(scene->panelTool(u.tool)->getOpacity(), 255);
      use(u.tool, u.tool == 6 ? GetParam().steamSeconds + 0.3 : (u.tool >= 16 ? 2.3 : 0.0));
      expected.insert(u.flags.begin(), u.flags.end());
      EXPECT_EQ(flags(), expected);
      EXPECT_EQ(scene->nextButton()->getScale() > 0.0f, expected.size() == 18u);
    }
  }
  // What the tools removed is gone.
  EXPECT_EQ(scene->dust()->getOpacity(), 0);
  EXPECT_EQ(scene->blackDots()->getOpacity(), 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(scene->pimple(i)->getOpacity(), 0) << "pimple " << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(scene->eyebrow(i)->getOpacity(), 0) << "hair " << i;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(scene->ring(i)->getOpacity(), 0) << "ring " << i;
  EXPECT_TRUE(scene->done(SpaScene::kFinishedFlag));
  EXPECT_EQ(scene->tweezerCount(), 6);
}

TEST_P(SpaTest, ToolsAnswerOnlyOnTheirPageAndInTheirTurn) {
  // Page 0: the shower and the towel wait for the brush.
  for (int tool : {1, 2}) {
    game.down(screen(scene->panelToolPoint(tool)));
    EXPECT_EQ(scene->activeTool(), SpaScene::kNoTool) << tool;
    game.up(screen(scene->panelToolPoint(tool)));
    game.step(0.6);
  }
  // Tools of other pages are not shown: touching where they would stand takes nothing.
  for (int tool : {6, 7, 8, 16}) {
    EXPECT_EQ(scene->panelTool(tool)->getScale(), 0.0f);
    game.down(screen(scene->panelToolPoint(tool)));
    EXPECT_NE(scene->activeTool(), tool);
    game.up(screen(scene->panelToolPoint(tool)));
    game.step(0.6);
  }
  // Page 4: the shower waits for both cucumbers, the towel for the shower.
  while (scene->page() != 4) page(true);
  use(14);
  use(15);
  EXPECT_TRUE(flags().empty());
  use(12);
  use(14);
  EXPECT_TRUE(flags().empty()) << "one cucumber leaves the shower deaf";
  use(13);
  use(14);
  use(15);
  EXPECT_EQ(flags(), (std::set<int>{12, 13, 14, 15}));
  // Pages 3 and 5 work without any earlier step.
  page(false);
  use(7);
  EXPECT_EQ(flags().count(7), 1u);
}

TEST_P(SpaTest, PagingArrowsWrapAtTheEnds) {
  EXPECT_EQ(scene->page(), 0);
  page(false);
  EXPECT_EQ(scene->page(), 5);
  EXPECT_EQ(scene->panelTool(16)->getScale(), 1.0f);
  EXPECT_EQ(scene->panelTool(0)->getScale(), 0.0f);
  page(true);
  EXPECT_EQ(scene->page(), 0);
  EXPECT_EQ(scene->base(0)->getScale(), 1.0f);
  page(true);
  EXPECT_EQ(scene->page(), 1);
  EXPECT_EQ(scene->panelTool(3)->getScale(), 1.0f);
}

// On every page what the panel offers (its tools and the bowl or plate under them) is drawn
// below the panel's top edge, none of it standing over the edge onto the shoulders.
TEST_P(SpaTest, EveryPagesToolsStandBelowThePanelsTopEdge) {
  const auto* panel = dynamic_cast<const engine::Sprite*>(scene->panel());
  ASSERT_NE(panel, nullptr);
  const float edge = game_test::screenBox(*panel).maxY();
  for (int p = 0; p < SpaScene::kPageCount; ++p) {
    SCOPED_TRACE(p);
    if (p > 0) page(true);
    ASSERT_EQ(scene->page(), p);
    std::vector<const engine::Sprite*> shown;
    for (int t = 0; t < SpaScene::kToolCount; ++t)
      if (scene->panelTool(t)->getScale() > 0.0f) shown.push_back(scene->panelTool(t));
    for (int b = 0; b < 4; ++b)
      if (scene->base(b)->getScale() > 0.0f) shown.push_back(scene->base(b));
    ASSERT_FALSE(shown.empty());
    for (const engine::Sprite* sprite : shown)
      EXPECT_LE(game_test::drawnScreenBox(*sprite).maxY(), edge) << sprite->getTexture()->name();
  }
}

// The room behind the menu button and for half a button round it is bare wall: nothing of the
// room's furniture peeks out from under the button.
TEST_P(SpaTest, NothingOfTheRoomPeeksOutFromUnderTheMenuButton) {
  const engine::Sprite* room = scene->background();
  const engine::Rect button = game_test::screenBox(*scene->menuButton());
  const engine::Image& image = room->getTexture()->image();
  const float margin = button.size.width / 2;
  // Wall: the tiles' green and the darker lines between them, and the shades between the two.
  auto wall = [](const uint8_t* px) {
    return px[0] >= 185 && px[0] <= 219 && px[1] >= 209 && px[1] <= 237 && px[2] >= 197 && px[2] <= 227;
  };
  int other = 0, seen = 0;
  for (float y = button.minY() - margin; y <= button.maxY() + margin; y += 2)
    for (float x = std::max(0.0f, button.minX() - margin); x <= button.maxX() + margin; x += 2) {
      const engine::Vec2 p = room->convertToNodeSpace({x, y});
      const int col = static_cast<int>(p.x), row = image.height - 1 - static_cast<int>(p.y);
      if (col < 0 || row < 0 || col >= image.width || row >= image.height) continue;
      ++seen;
      if (!wall(image.at(col, row))) ++other;
    }
  ASSERT_GT(seen, 100);
  EXPECT_EQ(other, 0) << "points round the menu button that are not wall";
}

TEST_P(SpaTest, TheSteamerFinishesOnlyAfterItsWholeHold) {
  while (scene->page() != 3) page(true);
  use(6, GetParam().steamSeconds - 0.5);
  EXPECT_FALSE(scene->done(6));
  use(6, GetParam().steamSeconds + 0.3);
  EXPECT_TRUE(scene->done(6));
}

TEST_P(SpaTest, ChangingPageLiftsTheCucumbersAndTheEyesBlinkAgain) {
  while (scene->page() != 4) page(true);
  use(12);
  EXPECT_EQ(scene->ring(0)->getTag(), SpaScene::kDrop);
  EXPECT_EQ(scene->closedEyes()->getOpacity(), 255);
  const Vec2 onEye = scene->ring(0)->getPosition() + Vec2{5, 25};
  EXPECT_EQ(scene->dragTool(12)->getPosition(), onEye);
  page(true);
  EXPECT_EQ(scene->ring(0)->getTag(), SpaScene::kFresh);
  EXPECT_EQ(scene->dragTool(12)->getPosition(), (Vec2{100000, 100000}));
  EXPECT_EQ(scene->panelTool(12)->getOpacity(), 255);
  EXPECT_GT(scene->closedEyes()->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, SpaTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
