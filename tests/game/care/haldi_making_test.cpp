// The haldi making of levels 4 and 5, played headless by injected touches in the portrait design
// space: the three pours in their order to the mixture and the next button (which leads by
// whichLevel), the jar's mouth as the only place a pour counts, and the spoon that answers only
// after the third pour and only while it runs no action. replays/level4-5.txt and
// replays/level5.txt play both levels through the program from the level selection.
#include "levels/care/haldi_making.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "game/game_state.h"
#include "engine/actions/interval_actions.h"
#include "engine/events/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/support/game_harness.h"
#include "tests/game/support/on_screen.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

// Fingers in the layer's space. Over the jar: an ingredient 100 above it meets the mouth; at the
// stir point the spoon, 60 above it, does.
constexpr Vec2 kOverJar{373, 280};
constexpr Vec2 kStirPoint{400, 300};

int countOf(const std::vector<std::string>& list, const std::string& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

class HaldiMakingTest : public ::testing::Test {
 protected:
  void start(int level) {
    game_test::drawOnlyForShots(game);
    whichLevel = level;
    game.run(HaldiMaking::createScene());
    scene = game.layerAs<HaldiMaking>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);  // the listeners come after 2 s
  }

  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  bool listening() const { return scene->touchListener() && scene->touchListener()->isEnabled(); }

  // Finger down at `from`, then through `via` with one move a frame every 15 units or so; the
  // finger stays down.
  void press(Vec2 from, std::initializer_list<Vec2> via) {
    game.down(screen(from));
    finger = from;
    for (Vec2 to : via) {
      const Vec2 d = to - finger;
      const int moves = std::max(1, static_cast<int>(d.length() / 15.0f));
      const Vec2 start = finger;
      for (int i = 1; i <= moves; ++i) {
        game.frames(1);
        finger = start + d * (static_cast<float>(i) / static_cast<float>(moves));
        game.move(screen(finger));
      }
    }
  }
  void lift() {
    game.frames(1);
    game.up(screen(finger));
  }
  // Ingredient i carried from its home over the jar and let go; then the pour plays out.
  void pourIngredient(int i, double wait = 2.7) {
    press(scene->ingredientHome(i), {kOverJar});
    lift();
    game.step(wait);
  }

  GameHarness game{game_test::HarnessOptions{.frame = {384, 512}}};
  HaldiMaking* scene = nullptr;
  Vec2 finger;
};

// The jar's mouth lies on its rim (lower with the jar on a tall screen), so an ingredient tips
// over the jar and not in the air above it; the spoon waits standing on the plate beside the jar.
TEST_F(HaldiMakingTest, TheMouthLiesOnTheJarsRimAndTheSpoonWaitsOnThePlate) {
  start(4);
  const engine::Rect jar = scene->jarFront()->getBoundingBox();
  const engine::Rect mouth = scene->jarMouth();
  EXPECT_LE(mouth.minY(), jar.maxY()) << "the mouth floats above the jar";
  EXPECT_GE(mouth.maxY(), jar.maxY());
  EXPECT_GT(mouth.minX(), jar.minX());
  EXPECT_LT(mouth.maxX(), jar.maxX());
  for (int i = 0; i < HaldiMaking::kIngredientCount; ++i) pourIngredient(i);
  ASSERT_EQ(scene->spoon()->getPosition(), scene->spoonHome());
  const engine::Rect spoon = scene->spoon()->getBoundingBox();
  EXPECT_TRUE(scene->plate()->getBoundingBox().containsPoint({spoon.midX(), spoon.minY()}))
      << "the spoon's foot is not on the plate";
  EXPECT_TRUE(game_test::wholeOnScreen(*scene->spoon()));
}

class HaldiMakingLevels : public HaldiMakingTest, public ::testing::WithParamInterface<int> {};

// The whole making: each pour changes the jar, the stirring turns it into the paste, and the next
// button leads to Haldi from level 4, to GirlHaldi from level 5, without an interstitial.
TEST_P(HaldiMakingLevels, PoursInTurnStirsAndLeadsOnByWhichLevel) {
  const int level = GetParam();
  start(level);
  const std::string tag = "haldimaking" + std::to_string(level) + "_";
  game.shot(tag + "start");
  EXPECT_EQ(whichLevel, level) << "creation leaves whichLevel";
  EXPECT_EQ(scene->jarContent()->getOpacity(), 0);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_GT(scene->spoon()->getPositionX(), 1000.0f) << "the spoon waits off the screen";
  EXPECT_FALSE(scene->pourStream()->isActive());

  // Only the turmeric can be taken first: the others, dragged over the jar, stay home.
  for (int i : {1, 2}) {
    press(scene->ingredientHome(i), {kOverJar});
    EXPECT_EQ(scene->selection(), -1);
    EXPECT_EQ(scene->ingredient(i)->getPosition(), scene->ingredientHome(i));
    lift();
  }
  EXPECT_EQ(scene->jarContent()->getOpacity(), 0);

  // The turmeric: tips over the jar, the powder's frames play, the jar fills with yellow.
  press(scene->ingredientHome(0), {kOverJar});
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->ingredient(0)->getTag(), HaldiMaking::kTagPoured);
  EXPECT_FALSE(listening()) << "touches are held for 1 s";
  EXPECT_EQ(countOf(game.effectsPlayed(), "GS_Water.mp3"), 1);
  lift();
  game.step(1.1);
  EXPECT_TRUE(listening());
  EXPECT_EQ(scene->pourAnimation()->getOpacity(), 255);
  EXPECT_EQ(scene->pourAnimation()->getTexture()->name().rfind("HaldiAnimation", 0), 0u);
  EXPECT_NEAR(scene->ingredient(0)->getRotation(), 45.0f, 0.01f);
  game.shot(tag + "pouring_turmeric");
  // Tipped but not faded yet, the poured bowl is not taken again.
  game.tap(screen(scene->ingredient(0)->getPosition()));
  EXPECT_EQ(scene->selection(), -1);
  game.step(0.45);
  EXPECT_EQ(scene->jarContent()->getOpacity(), 255);
  EXPECT_EQ(scene->jarContent()->getTexture()->name(), "HMK_Haldi1.png");
  EXPECT_EQ(scene->pourAnimation()->getOpacity(), 0);
  EXPECT_EQ(scene->ingredient(1)->getOpacity(), 255) << "the sandalwood's turn";
  EXPECT_EQ(scene->ingredient(2)->getOpacity(), 150);
  game.step(1.2);
  EXPECT_EQ(scene->ingredient(0)->getPosition(), scene->ingredientHome(0)) << "back on its stand";
  EXPECT_EQ(scene->ingredient(0)->getOpacity(), 150);
  game.shot(tag + "turmeric_in");

  // The sandalwood: its own frames; the jar shows it over the turmeric.
  press(scene->ingredientHome(1), {kOverJar});
  lift();
  game.step(1.1);
  EXPECT_EQ(scene->pourAnimation()->getTexture()->name().rfind("ChandanAnimation", 0), 0u);
  game.step(0.45);
  EXPECT_EQ(scene->jarContent()->getTexture()->name(), "HMK_Haldi2.png");
  EXPECT_EQ(scene->upperContent()->getOpacity(), 255);
  EXPECT_EQ(scene->ingredient(2)->getOpacity(), 255) << "the milk's turn";
  game.step(1.2);
  game.shot(tag + "sandalwood_in");

  // The milk: a stream of drops from 1 s after the drop to 1.3 s, then the wet paste and the
  // spoon slides in.
  EXPECT_GT(scene->spoon()->getPositionX(), 1000.0f) << "no spoon before the third pour";
  press(scene->ingredientHome(2), {kOverJar});
  EXPECT_EQ(scene->selection(), 2) << "held until the stream is done";
  lift();
  game.step(1.1);
  EXPECT_TRUE(scene->pourStream()->isActive());
  EXPECT_GT(scene->pourStream()->getParticleCount(), 0);
  game.shot(tag + "pouring_milk");
  game.step(0.25);
  EXPECT_FALSE(scene->pourStream()->isActive());
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->jarContent()->getTexture()->name(), "HMK_Haldi3.png");
  game.step(0.35);
  EXPECT_EQ(scene->spoon()->getPosition(), scene->spoonHome());
  game.step(0.6);
  game.shot(tag + "milk_in");
  EXPECT_EQ(countOf(game.effectsPlayed(), "GS_Water.mp3"), 3);

  // The spoon into the jar: it stirs by itself, the content turns into the paste in 3 s.
  press(scene->spoonHome(), {kStirPoint});
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->spoon()->getTag(), HaldiMaking::kTagPoured);
  lift();
  game.step(1.5);
  EXPECT_GT(scene->mixture()->getOpacity(), 100);
  EXPECT_LT(scene->mixture()->getOpacity(), 160);
  game.shot(tag + "stirring");
  // The stirring spoon cannot be taken.
  game.tap(screen(scene->spoon()->getPosition()));
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f) << "the next button waits for the paste";
  game.step(1.6);
  EXPECT_EQ(scene->mixture()->getOpacity(), 255);
  EXPECT_EQ(scene->jarContent()->getOpacity(), 0);
  EXPECT_EQ(scene->upperContent()->getOpacity(), 0);
  EXPECT_GT(scene->nextButton()->getScale(), 0.5f) << "it grows into view";
  game.step(1.0);
  EXPECT_GT(scene->spoon()->getPositionX(), 1000.0f) << "the spoon has gone";
  game.shot(tag + "end");

  // The next button: touches off, the overlay, 8 s, a 1 s fade to the painting scene.
  game.host().clearCalls();
  game.tap(screen(scene->nextButton()->getPosition()));
  EXPECT_EQ(scene->menuButton()->getOpacity(), 254);
  game.step(8.1);
  game.step(1.0);
  EXPECT_EQ(game.sceneClass(), level == 4 ? "Haldi" : "GirlHaldi");
  EXPECT_EQ(countOf(game.host().calls(), "ShowInterstitialAd"), 0);
}

INSTANTIATE_TEST_SUITE_P(FourAndFive, HaldiMakingLevels, ::testing::Values(4, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A pour counts only when the ingredient's box (120 x 110, 100 above the finger) meets the mouth
// square (348..398, 354..404 with T = 130): with the finger at x 288 ... 458 and y 199 ... 359. Each finger is
// reached along a path that stays clear of the square.
struct MouthCase {
  const char* what;
  Vec2 waypoint;
  Vec2 finger;
  bool pours;
};

class HaldiMakingMouth : public HaldiMakingTest, public ::testing::WithParamInterface<MouthCase> {};

TEST_P(HaldiMakingMouth, APourCountsOnlyOverTheJarsMouth) {
  const MouthCase& c = GetParam();
  start(4);
  press(scene->ingredientHome(0), {c.waypoint, c.finger});
  EXPECT_EQ(scene->ingredient(0)->getTag(), c.pours ? HaldiMaking::kTagPoured : -1) << c.what;
  lift();
  game.step(1.6);
  EXPECT_EQ(scene->ingredient(1)->getOpacity(), c.pours ? 255 : 150) << c.what;
  if (!c.pours) {
    EXPECT_EQ(scene->ingredient(0)->getPosition(), scene->ingredientHome(0)) << "let go, it is back at once";
    EXPECT_EQ(scene->ingredient(0)->getLocalZOrder(), 6);
    EXPECT_EQ(scene->jarContent()->getOpacity(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, HaldiMakingMouth,
                         ::testing::Values(MouthCase{"left of it", {83, 279}, {285, 279}, false},
                                           MouthCase{"at its left edge", {83, 279}, {291, 279}, true},
                                           MouthCase{"right of it", {460, 570}, {461, 279}, false},
                                           MouthCase{"at its right edge", {455, 570}, {455, 279}, true},
                                           MouthCase{"below it", {83, 196}, {373, 196}, false},
                                           MouthCase{"at its lower edge", {83, 202}, {373, 202}, true},
                                           MouthCase{"above it", {373, 570}, {373, 362}, false},
                                           MouthCase{"at its upper edge", {373, 570}, {373, 356}, true}));

// The spoon: nothing to take before the third pour, not while it slides in, and a spoon let go
// short of the jar slides home and can be taken again.
TEST_F(HaldiMakingTest, TheSpoonAnswersOnlyAfterTheThirdPourAndWhileItRests) {
  start(5);
  game.tap(screen(scene->spoonHome()));
  EXPECT_EQ(scene->selection(), -1);
  pourIngredient(0);
  pourIngredient(1);
  game.tap(screen(scene->spoonHome()));
  EXPECT_EQ(scene->selection(), -1) << "still no spoon after two pours";

  press(scene->ingredientHome(2), {kOverJar});
  lift();
  game.step(1.35);  // the stream is done and the spoon starts to slide in
  ASSERT_GT(scene->spoon()->getNumberOfRunningActions(), 0u);
  game.step(0.1);
  game.tap(screen(scene->spoon()->getPosition()));
  EXPECT_EQ(scene->selection(), -1) << "not while it slides";
  game.step(0.8);

  // Taken and let go beside the jar: it slides home in 0.3 s, the paste is not made.
  press(scene->spoonHome(), {{600, 300}});
  EXPECT_EQ(scene->selection(), HaldiMaking::kSpoon);
  EXPECT_NEAR(scene->spoon()->getPositionY(), 360.0f, 0.01f) << "60 above the finger";
  lift();
  EXPECT_EQ(scene->selection(), -1);
  game.step(0.35);
  EXPECT_EQ(scene->spoon()->getPosition(), scene->spoonHome());
  EXPECT_EQ(scene->mixture()->getOpacity(), 0);
  EXPECT_EQ(scene->spoon()->getTag(), -1);

  press(scene->spoonHome(), {kStirPoint});
  EXPECT_EQ(scene->spoon()->getTag(), HaldiMaking::kTagPoured);
  lift();
  game.step(3.1);
  EXPECT_EQ(scene->mixture()->getOpacity(), 255);
}

// A touch the platform takes away puts the carried ingredient back, as a lifted finger does.
TEST_F(HaldiMakingTest, ACancelledCarryPutsTheIngredientBack) {
  start(4);
  press(scene->ingredientHome(0), {{200, 600}});
  EXPECT_EQ(scene->selection(), 0);
  EXPECT_EQ(scene->ingredient(0)->getLocalZOrder(), 16);
  game.frames(1);
  game.cancel(screen(finger));
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->ingredient(0)->getPosition(), scene->ingredientHome(0));
  EXPECT_EQ(scene->ingredient(0)->getLocalZOrder(), 6);
}

}  // namespace
