// The wardrobe panels on a small fixture table, in a level made on the frame: a
// tool panel of three categories on two pages, an item panel that slides in, categories of ten,
// nine and ten items (pictures of the wedding card, which are small enough for the slots) (the groom's
// dress-up locks on items 2 and 4 of category 1), two of them remembered in Which...Touch globals. The card
// panels are played by the card scenes' tests.
#include "levels/kit/wardrobe_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/assets/texture_cache.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "levels/frame/level_frame.h"
#include "levels/frame/level_frame_table.h"
#include "levels/kit/rewarded_lock.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

const LevelFrameRow kRow{
    .className = "PanelFixture", .firstLevel = 11, .lastLevel = 11, .registerDelay = 0.5f};

// clang-format off
constexpr PanelPicture kBoard[] = {{.file = "panel.png", .at = place(512, -300), .anchorBottom = true}};
constexpr ToolRow kTools[] = {
    {"Card_PanelTool_1.png", place(300, 100)},
    {"Card_PanelTool_2.png", place(600, 100)},
    {"Card_PanelTool_3.png", place(300, 100)},
};
constexpr ToolPage kPages[] = {{1, 2}, {3, 3}};
constexpr ItemCategory kCategories[] = {
    {.itemPattern = "Card_Use_%d_Item_%d.png", .fileCategory = 4, .items = 10,
     .partPattern = "Card_Use_%d_Item_%d.png", .remembered = &WhichHairTouch, .burst = {400, 500}},
    {.itemPattern = "Card_Use_4_Item_%d.png", .fileCategory = 2, .items = 9,
     .partPattern = "Card_Use_%d_Item_%d.png", .remembered = &WhichDressTouch, .burst = {400, 500},
     .burst2 = {450, 550}},
    {.itemPattern = "Card_Use_%d_Item_%d.png", .fileCategory = 4, .items = 10,
     .partPattern = "Card_Use_%d_Item_%d.png", .burst = {400, 500}},
};
constexpr ItemPanelTable kItems{
    .lockScene = &rows::MenDressup,
    .parkedX = -1300,
    .board = {.file = "panel.png", .at = place(900, 400)},
    .up = {.file = "Next.png", .at = place(900, 700), .rotation = -90, .startsEnabled = false},
    .down = {.file = "Next.png", .at = place(900, 60), .rotation = 90},
    .slots = {Vec2{900, 560}, Vec2{900, 360}, Vec2{900, 160}},
    .itemZ = 2,
    .backing = "Barat_Tool-Plate.png",
    .reveal = {.ease = Ease::ElasticOut, .period = 0.8f, .scale = 1.0f, .seconds = 0.8},
    .categories = kCategories,
};
constexpr WardrobeTable kTable{
    .tools = {.pictures = kBoard,
              .previous = {.file = "Next.png", .at = place(60, 250), .mirrored = true, .startsEnabled = false},
              .next = {.file = "Next.png", .at = place(700, 250)},
              .tools = kTools,
              .pages = kPages},
    .items = kItems,
    .completion = {.usedCount = 3, .praise = Praise::TimerOnly, .next = {.peak = 0.9f}},
};

// The same categories on a panel whose tools give it their place: an upright strip in its own
// layer, the arrows in it, and a close button; a remembered blush kept without a category.
constexpr ToolRow kStripTools[] = {
    {"Card_PanelTool_1.png", place(100, 700)},
    {"Card_PanelTool_2.png", place(100, 400)},
    {"Card_PanelTool_3.png", place(100, 700)},
};
constexpr KeptLook kKept[] = {{"Card_Use_3_Item_%d.png", &WhichBlushTouch}};
constexpr PanelSwap kSwap{.toolsAwayX = -1000, .close = {.file = "Setting_Close.png", .at = place(220, 900)}};
constexpr ItemPanelTable kSwapItems{
    .parkedX = -1300,
    .up = {.file = "Next.png", .at = place(100, 880), .rotation = -90, .startsEnabled = false},
    .down = {.file = "Next.png", .at = place(100, 120), .rotation = 90},
    .slots = {Vec2{100, 720}, Vec2{100, 500}, Vec2{100, 280}},
    .reveal = {.scale = 1.0f},
    .categories = kCategories,
    .kept = kKept,
    .swap = &kSwap,
};
constexpr WardrobeTable kSwapTable{
    .tools = {.ownLayer = true,
              .previous = {.file = "Next.png", .at = place(100, 880), .rotation = -90, .startsEnabled = false},
              .next = {.file = "Next.png", .at = place(100, 250), .rotation = 90},
              .tools = kStripTools,
              .pages = kPages},
    .items = kSwapItems,
    .completion = {.usedCount = 3, .praise = Praise::None},
};
// clang-format on

template <const WardrobeTable* Table>
class WardrobeOf : public LevelFrame {
 public:
  WardrobeOf() : LevelFrame(kRow), panels(*this, *Table, background_, nextButton_) {}
  static std::unique_ptr<engine::Scene> createScene() { return createSceneHolding<WardrobeOf>(); }
  std::string className() const override { return "PanelFixture"; }

  WardrobePanels panels;
  std::vector<engine::Sprite*> parts;
  engine::Sprite* blush = nullptr;

 protected:
  bool createLevel() override {
    createBackground("Card_Bg.jpg");
    panels.CreateBottomPanel();
    panels.CreateSidePanel();
    for (int c = 1; c <= 3; ++c) {
      engine::Sprite* part = createSprite(this, "Card_Use_1_Item_1.png", {400, 500}, 1, 0.3f, 0.3f);
      part->setVisible(false);
      parts.push_back(part);
    }
    panels.setCharacterParts(parts);
    blush = createSprite(this, "Card_Use_3_Item_1.png", {400, 500}, 2, 0.3f, 0.3f);
    blush->setVisible(false);
    panels.setKeptParts({blush});
    panels.InitMaintain();
    return true;
  }
  void levelTouchBegan(Vec2 point, Chrome chrome) override {
    if (chrome != Chrome::None || panels.arrowTouch(point) || panels.toolTouch(point) >= 0) return;
    if (panels.itemTouch(point) > 0) panels.ChangeCharacterItem();
    panels.closeTouch(point);
  }
};
using Wardrobe = WardrobeOf<&kTable>;

class WardrobePanelsTest : public ::testing::Test {
 protected:
  void SetUp() override { open(); }

  void open() {
    game.director().setRenderer(nullptr);
    game.run(Wardrobe::createScene());
    scene = game.layerAs<Wardrobe>();
    ASSERT_NE(scene, nullptr);
    game.step(0.6);
  }
  // Where a node is on the screen.
  Vec2 at(const engine::Node* node) const {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  void tap(const engine::Node* node, double settle = 1.0) {
    game.tap(at(node));
    game.step(settle);
  }
  // Chooses category c (1-based) on whichever tool page shows it, and lets the panel settle.
  void choose(int c) {
    const int page = c <= 2 ? 0 : 1;
    if (panels().tools().page() != page)
      tap(page > panels().tools().page() ? panels().tools().nextArrow() : panels().tools().previousArrow());
    tap(panels().tools().tool(c - 1), 1.2);
  }
  std::vector<int> shownItems(int c) const {
    std::vector<int> shown;
    for (int k = 1; k <= kCategories[c - 1].items; ++k)
      if (panels().item(c, k)->getScale() > 0.0f) shown.push_back(k);
    return shown;
  }
  int phaseBursts() const {
    int n = 0;
    for (const std::string& e : game.effectsPlayed())
      n += e == "Sparkle93.mp3" || e == "Sparkle73.mp3" || e == "Sparkle95.mp3";
    return n;
  }
  WardrobePanels& panels() const { return scene->panels; }
  bool listening() const { return scene->touchListener() && scene->touchListener()->isEnabled(); }

  GameHarness game;
  Wardrobe* scene = nullptr;
};

TEST_F(WardrobePanelsTest, ToolPagesTurnAndTheEndArrowsAreDimmedAndDeaf) {
  EXPECT_EQ(panels().tools().previousArrow()->getOpacity(), PagedPanel::kDisabled);
  EXPECT_EQ(panels().tools().nextArrow()->getOpacity(), PagedPanel::kEnabled);
  EXPECT_EQ(panels().tools().tool(2)->getScale(), 0.0f);

  game.audio().clearCalls();
  tap(panels().tools().previousArrow());  // dimmed: nothing, not even the click
  EXPECT_EQ(panels().tools().page(), 0);
  EXPECT_TRUE(game.effectsPlayed().empty());

  tap(panels().tools().nextArrow());
  EXPECT_EQ(panels().tools().page(), 1);
  EXPECT_EQ(panels().tools().tool(0)->getScale(), 0.0f);
  EXPECT_EQ(panels().tools().tool(1)->getScale(), 0.0f);
  EXPECT_FLOAT_EQ(panels().tools().tool(2)->getScale(), 1.0f);
  EXPECT_EQ(panels().tools().nextArrow()->getOpacity(), PagedPanel::kDisabled);
  EXPECT_EQ(panels().tools().previousArrow()->getOpacity(), PagedPanel::kEnabled);
  tap(panels().tools().nextArrow());
  EXPECT_EQ(panels().tools().page(), 1);

  // An arrow still pulsing ignores a second touch.
  game.tap(at(panels().tools().previousArrow()));
  game.tap(at(panels().tools().previousArrow()));
  EXPECT_EQ(panels().tools().page(), 0);
  game.step(0.5);
  EXPECT_FLOAT_EQ(panels().tools().tool(0)->getScale(), 1.0f);
}

TEST_F(WardrobePanelsTest, TheFirstCategorySlidesThePanelInAndATouchWithinTheSecondIsIgnored) {
  EXPECT_EQ(panels().itemLayer()->getPosition(), (Vec2{-1300, 0}));
  game.audio().clearCalls();
  game.tap(at(panels().tools().tool(0)));
  EXPECT_EQ(panels().currentCategory(), 1);
  EXPECT_FALSE(listening());
  EXPECT_TRUE(panels().isItemPanelSliding());
  game.step(0.5);
  game.tap(at(panels().item(1, 1)));  // mid-slide: the gate is off
  EXPECT_EQ(panels().progress().usedCount(), 0);
  game.step(0.6);
  EXPECT_TRUE(listening());
  EXPECT_EQ(panels().itemLayer()->getPosition(), (Vec2{0, 0}));
  const auto effects = game.effectsPlayed();
  EXPECT_NE(std::find(effects.begin(), effects.end(), "object in.mp3"), effects.end());
  EXPECT_EQ(shownItems(1), (std::vector<int>{1, 2, 3}));
  // Each item sits on its backing, which hides with it.
  const engine::Node* backing = panels().item(1, 1)->getChildByName(panel_motion::kBackingName);
  ASSERT_NE(backing, nullptr);
  EXPECT_EQ(backing->getLocalZOrder(), -1);
  EXPECT_EQ(panels().tools().tool(0)->getChildByName(panel_motion::kBackingName), nullptr);  // tools have none here

  // A second category changes the items without a slide or a hold.
  game.tap(at(panels().tools().tool(1)));
  EXPECT_TRUE(listening());
  game.step(1.0);
  EXPECT_FALSE(panels().isItemPanelSliding());
  EXPECT_EQ(shownItems(1), std::vector<int>{});
  EXPECT_EQ(shownItems(2), (std::vector<int>{1, 2, 3}));

  // Parked again (a close button), the next category touch slides it in once more.
  panels().parkItemPanel(0.5);
  game.step(0.6);
  EXPECT_EQ(panels().itemLayer()->getPosition(), (Vec2{-1300, 0}));
  game.tap(at(panels().tools().tool(0)));
  EXPECT_FALSE(listening());
  game.step(1.1);
  EXPECT_EQ(panels().itemLayer()->getPosition(), (Vec2{0, 0}));
}

TEST_F(WardrobePanelsTest, ItemPagesRunToTheLastItemAndEveryCategoryOpensOnPageZero) {
  struct Case {
    int category;
    std::vector<std::vector<int>> pages;  // the items each page shows
  };
  const Case cases[] = {
      {1, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10}}},
      {2, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},  // nine items: no page 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    choose(c.category);
    for (size_t page = 0; page < c.pages.size(); ++page) {
      SCOPED_TRACE(page);
      EXPECT_EQ(panels().itemPage(), static_cast<int>(page));
      EXPECT_EQ(shownItems(c.category), c.pages[page]);
      EXPECT_EQ(panels().upArrow()->getOpacity(), page == 0 ? PagedPanel::kDisabled : PagedPanel::kEnabled);
      const bool last = page + 1 == c.pages.size();
      EXPECT_EQ(panels().downArrow()->getOpacity(), last ? PagedPanel::kDisabled : PagedPanel::kEnabled);
      tap(panels().downArrow());
    }
    EXPECT_EQ(panels().itemPage(), static_cast<int>(c.pages.size()) - 1);  // the dimmed arrow did nothing
    tap(panels().upArrow());
    EXPECT_EQ(panels().itemPage(), static_cast<int>(c.pages.size()) - 2);
  }
  // Category 1 again after category 2 was left on its page 1: page 0.
  choose(1);
  EXPECT_EQ(panels().itemPage(), 0);
  EXPECT_EQ(shownItems(1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shownItems(2), std::vector<int>{});
}

// A category's items on the character are pictures as large as the character: the cache holds
// those of the page shown and the one worn, and no others (category 2's parts are no panel's
// pictures, so only the panels' hold and the worn part hold them).
TEST_F(WardrobePanelsTest, TheCacheHoldsTheShownPagesItemsAndTheOneWorn) {
  auto held = [&] {
    std::vector<int> items;
    const std::vector<std::string> names = game.director().getTextureCache().names();
    for (int k = 1; k <= kCategories[1].items; ++k)
      if (std::count(names.begin(), names.end(), "Card_Use_2_Item_" + std::to_string(k) + ".png")) items.push_back(k);
    return items;
  };
  EXPECT_EQ(held(), std::vector<int>{}) << "nothing before the category opens";
  choose(2);
  EXPECT_EQ(held(), (std::vector<int>{1, 2, 3}));
  tap(panels().downArrow());
  EXPECT_EQ(held(), (std::vector<int>{4, 5, 6}));
  tap(panels().item(2, 5));
  ASSERT_EQ(scene->parts[1]->getTexture()->name(), "Card_Use_2_Item_5.png");
  tap(panels().downArrow());
  EXPECT_EQ(held(), (std::vector<int>{5, 7, 8, 9})) << "the one worn stays";
  choose(1);
  EXPECT_EQ(held(), std::vector<int>{5});
}

TEST_F(WardrobePanelsTest, ChoicesDressRememberAndCountOnceACategoryAndCompletionHappensOnce) {
  choose(1);
  tap(panels().item(1, 3));
  EXPECT_TRUE(scene->parts[0]->isVisible());
  EXPECT_EQ(scene->parts[0]->getTexture()->name(), "Card_Use_4_Item_3.png");
  EXPECT_EQ(WhichHairTouch, 3);
  EXPECT_EQ(panels().progress().usedCount(), 1);
  EXPECT_NE(scene->background()->getNumberOfRunningActions(), 0u);  // the praise timer

  tap(panels().item(1, 1));  // the same category again: a new picture, the same count
  EXPECT_EQ(scene->parts[0]->getTexture()->name(), "Card_Use_4_Item_1.png");
  EXPECT_EQ(WhichHairTouch, 1);
  EXPECT_EQ(panels().progress().usedCount(), 1);

  choose(2);
  tap(panels().item(2, 2));
  EXPECT_EQ(WhichDressTouch, 2);
  EXPECT_EQ(scene->parts[1]->getTexture()->name(), "Card_Use_2_Item_2.png");
  EXPECT_FALSE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 0);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);

  choose(3);
  tap(panels().item(3, 3));
  EXPECT_TRUE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 1);
  EXPECT_EQ(scene->nextButton()->getNumberOfRunningActions(), 1u);  // pulsing
  EXPECT_GT(scene->nextButton()->getScale(), 0.0f);

  choose(1);
  tap(panels().item(1, 2));
  tap(panels().item(1, 3));
  EXPECT_EQ(phaseBursts(), 1);
  EXPECT_EQ(scene->nextButton()->getNumberOfRunningActions(), 1u);
}

TEST_F(WardrobePanelsTest, ALockedItemUnlocksOnItsFirstTouchDressesAtOnceAndStaysFreeAfterARestart) {
  choose(1);
  engine::Sprite* mark2 = lockMarkOf(panels().item(1, 2));
  engine::Sprite* mark4 = lockMarkOf(panels().item(1, 4));
  ASSERT_NE(mark2, nullptr);
  ASSERT_NE(mark4, nullptr);
  EXPECT_EQ(mark2->getOpacity(), 255);
  EXPECT_EQ(mark4->getOpacity(), 255);
  EXPECT_EQ(lockMarkOf(panels().item(1, 1))->getOpacity(), 0);
  EXPECT_EQ(lockMarkOf(panels().item(2, 2))->getOpacity(), 0);  // category 2 has no locks

  tap(panels().item(1, 2));
  EXPECT_EQ(mark2->getOpacity(), 0);
  EXPECT_EQ(mark4->getOpacity(), 255);
  EXPECT_EQ(std::count(game.host().calls().begin(), game.host().calls().end(), "ShowRewardedVideo"), 1);
  EXPECT_TRUE(isVideoUnlocked(11));
  EXPECT_EQ(WhichHairTouch, 2);  // dressed in the same touch
  tap(panels().item(1, 2));
  EXPECT_EQ(std::count(game.host().calls().begin(), game.host().calls().end(), "ShowRewardedVideo"), 1);

  game.restart();
  open();
  EXPECT_EQ(lockMarkOf(panels().item(1, 2))->getOpacity(), 0);
  EXPECT_EQ(lockMarkOf(panels().item(1, 4))->getOpacity(), 255);
  choose(1);
  tap(panels().item(1, 2));
  EXPECT_EQ(std::count(game.host().calls().begin(), game.host().calls().end(), "ShowRewardedVideo"), 0);
  EXPECT_EQ(WhichHairTouch, 2);
}

TEST(WardrobePanelsRemembered, AReturningPlayerSeesTheChoicesButMustUseEveryCategoryAgain) {
  GameHarness game;
  game.director().setRenderer(nullptr);
  WhichHairTouch = 5;
  WhichDressTouch = 0;
  game.run(Wardrobe::createScene());
  auto* scene = game.layerAs<Wardrobe>();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->parts[0]->isVisible());
  EXPECT_EQ(scene->parts[0]->getTexture()->name(), "Card_Use_4_Item_5.png");
  EXPECT_FALSE(scene->parts[1]->isVisible());  // never chosen
  EXPECT_FALSE(scene->parts[2]->isVisible());  // not remembered at all
  EXPECT_EQ(scene->panels.progress().usedCount(), 0);
}

}  // namespace

// The tools give the items their place: each side answers only while it rests in place, the close
// button swaps them back, and a remembered look without a category shows from the start.
TEST(WardrobePanelsSwap, TheToolsAndTheItemsTakeTurnsAtOnePlace) {
  GameHarness game;
  game.director().setRenderer(nullptr);
  WhichBlushTouch = 4;
  game.run(WardrobeOf<&kSwapTable>::createScene());
  auto* scene = game.layerAs<WardrobeOf<&kSwapTable>>();
  ASSERT_NE(scene, nullptr);
  game.step(0.6);
  WardrobePanels& panels = scene->panels;
  auto at = [](const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  };
  EXPECT_TRUE(scene->blush->isVisible());
  EXPECT_EQ(scene->blush->getTexture()->name(), "Card_Use_3_Item_4.png");
  EXPECT_EQ(panels.tools().nextArrow()->getParent(), panels.tools().layer());  // it leaves with the tools
  EXPECT_TRUE(panels.toolsAnswer());
  EXPECT_FALSE(panels.itemsAnswer());

  const Vec2 toolAt = at(panels.tools().tool(0));
  game.audio().clearCalls();
  game.tap(toolAt);
  game.step(0.5);  // both sliding: neither side answers, whatever the gate says
  EXPECT_FALSE(panels.toolsAnswer());
  EXPECT_FALSE(panels.itemsAnswer());
  const auto slid = game.effectsPlayed();
  EXPECT_EQ(std::count(slid.begin(), slid.end(), "object in.mp3"), 2);  // one for each layer
  game.step(0.6);
  EXPECT_EQ(panels.tools().layer()->getPosition(), (Vec2{-1000, 0}));
  EXPECT_EQ(panels.itemLayer()->getPosition(), (Vec2{0, 0}));
  EXPECT_TRUE(panels.itemsAnswer());
  EXPECT_FALSE(panels.toolsAnswer());

  // The item at the tool's old place dresses; the tool itself is gone from there.
  game.tap(at(panels.item(1, 2)));
  game.step(0.5);
  EXPECT_EQ(WhichHairTouch, 2);
  game.tap(at(panels.closeButton()));
  game.step(0.2);  // sliding back: the items are deaf at once
  EXPECT_FALSE(panels.itemsAnswer());
  EXPECT_EQ(panels.itemTouch(at(panels.item(1, 3))), 0);
  game.step(0.4);
  EXPECT_EQ(panels.itemLayer()->getPosition(), (Vec2{-1500, 0}));
  EXPECT_EQ(panels.tools().layer()->getPosition(), (Vec2{0, 0}));
  EXPECT_TRUE(panels.toolsAnswer());
  // The tool arrow pages; the next category slides the panel in again.
  game.tap(at(panels.tools().nextArrow()));
  game.step(0.5);
  EXPECT_EQ(panels.tools().page(), 1);
  game.tap(at(panels.tools().tool(2)));
  game.step(1.1);
  EXPECT_EQ(panels.currentCategory(), 3);
  EXPECT_EQ(panels.itemLayer()->getPosition(), (Vec2{0, 0}));
}
