// The cooking scene of level 8, played headless by injected touches: the whole cooking to the
// hand-over, the pour and stir squares, the stir thresholds, the let-go paths, the stove controls,
// and the menu button and back key.
#include "levels/aiburobhat/aiburobhat_part2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "game/game_state.h"
#include "engine/events/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

constexpr Vec2 kParked{100000.0f, 100000.0f};
// Fingers in the layer's space (T = 130 taken off). Over the bowl: an item 100 above this point
// meets the pour square. At the stir place the spoon's box meets the stir square.
constexpr Vec2 kOverBowl{240, 200};
constexpr Vec2 kStirPlace{420, 230};
constexpr Vec2 kOnControl{280, 54};
constexpr Vec2 kOffControl{128, 54};

int countOf(const std::vector<std::string>& list, const std::string& name) {
  int n = 0;
  for (const auto& entry : list) n += entry == name;
  return n;
}

class CookingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.run(AiBudoBhatPart2::createScene());
    cooking = game.layerAs<AiBudoBhatPart2>();
    ASSERT_NE(cooking, nullptr);
    game.step(2.1);  // the listeners come after 2 s
  }

  Vec2 screen(Vec2 layerPoint) const { return cooking->convertToWorldSpace(layerPoint); }
  void tapAt(Vec2 layerPoint) { game.tap(screen(layerPoint)); }
  bool listening() const { return cooking->touchListener() && cooking->touchListener()->isEnabled(); }

  // Finger down at `from`, then one move per frame along the straight pieces through `via`,
  // every `stepLength` units. The finger stays down.
  void press(Vec2 from, std::initializer_list<Vec2> via, float stepLength = 12.0f) {
    game.down(screen(from));
    Vec2 at = from;
    for (Vec2 to : via) {
      const Vec2 d = to - at;
      const int steps = std::max(1, static_cast<int>(std::sqrt(d.x * d.x + d.y * d.y) / stepLength));
      for (int i = 1; i <= steps; ++i) {
        game.frames(1);
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        game.move(screen({at.x + d.x * t, at.y + d.y * t}));
      }
      at = to;
    }
    finger = at;
  }
  void lift() {
    game.frames(1);
    game.up(screen(finger));
  }

  // Carries item i from its panel place to the bowl and waits for the pour to end and the touches
  // to come back.
  void pourItem(int i) {
    press(cooking->panelPlace(i), {kOverBowl});
    lift();
    game.step(2.1);
  }
  void preparePanelToTheSpoon() {
    tapAt(kOnControl);
    for (int i = 0; i <= AiBudoBhatPart2::kLastFish; ++i) pourItem(i);
    ASSERT_EQ(cooking->step(), 3);
  }
  // Picks the spoon up and brings it to the stir place (no stirring on the way there happens
  // before the last move), then stirs with `moves` small moves inside the stir square.
  void stir(int moves) {
    press(cooking->panelPlace(AiBudoBhatPart2::kSpoon), {{cooking->panelPlace(8).x, 200}});
    stirMoves(moves);
  }
  void stirMoves(int moves) {
    for (int i = 0; i < moves; ++i) {
      game.frames(1);
      finger = kStirPlace + Vec2{static_cast<float>((i % 2) * 6), 0};
      game.move(screen(finger));
    }
  }
  // The loading overlay of the leaving sequence is up.
  bool leaving() const {
    for (const auto& child : cooking->getChildren())
      if (child->className() == "LoadingScreen") return true;
    return false;
  }

  // A half-size window: the design space is the same, drawing takes a quarter of the time.
  GameHarness game{game_test::HarnessOptions{.frame = {512, 384}}};
  AiBudoBhatPart2* cooking = nullptr;
  Vec2 finger;
};

TEST_F(CookingTest, CooksTheFishAndHandsOverToTheFeast) {
  game.shot("aiburobhat2_start");
  EXPECT_EQ(whichLevel, 0) << "the cooking leaves whichLevel as it found it";
  for (int i = 0; i < AiBudoBhatPart2::kItemCount; ++i) EXPECT_EQ(cooking->panelItem(i)->getScale(), 0.0f);
  EXPECT_EQ(cooking->stovePart(4)->getTag(), 1);
  EXPECT_GT(cooking->stovePart(4)->getNumberOfRunningActions(), 0u) << "the on control pulses";
  EXPECT_FALSE(cooking->pourParticles()->isActive());
  game.step(0.5);
  EXPECT_EQ(cooking->pourParticles()->getParticleCount(), 0) << "the pour waits for the oil";

  // The stove on: the oil is offered and the flame shows.
  tapAt(kOnControl);
  EXPECT_EQ(cooking->stovePart(4)->getTag(), 2);
  EXPECT_EQ(cooking->stovePart(2)->getOpacity(), 255);
  EXPECT_EQ(cooking->panelItem(0)->getScale(), 1.0f);
  EXPECT_TRUE(game.logged("pos[1]=")) << "the position log counts from 1 here";

  // The oil: poured when it meets the square, the pour runs 1.2 s, touches come back at 2 s.
  press(cooking->panelPlace(0), {kOverBowl});
  EXPECT_EQ(cooking->dropCounter(), 1);
  EXPECT_FALSE(listening());
  EXPECT_EQ(cooking->carriedItem(0)->getPosition(), Vec2(350, 270));
  game.step(0.55);
  EXPECT_TRUE(cooking->pourParticles()->isActive());
  EXPECT_EQ(countOf(game.effectsPlayed(), "water pour.mp3"), 1);
  // The drops fall from above the bowl into it and die there, while it pours and after.
  engine::ParticleSystem* pour = cooking->pourParticles();
  EXPECT_EQ(pour->getConfig().startColor, (engine::Color4F{1, 1, 0, 1})) << "a yellow pour";
  const engine::Rect bowl = cooking->bowlBack()->getBoundingBox();
  int drops = 0;
  for (int f = 0; f < 40; ++f) {
    game.frames(1);
    if (f == 18) game.shot("aiburobhat2_pouring_oil");
    for (int i = 0; i < pour->getParticleCount(); ++i, ++drops) {
      const Vec2 drop = cooking->convertToNodeSpace(pour->getParticleWorldPosition(i));
      ASSERT_TRUE(drop.y > bowl.minY() + 20 && drop.x > bowl.minX() && drop.x < bowl.maxX())
          << "a drop at " << drop.x << ", " << drop.y;
    }
  }
  EXPECT_GT(drops, 100);
  EXPECT_FALSE(cooking->pourParticles()->isActive());
  EXPECT_EQ(cooking->step(), 1);
  EXPECT_EQ(cooking->panelItem(1)->getScale(), 1.0f);
  EXPECT_EQ(cooking->panelItem(0)->getScale(), 0.0f);
  EXPECT_EQ(cooking->selection(), -1);
  EXPECT_FALSE(listening());
  game.step(0.8);
  EXPECT_TRUE(listening());
  EXPECT_EQ(cooking->oil()->getOpacity(), 255);
  EXPECT_GT(cooking->carriedItem(0)->getPositionX(), 1500.0f) << "the empty bottle left to the right";

  // The masala, then the fish pieces in any order: the k-th piece carried fills place k.
  pourItem(1);
  EXPECT_EQ(cooking->masala()->getOpacity(), 255);
  EXPECT_EQ(cooking->step(), 2);
  EXPECT_EQ(cooking->plate()->getScale(), 1.0f);
  const int order[] = {7, 2, 5, 3, 6, 4};
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(cooking->fishPiece(n + 1)->getOpacity(), 0);
    pourItem(order[n]);
    EXPECT_EQ(cooking->fishPiece(n + 1)->getOpacity(), 255) << "fish piece " << n + 1;
    if (n < 5) {
      EXPECT_EQ(cooking->step(), 2);
    }
  }
  EXPECT_EQ(cooking->dropCounter(), 8);
  EXPECT_EQ(cooking->step(), 3);
  EXPECT_EQ(cooking->plate()->getScale(), 0.0f);
  EXPECT_EQ(cooking->panelItem(AiBudoBhatPart2::kSpoon)->getScale(), 1.0f);
  game.shot("aiburobhat2_all_in_the_bowl");

  // Stirring until the fish is cooked.
  stir(AiBudoBhatPart2::kStirsToCook);
  game.shot("aiburobhat2_cooked");
  EXPECT_EQ(cooking->stirCounter(), 25);
  EXPECT_EQ(cooking->cookedFish()->getOpacity(), 255);
  EXPECT_EQ(cooking->servingBowl()->getScale(), 1.0f);
  EXPECT_EQ(cooking->stovePart(3)->getTag(), 1);
  EXPECT_EQ(countOf(game.effectsPlayed(), "Stir.mp3"), 1) << "the stir sound is not restarted while it plays";
  lift();
  const Vec2 spoonRests = cooking->carriedItem(8)->getPosition();
  EXPECT_LT(spoonRests.x, 1000.0f) << "the spoon stays where the stirring ended";

  // The stove off: the spoon carries the fish over in 1 s, then the scene fades into the feast.
  game.step(0.5);
  const size_t soundsBefore = game.effectsPlayed().size();
  tapAt(kOffControl);
  EXPECT_EQ(cooking->stovePart(2)->getOpacity(), 0);
  game.step(0.9);
  EXPECT_EQ(game.sceneClass(), "AiBudoBhatPart2");
  EXPECT_GT(cooking->carriedItem(8)->getPositionX(), spoonRests.x + 150)
      << "the spoon flies to the serving bowl";
  game.step(0.15);
  EXPECT_EQ(game.sceneClass(), "AiBudoBhatPart3");
  EXPECT_EQ(countOf(game.host().calls(), "ShowInterstitialAd"), 0);
  EXPECT_FALSE(game.logged("full ad"));
  const auto effects = game.effectsPlayed();
  const std::vector<std::string> handOverSounds(effects.begin() + static_cast<long>(soundsBefore),
                                                effects.end());
  EXPECT_TRUE(countOf(handOverSounds, "Sparkle93.mp3") + countOf(handOverSounds, "Sparkle73.mp3") +
                  countOf(handOverSounds, "Sparkle95.mp3") ==
              1)
      << "the phase burst's sparkle";
  game.step(1.0);
  game.shot("aiburobhat2_handed_over");
  EXPECT_EQ(game.sceneClass(), "AiBudoBhatPart3");
}

// A pour counts only when the carried box, 100 above the finger, meets the 50 x 50 square over
// the bowl (203..253, 267..317); the oil's box is 70 x 100, so the square is met with the finger
// at x <= 288 and y in 117 ... 267. Each finger is reached along a path that stays clear of it.
struct PourCase {
  const char* what;
  Vec2 waypoint;
  Vec2 finger;
  bool pours;
};

class CookingPourSquareTest : public CookingTest, public ::testing::WithParamInterface<PourCase> {};

TEST_P(CookingPourSquareTest, CountsOnlyWhenTheCarriedBoxMeetsIt) {
  const PourCase& c = GetParam();
  tapAt(kOnControl);
  press(cooking->panelPlace(0), {c.waypoint, c.finger});
  EXPECT_EQ(cooking->dropCounter(), c.pours ? 1 : 0);
  EXPECT_EQ(cooking->selection(), 0) << "held until the pour ends";
  lift();
  game.step(1.3);
  EXPECT_EQ(cooking->step(), c.pours ? 1 : 0);
  EXPECT_EQ(cooking->selection(), -1);
}

INSTANTIATE_TEST_SUITE_P(Edges, CookingPourSquareTest,
                         ::testing::Values(PourCase{"right of it", {583, 200}, {291, 200}, false},
                                           PourCase{"at its right edge", {583, 200}, {285, 200}, true},
                                           PourCase{"below it", {583, 114}, {230, 114}, false},
                                           PourCase{"at its lower edge", {583, 120}, {230, 120}, true},
                                           PourCase{"above it", {583, 270}, {230, 270}, false},
                                           PourCase{"at its upper edge", {583, 264}, {230, 264}, true}));

TEST_F(CookingTest, AnItemLetGoShortFliesBackToThePanel) {
  tapAt(kOnControl);
  press(cooking->panelPlace(0), {{400, 200}});
  EXPECT_EQ(cooking->selection(), 0);
  EXPECT_EQ(cooking->panelItem(0)->getOpacity(), 0);
  lift();
  EXPECT_EQ(cooking->selection(), -1);
  EXPECT_FALSE(listening()) << "touches are held for 0.5 s";
  game.step(0.45);
  EXPECT_EQ(cooking->panelItem(0)->getOpacity(), 0);
  EXPECT_NE(cooking->carriedItem(0)->getPosition(), kParked);
  game.step(0.1);
  EXPECT_TRUE(listening());
  EXPECT_EQ(cooking->panelItem(0)->getOpacity(), 255);
  EXPECT_EQ(cooking->carriedItem(0)->getPosition(), kParked);
  EXPECT_EQ(cooking->dropCounter(), 0);

  // It can be taken again and poured.
  pourItem(0);
  EXPECT_EQ(cooking->dropCounter(), 1);
  EXPECT_EQ(cooking->step(), 1);
}

// The stir counter's thresholds, the stir sound and timer, and the back key that waits while the
// timer runs on the background.
TEST_F(CookingTest, StirringMixesAtFiveAndCooksAtTwentyFive) {
  preparePanelToTheSpoon();
  stir(4);
  EXPECT_EQ(cooking->stirCounter(), 4);
  EXPECT_EQ(cooking->oil()->getOpacity(), 255);
  EXPECT_EQ(countOf(game.effectsPlayed(), "Stir.mp3"), 1);
  game.back();
  game.frames(1);
  EXPECT_FALSE(leaving()) << "the back key waits while the stir timer runs";
  stirMoves(1);
  EXPECT_EQ(cooking->stirCounter(), 5);
  EXPECT_EQ(cooking->oil()->getOpacity(), 0);
  EXPECT_EQ(cooking->masala()->getTexture()->name(), "K_Masala1.png");
  game.step(1.05);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(cooking->fishPiece(k)->getOpacity(), 0);
  game.shot("aiburobhat2_mixed");

  // Out of the square (the spoon far to the right): the timer stops and the count waits; back
  // in, the stir sound starts again.
  game.frames(1);
  finger = {800, 230};
  game.move(screen(finger));
  EXPECT_EQ(cooking->background()->getNumberOfRunningActions(), 0u);
  stirMoves(1);
  EXPECT_EQ(cooking->stirCounter(), 6);
  EXPECT_EQ(countOf(game.effectsPlayed(), "Stir.mp3"), 2);

  // Letting go keeps the count; the spoon flies back and is taken again.
  lift();
  game.step(0.55);
  EXPECT_EQ(cooking->carriedItem(8)->getPosition(), kParked);
  EXPECT_EQ(cooking->panelItem(8)->getOpacity(), 255);
  stir(18);
  EXPECT_EQ(cooking->stirCounter(), 24);
  EXPECT_EQ(cooking->cookedFish()->getOpacity(), 0);
  EXPECT_EQ(cooking->stovePart(3)->getTag(), -1);
  EXPECT_EQ(cooking->servingBowl()->getScale(), 0.0f);
  stirMoves(1);
  EXPECT_EQ(cooking->stirCounter(), 25);
  EXPECT_EQ(cooking->masala()->getOpacity(), 0);
  EXPECT_EQ(cooking->cookedFish()->getOpacity(), 255);
  EXPECT_EQ(cooking->carriedItem(8)->getTexture()->name(), "K_Spoon1.png");
  EXPECT_EQ(cooking->carriedItem(8)->getTag(), 1);
  EXPECT_EQ(cooking->selection(), -1);
  EXPECT_EQ(cooking->servingBowl()->getScale(), 1.0f);
  EXPECT_EQ(cooking->stovePart(3)->getTag(), 1);

  // Further moves change nothing; the back key still waits while the finger is down.
  const Vec2 spoon = cooking->carriedItem(8)->getPosition();
  stirMoves(3);
  EXPECT_EQ(cooking->stirCounter(), 25);
  EXPECT_EQ(cooking->carriedItem(8)->getPosition(), spoon);
  game.back();
  game.frames(1);
  EXPECT_FALSE(leaving());
  lift();  // letting go stops the timers
  game.back();
  game.frames(1);
  EXPECT_TRUE(leaving());
  game.step(9.1);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
}

TEST_F(CookingTest, TheStoveControlsAnswerOnlyWhileTheyWait) {
  tapAt(kOffControl);  // before the stirring the off control does nothing
  EXPECT_EQ(cooking->stovePart(3)->getTag(), -1);
  EXPECT_EQ(cooking->stovePart(2)->getOpacity(), 0);
  EXPECT_EQ(cooking->panelItem(0)->getScale(), 0.0f);

  tapAt(kOnControl);
  pourItem(0);
  ASSERT_EQ(cooking->step(), 1);
  tapAt(kOnControl);  // a second touch does not bring the oil back
  EXPECT_EQ(cooking->step(), 1);
  EXPECT_EQ(cooking->panelItem(0)->getScale(), 0.0f);
  tapAt(kOffControl);
  EXPECT_EQ(cooking->stovePart(2)->getOpacity(), 255);
  EXPECT_EQ(cooking->carriedItem(8)->getNumberOfRunningActions(), 0u);
}

TEST(CookingStart, ATouchInTheFirstTwoSecondsIsIgnored) {
  GameHarness game;
  game.run(AiBudoBhatPart2::createScene());
  auto* cooking = game.layerAs<AiBudoBhatPart2>();
  game.step(1.5);
  game.tap(cooking->convertToWorldSpace(kOnControl));
  EXPECT_EQ(cooking->stovePart(4)->getTag(), 1);
  game.step(0.6);
  game.tap(cooking->convertToWorldSpace(kOnControl));
  EXPECT_EQ(cooking->stovePart(4)->getTag(), 2);
}

class CookingLeavingTest : public CookingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CookingLeavingTest, MenuButtonAndBackKeyLeadToTheLevelSelection) {
  const bool byMenu = GetParam();
  tapAt(kOnControl);
  pourItem(0);  // mid-cooking
  game.host().clearCalls();
  if (byMenu) {
    tapAt(cooking->menuButton()->getPosition());
    EXPECT_EQ(cooking->menuButton()->getOpacity(), 254);
  } else {
    game.back();
    game.step(1.0);
    game.back();  // a second press within the guard changes nothing
  }
  EXPECT_TRUE(leaving());
  EXPECT_FALSE(listening());
  game.step(byMenu ? 7.9 : 6.9);
  EXPECT_EQ(game.sceneClass(), "AiBudoBhatPart2");
  game.step(0.2);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(countOf(game.host().calls(), "ShowInterstitialAd"), 1);
}

INSTANTIATE_TEST_SUITE_P(MenuOrBack, CookingLeavingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MenuButton" : "BackKey"; });

// The back key during a pour: the end of the pour must not cancel the leaving sequence.
TEST_F(CookingTest, TheBackKeyDuringAPourStillLeaves) {
  tapAt(kOnControl);
  press(cooking->panelPlace(0), {kOverBowl});
  ASSERT_EQ(cooking->dropCounter(), 1);
  game.step(0.3);
  game.back();
  game.frames(1);
  EXPECT_TRUE(leaving());
  game.step(1.0);  // the pour ends
  EXPECT_EQ(cooking->step(), 1);
  game.step(7.2);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
}

}  // namespace
