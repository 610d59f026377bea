// Level 15, the groom's welcome, played headless in the game's portrait window: the seven tools
// unlocked in order, the ribbon's five designs, the groom and his party coming in, the scissors
// let go short and the cut, the petals, the completion after the seventh tool; and the whole
// level as replays/level15.txt plays it, from its locked card.
#include "levels/dressup/barat_swagat.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "tests/game/dressup/panel_scene_test.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using panel_scene_test::kPortrait;

constexpr float kLift = 100.0f;

class WelcomeTest : public panel_scene_test::PanelSceneTest<BaratSwagat> {
 protected:
  engine::Sprite* tool(int i) const { return panels().tools().tool(i); }
  engine::Sprite* ribbon() const { return panels().part(BaratSwagat::kRibbonPart); }
  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  // Touches tool i (0-based), turning the pages to it first.
  void useTool(int i) {
    const int page = i / 2;
    while (panels().tools().page() < page) tap(panels().tools().nextArrow(), 0.5);
    while (panels().tools().page() > page) tap(panels().tools().previousArrow(), 0.5);
    tap(tool(i));
  }
  // Arms the scissors and drags them so that they come to rest 100 above `to` (layer space).
  void dragScissors(Vec2 to) {
    while (panels().tools().page() != 2) tap(panels().tools().nextArrow(), 0.5);
    game.drag(at(tool(BaratSwagat::kScissorsTool)), screen(to));
  }
};

TEST_F(WelcomeTest, ToolsOpenOneAfterTheOtherAndOnlyInOrder) {
  EXPECT_EQ(whichLevel, 15);
  EXPECT_FLOAT_EQ(tool(0)->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(tool(1)->getScale(), 1.0f);
  EXPECT_EQ(tool(0)->getOpacity(), 255);
  EXPECT_EQ(tool(1)->getOpacity(), 150);
  for (int i = 2; i < BaratSwagat::kTools; ++i) EXPECT_EQ(tool(i)->getScale(), 0.0f) << i;
  EXPECT_EQ(panels().tools().previousArrow()->getOpacity(), 150);
  EXPECT_TRUE(game.logged("0"));  // the shown tools' indices

  tap(tool(1));  // still locked
  EXPECT_FALSE(panels().progress().isUsed(1));
  EXPECT_FALSE(panels().part(1)->isVisible());

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    useTool(i);
    EXPECT_TRUE(panels().progress().isUsed(i));
    EXPECT_TRUE(panels().part(i)->isVisible());
    EXPECT_TRUE(game.logged("bottom " + std::to_string(i)));
    EXPECT_EQ(tool(i + 1)->getOpacity(), 255);
  }
  // The right plate holds the scissors on page 2 only.
  useTool(4);
  EXPECT_EQ(panels().tools().picture(3)->getTexture()->name(), "Barat_Scissor-plate.png");
  tap(panels().tools().previousArrow(), 0.5);
  EXPECT_EQ(panels().tools().picture(3)->getTexture()->name(), "Barat_Tool-Plate.png");
}

TEST_F(WelcomeTest, TheGroomAndHisPartyComeInWithToolFiveWhichIsUsedOnce) {
  EXPECT_EQ(scene->groom()->getScale(), 0.0f);
  EXPECT_EQ(scene->party()->getScale(), 0.0f);
  EXPECT_EQ(scene->blink()->getScale(), 0.0f);
  for (int i = 0; i <= BaratSwagat::kGroomTool; ++i) useTool(i);
  EXPECT_EQ(scene->groom()->getScale(), 1.0f);
  EXPECT_EQ(scene->party()->getScale(), 1.0f);
  EXPECT_EQ(scene->blink()->getScale(), 1.0f);
  EXPECT_EQ(tool(BaratSwagat::kGroomTool)->getTag(), 2);
  EXPECT_EQ(tool(BaratSwagat::kGroomTool)->getOpacity(), 150);
  EXPECT_TRUE(panels().part(4)->isVisible());  // its part waits out of sight
  EXPECT_EQ(panels().part(4)->getPosition(), (Vec2{100000, 100000}));

  game.clearLog();
  tap(tool(BaratSwagat::kGroomTool));
  EXPECT_FALSE(game.logged("bottom 4"));
  // The ribbon tool used again does not open tool 5 again: it is used up.
  useTool(BaratSwagat::kRibbonPart);
  EXPECT_EQ(tool(BaratSwagat::kGroomTool)->getOpacity(), 150);
  useTool(BaratSwagat::kGroomTool);
  EXPECT_FALSE(game.logged("bottom 4"));
  // The party blinks on its own every 2 to 3 s, the groom's eyes every 2 to 4 s.
  game.clearLog();
  bool partyBlinked = false, groomBlinked = false;
  for (int f = 0; f < 60 * 5; ++f) {
    game.frames(1);
    const std::string face = scene->party()->getTexture()->name();
    partyBlinked |= face.rfind("Baraat-character-eb", 0) == 0;
    groomBlinked |= scene->blink()->getOpacity() == 255;
  }
  EXPECT_TRUE(partyBlinked);
  EXPECT_TRUE(groomBlinked);
}

TEST_F(WelcomeTest, TheRibbonHasFiveDesignsAndTheCutShowsTheOneOnShow) {
  for (int i = 0; i < 3; ++i) useTool(i);
  for (int design : {1, 2, 3, 4, 5, 1, 2}) {
    useTool(BaratSwagat::kRibbonPart);
    EXPECT_EQ(ribbon()->getTexture()->name(), "Ribbon_Use_4_Item_" + std::to_string(design) + ".png");
  }
  useTool(BaratSwagat::kGroomTool);
  dragScissors({338, 315});
  EXPECT_FALSE(scene->scissorsArmed());
  EXPECT_EQ(tool(BaratSwagat::kScissorsTool)->getTag(), 2);
  EXPECT_EQ(tool(BaratSwagat::kRibbonPart)->getTag(), 2);
  EXPECT_EQ(tool(BaratSwagat::kRibbonPart)->getOpacity(), 150);
}

TEST_F(WelcomeTest, ScissorsLetGoShortOfTheRibbonFlyBackAndTheCutHappensAtItsMoments) {
  for (int i = 0; i <= BaratSwagat::kGroomTool; ++i) useTool(i);
  engine::Sprite* scissors = tool(BaratSwagat::kScissorsTool);
  const Vec2 home = scene->scissorsHome();
  EXPECT_EQ(home, (Vec2{630, 15}));

  // Let go far from the ribbon: back to the plate in 0.2 s, nothing cut; they can be taken again.
  dragScissors({600, 200});
  EXPECT_FALSE(scene->scissorsArmed());
  EXPECT_EQ(scissors->getOpacity(), 255);
  game.step(0.25);
  EXPECT_EQ(scissors->getPosition(), home);
  EXPECT_EQ(ribbon()->getTexture()->name(), "Ribbon_Use_4_Item_1.png");

  // Let go and the page turned at once: the scissors, stopped on their way, wait at home.
  dragScissors({600, 200});
  game.frames(2);
  game.tap(at(panels().tools().previousArrow()));
  game.step(0.5);
  tap(panels().tools().nextArrow(), 0.5);
  EXPECT_EQ(scissors->getPosition(), home);

  // Onto the ribbon: the cut comes on the move that brings the scissors' box onto the square.
  game.down(at(scissors));
  game.frames(1);
  EXPECT_TRUE(scene->scissorsArmed());
  game.move(screen(Vec2{338, 200 - kLift}));  // the scissors at y 200: below the ribbon
  EXPECT_EQ(scissors->getOpacity(), 255);
  game.move(screen(Vec2{338, 415 - kLift}));
  EXPECT_EQ(scissors->getOpacity(), 150);
  EXPECT_FALSE(scene->scissorsArmed());
  game.frames(1);
  EXPECT_EQ(scene->groom()->getTexture()->name(), "Groom-Cut-Ribbon1.png");
  EXPECT_EQ(ribbon()->getTexture()->name(), "Ribbon_Use_4_Item_1_Cut1.png");
  game.step(0.15);
  EXPECT_EQ(ribbon()->getTexture()->name(), "Ribbon_Use_4_Item_1_Cut2.png");
  game.step(0.2);
  EXPECT_EQ(scene->groom()->getTexture()->name(), "Groom-Cut-Ribbon2.png");
  EXPECT_EQ(scissors->getPosition(), home);
  const float ribbonY = ribbon()->getPositionY();
  game.step(0.3);
  EXPECT_EQ(scene->groom()->getTexture()->name(), "Barat_MainCharacter.png");
  game.step(1.0);
  EXPECT_NEAR(ribbon()->getPositionY(), 449.0f - 1000.0f, 0.01f);
  EXPECT_LT(ribbon()->getPositionY(), ribbonY);
  game.up(screen(Vec2{338, 415 - kLift}));

  // A second drag after the cut changes nothing: the scissors are used up.
  game.clearLog();
  game.drag(at(scissors), screen({338, 315}));
  EXPECT_FALSE(game.logged("bottom 5"));
  EXPECT_EQ(scissors->getPosition(), home);
}

TEST_F(WelcomeTest, TheSeventhToolCompletesTheLevelWithOrWithoutTheCut) {
  for (int i = 0; i <= BaratSwagat::kGroomTool; ++i) useTool(i);
  // Cutting alone does not complete: the scissors count once, tool 7 is still to come.
  dragScissors({338, 315});
  EXPECT_FALSE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 0);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_FALSE(scene->flowerFall()->isActive());

  useTool(BaratSwagat::kFlowerTool);
  EXPECT_TRUE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 1);
  EXPECT_TRUE(scene->flowerFall()->isActive());
  EXPECT_EQ(scene->nextButton()->getNumberOfRunningActions(), 1u);
  game.step(1.3);
  EXPECT_FALSE(scene->flowerFall()->isActive());  // 1.2 s of petals
  EXPECT_GT(scene->flowerFall()->getParticleCount(), 0);

  useTool(BaratSwagat::kFlowerTool);  // again, after completion: petals, no second celebration
  EXPECT_TRUE(scene->flowerFall()->isActive());
  EXPECT_EQ(phaseBursts(), 1);

  game.step(0.5);
  game.tap(at(scene->nextButton()));
  game.step(8.1);
  EXPECT_EQ(game.sceneClass(), "SubhoDrishtiPart1");
}

TEST_F(WelcomeTest, TouchingTheScissorsCountsAsTheirUse) {
  for (int i = 0; i <= BaratSwagat::kGroomTool; ++i) useTool(i);
  useTool(BaratSwagat::kScissorsTool);  // touched and let go on the spot: no cut
  EXPECT_TRUE(panels().progress().isUsed(BaratSwagat::kScissorsTool));
  EXPECT_EQ(ribbon()->getTexture()->name(), "Ribbon_Use_4_Item_1.png");
  useTool(BaratSwagat::kFlowerTool);
  EXPECT_TRUE(panels().progress().isComplete());
}

// In a landscape window (1024 x 768) the gate, the right table and the petals take their
// landscape places.
using WelcomeLandscape = panel_scene_test::PanelSceneTest<BaratSwagat, true>;
TEST_F(WelcomeLandscape, TheSceneTakesItsLandscapePlaces) {
  EXPECT_EQ(scene->gate()->getPosition(), (Vec2{512, 484}));
  EXPECT_EQ(panels().tools().picture(1)->getPositionX(), 924.0f);
  EXPECT_EQ(scene->flowerFall()->getPosition(), (Vec2{512, 768 + 130}));
  EXPECT_EQ(panels().part(0)->getPosition(), (Vec2{512, 512}));
}

// The whole level from the splash, as replays/level15.txt plays it: the lock popup, the level,
// and its next button to level 16.
TEST(Level15Replay, PlaysTheWelcomeFromItsLockedCardToLevelSixteen) {
  GameHarness game(kPortrait);
  const engine::ReplayResult result = panel_scene_test::playFromSplash(game, "level15.txt", 120);
  EXPECT_TRUE(result.passed) << result.message;
  EXPECT_TRUE(isVideoUnlocked(26));
}

}  // namespace
