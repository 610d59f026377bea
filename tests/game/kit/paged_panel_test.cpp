// The paged panel on a small fixture level made on the frame: two arrows in a panel layer that
// stands off the scene's origin (so a point used in the wrong space misses), turned by real taps.
// Each row of the table plays one way of paging through the same taps.
#include "levels/kit/paged_panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "game/scene_helpers.h"
#include "levels/frame/level_frame.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

const LevelFrameRow kRow{.className = "PagedFixture", .firstLevel = 2, .lastLevel = 2, .registerDelay = 0.5f};

// The panel layer's place in the scene, and the arrows' places in the panel.
const Vec2 kPanelAt{200.0f, 150.0f};
const Vec2 kBackAt{60.0f, 100.0f}, kForwardAt{500.0f, 100.0f};

class PagedFixture : public LevelFrame {
 public:
  explicit PagedFixture(const PagedPanelRow& row) : LevelFrame(kRow), pages(*this, row) {}
  static std::unique_ptr<engine::Scene> createScene(const PagedPanelRow& row) {
    return engine::Scene::createWith(engine::createNode<PagedFixture>(row));
  }
  std::string className() const override { return "PagedFixture"; }

  PagedPanel pages;
  std::vector<int> turns;  // every turn taken, as turnAt gave it, the page shown after it
  std::vector<int> shown;

 protected:
  bool createLevel() override {
    createBackground("Card_Bg.jpg");
    engine::Node* panel = addChild(engine::Node::create());
    panel->setPosition(kPanelAt);
    engine::Sprite* back = createSprite(panel, "Next.png", kBackAt, 1, 1.0f, 1.0f);
    back->setFlippedX(true);
    pages.setArrows(back, createSprite(panel, "Next.png", kForwardAt, 1, 1.0f, 1.0f));
    pages.showArrows();
    return true;
  }
  void levelTouchBegan(Vec2 point, Chrome chrome) override {
    if (chrome != Chrome::None) return;
    const int turn = pages.turnAt(point);
    if (turn == 0) return;
    turns.push_back(turn);
    pages.showArrows();
    shown.push_back(pages.page());
  }
};

struct PagingCase {
  const char* name;
  PagedPanelRow row;
  // Taps: back at once, forward, forward again while its pulse runs, then (pulse over) forward
  // twice more; the pages shown after each turn taken.
  std::vector<int> shown;
  float peakAfterATenth;  // the forward arrow's scale 0.1 s after a turn
};
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class PagedPanels : public testing::TestWithParam<PagingCase> {};

TEST_P(PagedPanels, TurnThePagesByTheRow) {
  const PagingCase& c = GetParam();
  GameHarness game;
  game.director().setRenderer(nullptr);
  game.run(PagedFixture::createScene(c.row));
  auto* level = game.layerAs<PagedFixture>();
  ASSERT_NE(level, nullptr);
  game.step(0.6);
  // Taps are given on the screen; the layer is fitted to it.
  const Vec2 back = level->convertToWorldSpace(kPanelAt + kBackAt);
  const Vec2 forward = level->convertToWorldSpace(kPanelAt + kForwardAt);

  game.tap(back);
  game.step(0.5);
  game.tap(forward);
  game.tap(forward);  // the pulse of the first still runs
  game.step(0.1);
  EXPECT_NEAR(level->pages.nextArrow()->getScale(), c.peakAfterATenth, 0.04f);
  game.step(0.5);
  game.tap(forward);
  game.step(0.5);
  game.tap(forward);
  game.step(0.5);
  EXPECT_EQ(level->shown, c.shown);
  EXPECT_EQ(level->pages.page(), c.shown.empty() ? 0 : c.shown.back());

  // A touch at the arrows' places inside the panel, not in the scene, takes nothing.
  const size_t turns = level->turns.size();
  game.tap(level->convertToWorldSpace(kForwardAt));
  game.tap(level->convertToWorldSpace(kBackAt));
  EXPECT_EQ(level->turns.size(), turns);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PagedPanels,
    testing::Values(
        // Three pages, clamped: the back arrow is dimmed and deaf on page 0, the second forward
        // tap comes during the pulse and is ignored, the last finds the forward arrow dimmed.
        PagingCase{"Clamped", {.pages = 3}, {1, 2}, 1.06f},
        // The same but the arrows answer while they pulse: the forward arrow is dimmed on page
        // 2, so the taps after that are ignored.
        PagingCase{"ClampedEager", {.pages = 3, .arrowsWaitForActions = false}, {1, 2}, 1.06f},
        // Round: back from page 0 is the last page, and every forward tap turns.
        PagingCase{"Wrapped",
                   {.pages = 3, .wraps = true, .pulse = ArrowPulse::ToOnePointOne, .arrowsWaitForActions = false},
                   {2, 0, 1, 2, 0},
                   1.06f},
        // One page: nothing turns.
        PagingCase{"OnePage", {.pages = 1}, {}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PagedPanel, ArrowsDimAtTheEndsAndThePageFollowsACountThatShrinks) {
  GameHarness game;
  game.director().setRenderer(nullptr);
  game.run(PagedFixture::createScene({.pages = 4}));
  auto* level = game.layerAs<PagedFixture>();
  PagedPanel& pages = level->pages;
  EXPECT_EQ(pages.previousArrow()->getOpacity(), PagedPanel::kDisabled);
  EXPECT_EQ(pages.nextArrow()->getOpacity(), PagedPanel::kEnabled);
  pages.setPage(3);
  pages.showArrows();
  EXPECT_EQ(pages.previousArrow()->getOpacity(), PagedPanel::kEnabled);
  EXPECT_EQ(pages.nextArrow()->getOpacity(), PagedPanel::kDisabled);
  pages.setPageCount(2);  // a category with fewer items
  pages.clampPage();
  EXPECT_EQ(pages.page(), 1);
  pages.setPageCount(0);  // a category without items still shows its one empty page
  pages.clampPage();
  pages.showArrows();
  EXPECT_EQ(pages.page(), 0);
  EXPECT_EQ(pages.previousArrow()->getOpacity(), PagedPanel::kDisabled);
  EXPECT_EQ(pages.nextArrow()->getOpacity(), PagedPanel::kDisabled);
}

}  // namespace
