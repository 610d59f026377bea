// Level 1, the wedding card, played headless in the game's portrait window: the four parts
// cycling through their designs, the two tool pages, the praise timer, the completion once all
// four parts have been changed, the busy gate and the next button to level 2; and the whole level
// as replays/level1.txt plays it.
#include "levels/dressup/card_view.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "engine/render/texture.h"
#include "tests/game/dressup/panel_scene_test.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using panel_scene_test::kPortrait;

class CardTest : public panel_scene_test::PanelSceneTest<CardView> {
 protected:
  // Touches tool i (0-based), turning to its page first.
  void useTool(int i) {
    const int page = i < 3 ? 0 : 1;
    if (panels().tools().page() != page) tap(page == 1 ? panels().tools().nextArrow() : panels().tools().previousArrow(), 0.6);
    tap(panels().tools().tool(i));
  }
  std::string shown(int part) const { return panels().part(part)->getTexture()->name(); }
};

TEST_F(CardTest, OnlyTheCardShowsAtFirstAndBothArrowsAreOn) {
  EXPECT_TRUE(panels().part(0)->isVisible());
  for (int p = 1; p < CardView::kParts; ++p) EXPECT_FALSE(panels().part(p)->isVisible()) << p;
  EXPECT_EQ(panels().part(0)->getPosition(), (Vec2{392, 609}));
  EXPECT_EQ(panels().part(3)->getPosition(), (Vec2{531, 434}));
  EXPECT_EQ(panels().tools().tool(0)->getPosition(), (Vec2{140, 55}));
  EXPECT_EQ(panels().tools().tool(3)->getScale(), 0.0f);
  EXPECT_EQ(panels().tools().previousArrow()->getOpacity(), 255);
  EXPECT_EQ(panels().tools().nextArrow()->getOpacity(), 255);
  EXPECT_EQ(panels().tools().previousArrow()->getPositionY(),
            panels().tools().picture(0)->getContentSize().height + 50 - 260);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
}

TEST_F(CardTest, EachPartCyclesItsTenDesignsAndWraps) {
  struct Case {
    int part;
    int firstDesign;  // what the first touch shows
  };
  for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.part);
    int design = c.firstDesign;
    for (int touch = 0; touch < 11; ++touch) {
      useTool(c.part);
      EXPECT_TRUE(panels().part(c.part)->isVisible());
      EXPECT_EQ(shown(c.part),
                "Card_Use_" + std::to_string(c.part + 1) + "_Item_" + std::to_string(design) + ".png");
      EXPECT_TRUE(
          game.logged("whichThumb " + std::to_string(c.part + 1) + " WhihNumber" + std::to_string(design)));
      design = design % 10 + 1;
    }
  }
}

TEST_F(CardTest, TheLevelCompletesOnceWhenAllFourPartsHaveBeenChanged) {
  for (int i = 0; i < 4; ++i) useTool(0);
  EXPECT_FALSE(panels().progress().isComplete());
  useTool(1);
  useTool(2);
  EXPECT_FALSE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 0);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_TRUE(game.logged("X3"));
  EXPECT_FALSE(game.logged("X4"));

  useTool(3);
  EXPECT_TRUE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 1);
  EXPECT_EQ(game.countLogged("X4"), 17);  // the running sums of the 20 flags, from part 4 on
  EXPECT_EQ(scene->nextButton()->getNumberOfRunningActions(), 1u);
  game.step(0.3);
  EXPECT_GT(scene->nextButton()->getScale(), 0.8f);

  useTool(3);
  useTool(0);
  EXPECT_EQ(phaseBursts(), 1);
  EXPECT_EQ(scene->nextButton()->getNumberOfRunningActions(), 1u);
}

TEST_F(CardTest, TheArrowsSwitchBetweenTheTwoToolPages) {
  // The previous arrow at the start replays the pop-in of tools 1-3 and dims itself.
  game.down(at(panels().tools().previousArrow()));
  EXPECT_EQ(panels().tools().previousArrow()->getOpacity(), 150);
  EXPECT_EQ(panels().tools().nextArrow()->getOpacity(), 255);
  EXPECT_EQ(panels().tools().tool(0)->getScale(), 0.0f);
  game.up(at(panels().tools().previousArrow()));
  game.step(0.6);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(panels().tools().tool(i)->getScale(), 1.0f) << i;
  tap(panels().tools().previousArrow());  // dimmed now
  EXPECT_EQ(panels().tools().page(), 0);

  tap(panels().tools().nextArrow(), 0.6);
  EXPECT_EQ(panels().tools().nextArrow()->getOpacity(), 150);
  EXPECT_EQ(panels().tools().previousArrow()->getOpacity(), 255);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panels().tools().tool(i)->getScale(), 0.0f) << i;
  EXPECT_FLOAT_EQ(panels().tools().tool(3)->getScale(), 1.0f);
  // A hidden tool under the finger does nothing: tool 2 sits under tool 4's place.
  game.tap(at(panels().tools().tool(1)));
  EXPECT_FALSE(game.logged("whichThumb 2"));
}

TEST_F(CardTest, PraiseComesOncePerTimerAndTheTimerHoldsTheBackKey) {
  useTool(0);
  ASSERT_NE(scene->background()->getNumberOfRunningActions(), 0u);
  const auto praised = [&] {
    int n = 0;
    for (const std::string& e : game.effectsPlayed())
      n += e == "fantastic.mp3" || e == "Good Job.mp3" || e == "Nice.mp3" || e == "Osm.mp3" ||
           e == "verry good.mp3" || e == "well done.mp3" || e.empty();
    return n;
  };
  EXPECT_EQ(praised(), 1);  // a voice, or the silent draw
  useTool(1);
  EXPECT_EQ(praised(), 1);
  game.back();
  game.step(0.1);
  EXPECT_EQ(scene->getChildByTag(1), nullptr);  // no leaving while the timer runs
  game.step(8.5);
  game.back();
  game.step(0.1);
  EXPECT_NE(scene->getChildByTag(1), nullptr);
}

TEST_F(CardTest, TheNextButtonLeadsOnToLevelTwoAndTheMenuStopsTheTools) {
  for (int i = 0; i < 4; ++i) useTool(i);
  game.step(0.5);
  game.tap(at(scene->nextButton()));
  EXPECT_EQ(scene->menuButton()->getOpacity(), 254);
  game.tap(at(panels().tools().tool(3)));  // the scene is being left: ignored
  EXPECT_FALSE(game.logged("whichThumb 4 WhihNumber2"));
  game.step(8.1);
  EXPECT_EQ(game.sceneClass(), "HandMehandi");
  EXPECT_EQ(game.countLogged("full ad"), 1);
}

// In a landscape window (1024 x 768) the card takes its landscape places and plays the same.
using CardLandscape = panel_scene_test::PanelSceneTest<CardView, true>;
TEST_F(CardLandscape, TheFourToolsCompleteTheCard) {
  EXPECT_EQ(panels().tools().picture(0)->getPositionX(), 512.0f);
  EXPECT_EQ(panels().tools().nextArrow()->getPositionX(), 974.0f);
  for (int i = 0; i < 3; ++i) tap(panels().tools().tool(i));
  tap(panels().tools().nextArrow(), 0.6);
  tap(panels().tools().tool(3));
  EXPECT_TRUE(panels().progress().isComplete());
}

// The whole level from the splash, as replays/level1.txt plays it in the game's portrait window.
TEST(Level1Replay, PlaysTheCardFromTheLevelSelectionToLevelTwo) {
  GameHarness game(kPortrait);
  const engine::ReplayResult result = panel_scene_test::playFromSplash(game, "level1.txt", 120);
  EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
