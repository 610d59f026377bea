// Level 13, the bride's dress-up, played headless in the game's portrait window: the bride as a
// player who skipped the makeup level sees her, the makeup level's choices on her small head
// (each global alone, the whole look made in level 12 and brought by its next button, also after
// leaving and coming back, and forgotten by a restart), a choice here written to the shared
// globals for the makeup level, the strip and the item panel taking turns at one place, the
// locked dresses, the completion after six categories; and levels 12 and 13 as
// replays/level13.txt plays them.
#include "levels/dressup/dressup_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "engine/events/event_listener.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "levels/dressup/makeup_view.h"
#include "levels/kit/rewarded_lock.h"
#include "tests/game/dressup/panel_scene_test.h"
#include "tests/game/support/on_screen.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using panel_scene_test::kPortrait;

Vec2 onScreen(const engine::Node* node) {
  return node->getParent()->convertToWorldSpace(node->getPosition());
}
void tapOn(GameHarness& game, const engine::Node* node, double settle = 0.3) {
  game.tap(onScreen(node));
  game.step(settle);
}
// Opens category c on a wardrobe scene's panels (bringing its tool strip back first where the
// item panel has taken its place, and paging the tools) and touches item k, paging the items to
// it. Every turn is bounded, so that a scene that stops answering fails rather than hangs.
void chooseItem(GameHarness& game, const WardrobePanels& panels, int c, int k) {
  const bool stripAway = panels.closeButton() && panels.tools().layer()->getPosition() != Vec2{0, 0};
  if (!stripAway || panels.currentCategory() != c) {
    if (stripAway) tapOn(game, panels.closeButton(), 0.6);
    const int page = (c - 1) / 2;
    for (int turn = 0; turn < 6 && panels.tools().page() < page; ++turn) tapOn(game, panels.tools().nextArrow());
    for (int turn = 0; turn < 6 && panels.tools().page() > page; ++turn) tapOn(game, panels.tools().previousArrow());
    tapOn(game, panels.tools().tool(c - 1), 1.2);
  }
  const int page = (k - 1) / 3;
  for (int turn = 0; turn < 4 && panels.itemPage() < page; ++turn) tapOn(game, panels.downArrow(), 0.9);
  for (int turn = 0; turn < 4 && panels.itemPage() > page; ++turn) tapOn(game, panels.upArrow(), 0.9);
  tapOn(game, panels.item(c, k), 0.5);
}

class BrideDressupTest : public panel_scene_test::PanelSceneTest<DressupView> {
 protected:
  void SetUp() override {
    PanelSceneTest::SetUp();
    game.step(1.0);  // this scene listens 2 s after creation
  }
  // Opens the scene again (a second visit, or a new process after restart()).
  void reopen() {
    game.director().replaceScene(DressupView::createScene());
    game.step(2.1);
    scene = game.layerAs<DressupView>();
    ASSERT_NE(scene, nullptr);
  }
  std::string showing(const engine::Sprite* sprite) const { return sprite->getTexture()->name(); }
  std::string piece(DressupView::HeadPiece p) const { return showing(scene->headPiece(p)); }
  bool listening() const { return scene->touchListener() && scene->touchListener()->isEnabled(); }
  bool stripInPlace() const { return panels().tools().layer()->getPosition() == Vec2{0, 0}; }
  int badge(int c, int k) const { return lockMarkOf(panels().item(c, k))->getOpacity(); }
  int rewardedVideos() {
    const auto& calls = game.host().calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "ShowRewardedVideo"));
  }
  void close() { tap(panels().closeButton(), 0.6); }
  void choose(int c, int k) { chooseItem(game, panels(), c, k); }
};

TEST_F(BrideDressupTest, APlayerWhoSkippedTheMakeupSeesHerPlainHeadInHerFirstDress) {
  using P = DressupView::HeadPiece;
  EXPECT_EQ(whichLevel, 13);
  struct Shown {
    P piece;
    const char* picture;
    bool visible;
  };
  const Shown start[] = {
      {P::kHead, "SV_Character2.png", true},        {P::kEyes, "MV_EyeBallUsed0.png", true},
      {P::kBodyOverlay, "SV_Character5.png", true}, {P::kEyelashes, "MV_UseItem_4_0.png", true},
      {P::kLipstick, "MV_UseItem_5_0.png", true},   {P::kHair, "MV_Hair0.png", true},
      {P::kEyeshadow, "MV_UseItem_3_1.png", false}, {P::kCrown, "MV_Mukoot1.png", false},
      {P::kBlush, "MV_UseItem_2_8.png", false},     {P::kEarrings, "MV_Earing1.png", false},
      {P::kNecklace, "MV_Necklace1.png", false},    {P::kNoseRing, "MV_Nosering1.png", false},
      {P::kBindi, "MV_Bindi1.png", false},          {P::kTika, "MV_Tika1.png", false},
  };
  for (const Shown& s : start) {
    SCOPED_TRACE(s.picture);
    EXPECT_EQ(piece(s.piece), s.picture);
    EXPECT_EQ(scene->headPiece(s.piece)->isVisible(), s.visible);
  }
  EXPECT_EQ(showing(scene->dress()), "DV_Dress0.png");
  // The small head: the makeup level's head shrunk about the centre and set on the neck, in the
  // bride's layer, which stands larger on tall screens.
  EXPECT_FLOAT_EQ(scene->headLayer()->getScale(), DressupView::kHeadScale);
  EXPECT_EQ(scene->headLayer()->getPosition(), (Vec2{41, 330}));
  EXPECT_EQ(scene->characterLayer()->getPosition(), (Vec2{-15, 50 - 130}));
  EXPECT_FLOAT_EQ(scene->characterLayer()->getScale(), 1.2f);
  EXPECT_EQ(scene->carpet()->getPosition(), (Vec2{421, 91 - 130}));
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_EQ(panels().itemLayer()->getPosition(), (Vec2{-1300, 0}));
  for (int t = 3; t <= DressupView::kCategories; ++t) EXPECT_EQ(panels().tools().tool(t - 1)->getScale(), 0.0f) << t;
}

// Each global as the makeup level leaves it shows on its own piece of the small head, the
// pieces this level has no tool for among them, and still shows when the scene is made again.
TEST(BrideDressupCarried, EachRememberedChoiceShowsOnItsPieceAlsoWhenTheSceneIsMadeAgain) {
  using P = DressupView::HeadPiece;
  struct Case {
    int* global;
    int value;
    P piece;  // kHeadPieces: the dress
    const char* picture;
  };
  const Case cases[] = {
      {&WhichHairTouch, 3, P::kHair, "MV_Hair3.png"},
      {&WhichTikaTouch, 6, P::kTika, "MV_Tika6.png"},
      {&WhichEyeBrowTouch, 9, P::kCrown, "MV_Mukoot9.png"},  // the crown's global
      {&WhichNoseRingTouch, 4, P::kNoseRing, "MV_Nosering4.png"},
      {&WhichBindiTouch, 2, P::kBindi, "MV_Bindi2.png"},
      {&WhichEaringTouch, 10, P::kEarrings, "MV_Earing10.png"},
      {&WhichNecklaceTouch, 5, P::kNecklace, "MV_Necklace5.png"},
      {&WhichBlushTouch, 1, P::kBlush, "MV_UseItem_2_1.png"},
      {&WhichEyeBallTouch, 7, P::kEyes, "MV_EyeBallUsed7.png"},
      {&WhichEyeLashTouch, 8, P::kEyelashes, "MV_UseItem_4_8.png"},
      {&WhichEyeShadowTouch, 2, P::kEyeshadow, "MV_UseItem_3_2.png"},
      {&WhichLipstickTouch, 6, P::kLipstick, "MV_UseItem_5_6.png"},
      {&WhichDressTouch, 7, P::kHeadPieces, "DV_Dress7.png"},
  };
  GameHarness game(kPortrait);
  game_test::drawOnlyForShots(game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    for (const Case& other : cases) *other.global = 0;
    *c.global = c.value;
    for (int visit = 0; visit < 2; ++visit) {
      SCOPED_TRACE(visit);
      game.director().replaceScene(DressupView::createScene());
      game.step(0.1);
      auto* scene = game.layerAs<DressupView>();
      ASSERT_NE(scene, nullptr);
      const engine::Sprite* sprite = c.piece == P::kHeadPieces ? scene->dress() : scene->headPiece(c.piece);
      EXPECT_TRUE(sprite->isVisible());
      EXPECT_EQ(sprite->getTexture()->name(), c.picture);
      // Nothing else is dressed: the other pieces keep their start pictures.
      if (c.piece != P::kHair) {
        EXPECT_EQ(scene->headPiece(P::kHair)->getTexture()->name(), "MV_Hair0.png");
      }
      if (c.piece != P::kHeadPieces) {
        EXPECT_EQ(scene->dress()->getTexture()->name(), "DV_Dress0.png");
      }
      if (c.piece != P::kBlush) {
        EXPECT_FALSE(scene->headPiece(P::kBlush)->isVisible());
      }
      EXPECT_EQ(scene->panels().progress().usedCount(), 0);  // a remembered choice is not a use
    }
  }
}

// The look made in the makeup level, all twelve categories of it, arrives on the small head
// when that level's next button leads here; a nose ring chosen here is the makeup level's next.
TEST(BrideDressupCarried, TheMakeupLevelsLookArrivesOnTheSmallHeadAndANoseRingGoesBack) {
  using P = DressupView::HeadPiece;
  struct Choice {
    int category;  // the makeup level's
    int item;
    P piece;
    const char* picture;
  };
  const Choice look[] = {
      {MakeupView::kHair, 7, P::kHair, "MV_Hair7.png"},
      {MakeupView::kNoseRing, 3, P::kNoseRing, "MV_Nosering3.png"},
      {MakeupView::kBlush, 5, P::kBlush, "MV_UseItem_2_5.png"},
      {MakeupView::kEarrings, 8, P::kEarrings, "MV_Earing8.png"},
      {MakeupView::kEyes, 2, P::kEyes, "MV_EyeBallUsed2.png"},
      {MakeupView::kEyelashes, 6, P::kEyelashes, "MV_UseItem_4_6.png"},
      {MakeupView::kEyeshadow, 9, P::kEyeshadow, "MV_UseItem_3_9.png"},
      {MakeupView::kLipstick, 4, P::kLipstick, "MV_UseItem_5_4.png"},
      {MakeupView::kNecklace, 10, P::kNecklace, "MV_Necklace10.png"},
      {MakeupView::kBindi, 6, P::kBindi, "MV_Bindi6.png"},
      {MakeupView::kCrown, 9, P::kCrown, "MV_Mukoot9.png"},
      {MakeupView::kTika, 3, P::kTika, "MV_Tika3.png"},
  };
  GameHarness game(kPortrait);
  game_test::drawOnlyForShots(game);
  game.run(MakeupView::createScene());
  game.step(1.1);
  auto* makeup = game.layerAs<MakeupView>();
  ASSERT_NE(makeup, nullptr);
  for (const Choice& c : look) chooseItem(game, makeup->panels(), c.category, c.item);
  ASSERT_TRUE(makeup->panels().progress().isComplete());
  tapOn(game, makeup->nextButton(), 10.2);  // the leave, the fade and the deaf start

  auto* scene = game.layerAs<DressupView>();
  ASSERT_NE(scene, nullptr);
  for (const Choice& c : look) {
    SCOPED_TRACE(c.picture);
    EXPECT_TRUE(scene->headPiece(c.piece)->isVisible());
    EXPECT_EQ(scene->headPiece(c.piece)->getTexture()->name(), c.picture);
  }
  EXPECT_EQ(scene->dress()->getTexture()->name(), "DV_Dress0.png");
  game.shot("level13-carried-look");

  chooseItem(game, scene->panels(), DressupView::kNoseRingCategory, 6);
  game.director().replaceScene(MakeupView::createScene());
  game.step(1.1);
  makeup = game.layerAs<MakeupView>();
  ASSERT_NE(makeup, nullptr);
  EXPECT_EQ(makeup->part(MakeupView::kNoseRing)->getTexture()->name(), "MV_Nosering6.png");
  EXPECT_EQ(makeup->part(MakeupView::kCrown)->getTexture()->name(), "MV_Mukoot9.png");
}

// The strip, its arrows and the tools of every page show whole inside the screen's left edge.
TEST_F(BrideDressupTest, TheStripAndTheToolsOfEveryPageShowWhole) {
  EXPECT_TRUE(game_test::wholeOnScreen(*panels().tools().picture(0)));
  for (int page = 0; page < panels().tools().pageCount(); ++page) {
    SCOPED_TRACE(page);
    if (page > 0) tap(panels().tools().nextArrow(), 0.6);
    ASSERT_EQ(panels().tools().page(), page);
    EXPECT_TRUE(game_test::wholeOnScreen(*panels().tools().previousArrow()));
    EXPECT_TRUE(game_test::wholeOnScreen(*panels().tools().nextArrow()));
    for (int t = 2 * page; t < 2 * page + 2; ++t) EXPECT_TRUE(game_test::wholeOnScreen(*panels().tools().tool(t))) << t;
  }
}

TEST_F(BrideDressupTest, ANoseRingChosenHereIsWrittenForTheMakeupLevel) {
  WhichBlushTouch = 0;
  choose(DressupView::kNoseRingCategory, 5);
  EXPECT_EQ(WhichNoseRingTouch, 5);
  EXPECT_TRUE(scene->headPiece(DressupView::kNoseRing)->isVisible());
  EXPECT_EQ(piece(DressupView::kNoseRing), "MV_Nosering5.png");
  choose(DressupView::kHairCategory, 10);
  choose(DressupView::kTikaCategory, 2);
  EXPECT_EQ(WhichHairTouch, 10);
  EXPECT_EQ(WhichTikaTouch, 2);
  EXPECT_EQ(WhichBlushTouch, 0);  // only what this level chooses is written
  // Coming back shows them again.
  game.back();
  game.step(10.0);
  reopen();
  EXPECT_EQ(piece(DressupView::kNoseRing), "MV_Nosering5.png");
  EXPECT_EQ(piece(DressupView::kHair), "MV_Hair10.png");
  EXPECT_EQ(piece(DressupView::kTika), "MV_Tika2.png");
}

TEST_F(BrideDressupTest, TheStripAndTheItemPanelTakeTurnsAndEachCategoryOpensOnPageZero) {
  tap(panels().tools().tool(0), 0.0);
  EXPECT_FALSE(listening());  // the slide's hold
  game.step(1.1);
  EXPECT_TRUE(listening());
  EXPECT_EQ(panels().itemLayer()->getPosition(), (Vec2{0, 0}));
  EXPECT_EQ(panels().tools().layer()->getPosition(), (Vec2{-1000, 0}));
  tap(panels().downArrow(), 0.9);
  tap(panels().downArrow(), 0.9);
  EXPECT_EQ(panels().itemPage(), 2);
  EXPECT_TRUE(game.logged("SPNextPreviousCount2"));

  // The close button: the panel further left, the strip back, with no hold.
  game.audio().clearCalls();
  game.tap(at(panels().closeButton()));
  EXPECT_TRUE(listening());
  game.step(0.6);
  const auto effects = game.effectsPlayed();
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "object in.mp3"), 2);
  EXPECT_EQ(panels().itemLayer()->getPosition(), (Vec2{-1500, 0}));
  EXPECT_TRUE(stripInPlace());

  // Another tool: the panel slides in again, touches held 1.0 s, its page 0.
  tap(panels().tools().nextArrow());
  game.tap(at(panels().tools().tool(DressupView::kNoseRingCategory - 1)));
  EXPECT_FALSE(listening());
  game.step(0.9);
  EXPECT_FALSE(listening());
  game.step(0.2);
  EXPECT_TRUE(listening());
  EXPECT_EQ(panels().currentCategory(), DressupView::kNoseRingCategory);
  EXPECT_EQ(panels().itemPage(), 0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(panels().item(DressupView::kNoseRingCategory, k)->getScale() > 0.0f, k <= 3) << k;
    EXPECT_EQ(panels().item(DressupView::kHairCategory, k)->getScale(), 0.0f) << k;
  }
  EXPECT_EQ(panels().upArrow()->getOpacity(), PagedPanel::kDisabled);
}

// During the close's half second neither side answers, though no hold is set: an item touched
// as its panel leaves, a tool touched as the strip comes back.
TEST_F(BrideDressupTest, ItemsAnswerOnlyWithThePanelInPlaceAndToolsOnlyWithTheStrip) {
  const Vec2 tool = at(panels().tools().tool(1));  // the dress tool, at rest
  tap(panels().tools().tool(0), 1.2);
  const Vec2 item = at(panels().item(DressupView::kHairCategory, 1));

  game.tap(at(panels().closeButton()));
  game.step(0.15);
  EXPECT_TRUE(listening());
  EXPECT_LT(std::abs(panels().itemLayer()->getPositionX()), 60.0f);  // the item still under the finger
  game.tap(item);
  game.step(0.15);
  EXPECT_EQ(panels().progress().usedCount(), 0);
  EXPECT_EQ(WhichHairTouch, 0);
  EXPECT_LT(std::abs(panels().tools().layer()->getPositionX()), 60.0f);  // the tool nearly back
  EXPECT_FALSE(stripInPlace());
  game.tap(tool);
  game.step(0.4);
  EXPECT_EQ(panels().currentCategory(), DressupView::kHairCategory);
  EXPECT_TRUE(stripInPlace());
  EXPECT_EQ(panels().itemLayer()->getPosition(), (Vec2{-1500, 0}));
  tap(panels().tools().tool(1), 1.2);
  EXPECT_EQ(panels().currentCategory(), DressupView::kDressCategory);
}

TEST_F(BrideDressupTest, SixCategoriesCompleteTheLevelAndTenDressesDoNot) {
  for (int k = 1; k <= 10; ++k) choose(DressupView::kDressCategory, k);
  EXPECT_EQ(showing(scene->dress()), "DV_Dress10.png");
  EXPECT_EQ(WhichDressTouch, 10);
  EXPECT_FALSE(panels().progress().isComplete());
  EXPECT_EQ(panels().progress().usedCount(), 1);
  EXPECT_EQ(phaseBursts(), 0);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_EQ(scene->background()->getNumberOfRunningActions(), 0u);  // no praise timer here

  const int rest[] = {DressupView::kHairCategory, DressupView::kNoseRingCategory,
                      DressupView::kEarringCategory, DressupView::kNecklaceCategory,
                      DressupView::kTikaCategory};
  for (int c : rest) {
    EXPECT_FALSE(panels().progress().isComplete()) << c;
    choose(c, 3);
  }
  EXPECT_TRUE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 1);
  game.step(1.0);
  EXPECT_GT(scene->nextButton()->getScale(), 1.0f);  // pulsing up to 1.1
  choose(DressupView::kHairCategory, 1);             // after completion: dressed, no second burst
  EXPECT_EQ(phaseBursts(), 1);
  game.tap(at(scene->nextButton()));
  game.step(8.5);
  EXPECT_EQ(game.sceneClass(), "BorBhran");
}

TEST_F(BrideDressupTest, ALockedDressAsksForAVideoOnceAndIsWornAtOnce) {
  for (int c = 1; c <= DressupView::kCategories; ++c)
    for (int k = 1; k <= 10; ++k)
      EXPECT_EQ(badge(c, k), c == DressupView::kDressCategory && (k == 2 || k == 4) ? 255 : 0) << c << k;
  choose(DressupView::kDressCategory, 2);
  EXPECT_EQ(rewardedVideos(), 1);
  EXPECT_TRUE(isVideoUnlocked(19));
  EXPECT_FALSE(isVideoUnlocked(20));
  EXPECT_EQ(showing(scene->dress()), "DV_Dress2.png");
  EXPECT_EQ(badge(DressupView::kDressCategory, 2), 0);
  EXPECT_EQ(badge(DressupView::kDressCategory, 4), 255);
  tap(panels().item(DressupView::kDressCategory, 1), 0.5);
  tap(panels().item(DressupView::kDressCategory, 2), 0.5);
  EXPECT_EQ(rewardedVideos(), 1);
  EXPECT_EQ(showing(scene->dress()), "DV_Dress2.png");
}

// A new process forgets every choice but keeps the unlocks.
TEST_F(BrideDressupTest, ARestartForgetsTheLookButKeepsTheUnlockedDress) {
  choose(DressupView::kDressCategory, 2);
  choose(DressupView::kNoseRingCategory, 3);
  game.restart();
  game.host().clearCalls();
  EXPECT_EQ(WhichDressTouch, 0);
  EXPECT_EQ(WhichNoseRingTouch, 0);
  reopen();
  EXPECT_EQ(showing(scene->dress()), "DV_Dress0.png");
  EXPECT_FALSE(scene->headPiece(DressupView::kNoseRing)->isVisible());
  EXPECT_EQ(badge(DressupView::kDressCategory, 2), 0);
  EXPECT_EQ(badge(DressupView::kDressCategory, 4), 255);
  choose(DressupView::kDressCategory, 2);
  EXPECT_EQ(rewardedVideos(), 0);
  EXPECT_EQ(showing(scene->dress()), "DV_Dress2.png");
}

TEST(BrideDressupDeafStart, TouchesCountFromTwoSecondsAfterCreation) {
  struct Case {
    double at;
    int category;  // chosen by a touch on the hair tool then
  };
  for (const Case c : {Case{1.0, 0}, Case{1.9, 0}, Case{2.1, DressupView::kHairCategory}}) {
    SCOPED_TRACE(c.at);
    GameHarness game(kPortrait);
    game_test::drawOnlyForShots(game);
    game.run(DressupView::createScene());
    auto* scene = game.layerAs<DressupView>();
    ASSERT_NE(scene, nullptr);
    game.step(c.at);
    const engine::Node* tool = scene->panels().tools().tool(0);
    game.tap(tool->getParent()->convertToWorldSpace(tool->getPosition()));
    game.step(0.1);
    EXPECT_EQ(scene->panels().currentCategory(), c.category);
  }
}

// Levels 12 and 13 from the splash, as replays/level13.txt plays them, to Bor boron.
TEST(Level13Replay, PlaysTheMakeupAndTheBridesDressupToBorBoron) {
  GameHarness game(kPortrait);
  const engine::ReplayResult result = panel_scene_test::playFromSplash(game, "level13.txt", 120);
  EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
