// Level 17, the wedding ceremony, played headless by injected touches: the stand offering its
// nine things strictly in turn, the four carried ones, the fire bowl lit once after the fourth,
// the eleven ornaments of the popup in their order, the knot, the sindoor put once with the
// groom's hand, the rounds holding touches 6 s, the wedding picture and the next button to level
// 18. Also the whole level as replays/level17.txt plays it.
#include "levels/ceremony/wedding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/scene/sprite.h"
#include "tests/game/ceremony/ceremony_support.h"

namespace {

using ceremony_test::kLift;
using ceremony_test::kParked;
using ceremony_test::onScreen;
using engine::Vec2;
using game_test::GameHarness;

class WeddingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // From level 16's next button; by 2.1 s the stand is in and the listeners are there.
    scene = ceremony_test::startScene<Wedding>(game, 16, 17, 2.1);
    ASSERT_NE(scene, nullptr);
  }

  const ItemStand& items() const { return scene->items(); }
  const PlacementPopup& popup() const { return scene->popup(); }
  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onStand(int i) const { return ceremony_test::onStandScreen(items(), i); }
  Vec2 below(Vec2 layerPoint) const { return screen(layerPoint - Vec2{0, kLift}); }
  bool listening() const { return scene->touchListener()->isEnabled(); }
  // The only thing a touch on the stand would take (-1 for none).
  int pickable() const {
    int found = -1;
    for (int i = 0; i < Wedding::kItemCount; ++i)
      if (items().isOffered(i, scene->convertToNodeSpace(onStand(i)))) {
        EXPECT_EQ(found, -1) << "two things offered: " << found << " and " << i;
        found = i;
      }
    return found;
  }

  // --- The ceremony, step by step ---------------------------------------------------------------
  void carry(int i) {
    game.drag(onStand(i), below(items().placed(i)->getPosition()));
    game.step(0.6);
  }
  void carryFour() {
    for (int i = 0; i < Wedding::kCarriedBeforeFire; ++i) carry(i);
    game.step(1.1);  // the couple walked in, the stand left
  }
  void lightFire() {
    game.tap(screen(items().placed(Wedding::kFireBowl)->getPosition()));
    game.step(1.1);  // the stand is back
  }
  void placePiece(int k) {
    game.drag(screen(popup().home(k)), below(popup().target(k)));
    game.step(0.6);
  }
  void adorn() {
    game.tap(onStand(Wedding::kJewelleryBox));
    game.step(0.6);
    for (int k = 0; k < Wedding::kPieceCount; ++k) placePiece(k);
    game.step(0.1);  // the popup has shrunk away
  }
  Vec2 sindoorBox() const { return onScreen(scene->sindoorBox()); }
  // Where the finger must be for the hand to touch the parting: 80 left of it and 40 above.
  Vec2 fingerForParting() const { return screen(scene->sindoorMark()->getPosition() + Vec2{-80, 40}); }
  void openSindoor() {
    game.tap(onStand(Wedding::kSindoorBox));
    game.step(0.6);
  }
  void putSindoor() {
    openSindoor();
    game.drag(sindoorBox(), fingerForParting(), 20);
    game.step(1.8);  // held 1.7 s; the popup waits 1 s and shrinks in 0.5 s
  }
  void toTheSindoor() {
    carryFour();
    lightFire();
    adorn();
    carry(Wedding::kKnot);
  }
  void playRounds() {
    game.tap(onStand(Wedding::kRounds));
    game.step(6.1);
  }

  GameHarness game{ceremony_test::portrait()};
  Wedding* scene = nullptr;
};

TEST_F(WeddingTest, CreationBringsTheStandInWithOnlyTheFireBowlOffered) {
  EXPECT_EQ(whichLevel, 17);
  EXPECT_EQ(items().stand()->getPosition(), (Vec2{650, -230}));
  EXPECT_EQ(scene->groom()->getPosition(), (Vec2{-800, 647}));
  EXPECT_EQ(scene->bride()->getPosition(), (Vec2{1600, 600}));
  EXPECT_EQ(scene->brideSindoor()->getOpacity(), 0);
  EXPECT_EQ(scene->couple()->getOpacity(), 0);
  EXPECT_EQ(scene->fire()->getOpacity(), 0);
  EXPECT_EQ(scene->litBowl()->getOpacity(), 0);
  EXPECT_TRUE(popup().isClosed());
  EXPECT_TRUE(scene->sindoorPopup().isClosed());
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_EQ(scene->background()->getScaleY(), 1.27f);
  EXPECT_EQ(popup().background()->getScaleY(), 1.27f);
  EXPECT_EQ(scene->sindoorPopup().background()->getScaleY(), 1.27f);
  EXPECT_EQ(scene->popupStand()->getPosition(), (Vec2{384, 40 - 130}));
  for (int i = 0; i < Wedding::kItemCount; ++i) {
    EXPECT_EQ(items().onStand(i)->getBoundingBox().isEmpty(), i != 0) << i;
    EXPECT_EQ(items().placed(i)->getOpacity(), 0) << i;
  }
}

// Through the whole ceremony only one thing at a time can be taken from the stand, and a thing
// set down or used is never taken again.
TEST_F(WeddingTest, OnlyTheOfferedThingCanBeTakenFromTheStand) {
  struct Step {
    const char* what;
    std::function<void()> play;
    int offered;
    int sceneCount;
  };
  const Step steps[] = {
      {"start", [] {}, 0, 0},
      {"fire bowl carried", [&] { carry(0); }, 1, 1},
      {"firewood carried", [&] { carry(1); }, 2, 2},
      {"ghat carried", [&] { carry(2); }, 3, 3},
      {"lamp carried: the stand leaves", [&] { carry(3); }, -1, 4},
      {"fire lit", [&] { lightFire(); }, Wedding::kJewelleryBox, 4},
      {"ornaments worn", [&] { adorn(); }, Wedding::kKnot, 5},
      {"knot tied", [&] { carry(Wedding::kKnot); }, Wedding::kSindoorBox, 6},
      {"sindoor put", [&] { putSindoor(); }, Wedding::kRounds, 7},
      {"rounds played", [&] { playRounds(); }, Wedding::kWeddingPicture, 8},
      {"wedding picture shown", [&] {
         game.tap(onStand(Wedding::kWeddingPicture));
         game.step(4.2);
       }, -1, 8},
  };
  for (const Step& step : steps) {
    step.play();
    EXPECT_EQ(pickable(), step.offered) << step.what;
    EXPECT_EQ(scene->sceneCount(), step.sceneCount) << step.what;
  }
  EXPECT_TRUE(scene->isComplete());
  EXPECT_EQ(game.countLogged("itemcount"), 6 + Wedding::kPieceCount);  // Pitemcount counts too
}

TEST_F(WeddingTest, AThingSetDownIsNotTakenAgainAndOneLetGoFliesBack) {
  carry(0);
  // The stand shows the firewood where the fire bowl stood: a slide from there to the fire
  // bowl's place takes the firewood, which does not fit there and flies back.
  game.drag(onStand(0), below(items().placed(0)->getPosition()));
  EXPECT_EQ(items().copy(0)->getPosition(), kParked);
  EXPECT_EQ(game.countLogged("wichpanel 0"), 1);
  EXPECT_EQ(game.countLogged("wichpanel 1"), 1);
  EXPECT_EQ(scene->sceneCount(), 1);
  EXPECT_FALSE(listening());
  EXPECT_EQ(items().placed(1)->getOpacity(), 0);
  EXPECT_EQ(items().onStand(1)->getOpacity(), 0);
  game.step(0.25);
  EXPECT_EQ(items().onStand(1)->getOpacity(), 255);
  EXPECT_EQ(items().copy(1)->getPosition(), kParked);
  game.step(0.3);
  EXPECT_TRUE(listening());
  EXPECT_EQ(scene->sceneCount(), 1);
  EXPECT_EQ(items().placed(0)->getTag(), ItemStand::kSetDown);
}

TEST_F(WeddingTest, TheFireBowlIsLitOnlyAfterTheFourthThingAndOnlyOnce) {
  engine::Sprite* bowl = items().placed(Wedding::kFireBowl);
  const Vec2 bowlAt = screen(bowl->getPosition());
  for (int i = 0; i < 3; ++i) {
    carry(i);
    game.tap(bowlAt);
    game.step(0.1);
    EXPECT_EQ(scene->fire()->getOpacity(), 0) << "after " << i + 1;
    EXPECT_EQ(bowl->getTag(), ItemStand::kSetDown);
  }
  carry(3);
  EXPECT_EQ(bowl->getTag(), Wedding::kFireBowlWaiting);
  EXPECT_GT(bowl->getNumberOfRunningActions(), 0u);  // it pulses
  game.step(1.1);
  EXPECT_EQ(scene->groom()->getPosition(), (Vec2{200, 647}));
  EXPECT_EQ(scene->bride()->getPosition(), (Vec2{600, 600}));
  EXPECT_EQ(items().stand()->getPosition(), (Vec2{1650, -230}));
  lightFire();
  EXPECT_EQ(bowl->getTag(), ItemStand::kSetDown);
  EXPECT_EQ(bowl->getScale(), 1.0f);
  EXPECT_EQ(bowl->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(scene->fire()->getOpacity(), 255);
  EXPECT_EQ(scene->litBowl()->getOpacity(), 255);
  EXPECT_EQ(items().stand()->getPosition(), (Vec2{650, -230}));
  // A second touch brings nothing: the stand stays.
  lightFire();
  EXPECT_EQ(items().stand()->getPosition(), (Vec2{650, -230}));
  EXPECT_EQ(pickable(), Wedding::kJewelleryBox);
}

TEST_F(WeddingTest, TheOrnamentsArePlacedOnlyInTheirOrder) {
  carryFour();
  lightFire();
  game.tap(onStand(Wedding::kJewelleryBox));
  EXPECT_TRUE(game.logged("wichpanel 4"));
  EXPECT_FALSE(listening());
  game.step(0.6);
  ASSERT_TRUE(popup().isOpen());
  for (int k = 0; k < Wedding::kPieceCount; ++k) {
    for (int other = 0; other < Wedding::kPieceCount; ++other) {
      if (!popup().isPlaced(other)) {
        EXPECT_EQ(popup().piece(other)->getBoundingBox().isEmpty(), other != k) << k << " " << other;
      }
    }
    // Let go away from its outline, it does not stay and flies home to the tray.
    game.drag(screen(popup().home(k)), screen({650, 300}));
    EXPECT_FALSE(popup().isPlaced(k)) << k;
    EXPECT_FALSE(listening());
    game.step(0.6);
    EXPECT_EQ(popup().piece(k)->getPosition(), popup().home(k)) << k;
    placePiece(k);
    EXPECT_TRUE(popup().isPlaced(k)) << k;
    EXPECT_EQ(popup().piece(k)->getPosition(), popup().target(k)) << k;
    EXPECT_TRUE(game.logged("Pitemcount" + std::to_string(k + 1))) << k;
    // A placed ornament is not picked again where it lies.
    game.drag(screen(popup().target(k)), screen({384, 100}));
    game.step(0.6);
    EXPECT_EQ(popup().piece(k)->getPosition(), popup().target(k)) << k;
  }
  EXPECT_TRUE(game.logged("itemcount5"));
  EXPECT_EQ(scene->sceneCount(), 5);
  game.step(0.1);
  EXPECT_TRUE(popup().isClosed());
  EXPECT_EQ(pickable(), Wedding::kKnot);
}

TEST_F(WeddingTest, TheSindoorIsPutOnceWithTheGroomsHand) {
  toTheSindoor();
  openSindoor();
  ASSERT_TRUE(scene->sindoorPopup().isOpen());
  // Armed by the box; let go, the hand is parked and the box must be touched again.
  game.down(sindoorBox());
  EXPECT_TRUE(scene->isSindoorArmed());
  EXPECT_NE(scene->sindoorInHand()->getPosition(), kParked);
  game.up(sindoorBox());
  EXPECT_FALSE(scene->isSindoorArmed());
  EXPECT_EQ(scene->sindoorInHand()->getPosition(), kParked);
  // A finger that does not start on the box carries nothing.
  game.drag(screen({600, 300}), fingerForParting());
  EXPECT_EQ(scene->sindoorMark()->getScale(), 0.0f);
  game.step(0.1);

  game.down(sindoorBox());
  game.move(fingerForParting());
  EXPECT_EQ(scene->sindoorMark()->getScale(), 1.0f);
  EXPECT_FALSE(scene->isSindoorArmed());
  EXPECT_EQ(scene->sindoorInHand()->getPosition(), kParked);
  EXPECT_EQ(scene->brideSindoor()->getOpacity(), 255);
  EXPECT_EQ(scene->sceneCount(), 7);
  EXPECT_FALSE(listening());
  // Moving on over the parting changes nothing more.
  game.move(fingerForParting() + Vec2{2, 2});
  game.up(fingerForParting());
  EXPECT_EQ(scene->sceneCount(), 7);
  game.step(0.9);
  EXPECT_TRUE(scene->sindoorPopup().isOpen());  // it waits 1 s, then shrinks
  game.step(0.85);
  EXPECT_TRUE(scene->sindoorPopup().isClosed());
  EXPECT_TRUE(listening());
  EXPECT_EQ(pickable(), Wedding::kRounds);
}

TEST_F(WeddingTest, TheRoundsHoldTouchesForSixSeconds) {
  toTheSindoor();
  putSindoor();
  game.tap(onStand(Wedding::kRounds));
  EXPECT_EQ(scene->couple()->getOpacity(), 255);
  EXPECT_EQ(scene->groom()->getOpacity(), 0);
  EXPECT_EQ(scene->bride()->getOpacity(), 0);
  EXPECT_EQ(scene->brideSindoor()->getOpacity(), 0);
  EXPECT_EQ(items().placed(Wedding::kKnot)->getOpacity(), 0);
  EXPECT_EQ(items().onStand(Wedding::kRounds)->getOpacity(), 0);
  game.step(0.3);
  EXPECT_EQ(items().onStand(Wedding::kRounds)->getOpacity(), 255);  // back, but touches are held
  struct Moment {
    double at;
    const char* picture;
  };
  double now = 0.35;
  for (const Moment& m : {Moment{2.1, "WV_StandCharacter1.png"}, Moment{2.9, "WV_StandCharacter2.png"},
                          Moment{3.7, "WV_StandCharacter3.png"}}) {
    game.step(m.at - now);
    now = m.at;
    EXPECT_EQ(scene->couple()->getTexture()->name(), m.picture) << m.at;
    EXPECT_FALSE(listening()) << m.at;
  }
  game.step(4.5 - now);  // the couple callback has run
  EXPECT_EQ(scene->couple()->getOpacity(), 0);
  EXPECT_EQ(scene->groom()->getOpacity(), 255);
  EXPECT_EQ(scene->brideSindoor()->getOpacity(), 255);
  EXPECT_EQ(items().placed(Wedding::kKnot)->getOpacity(), 255);
  EXPECT_EQ(scene->sceneCount(), 8);
  EXPECT_FALSE(listening());
  game.tap(onStand(Wedding::kWeddingPicture));  // still held
  EXPECT_EQ(items().placed(Wedding::kWeddingPicture)->getOpacity(), 0);
  game.step(6.05 - 4.5);
  EXPECT_TRUE(listening());
}

TEST_F(WeddingTest, TheWeddingPictureEndsTheLevelAndTheNextButtonLeadsToLevel18) {
  toTheSindoor();
  putSindoor();
  playRounds();
  engine::Sprite* picture = items().placed(Wedding::kWeddingPicture);
  game.tap(onStand(Wedding::kWeddingPicture));
  EXPECT_EQ(picture->getOpacity(), 255);
  EXPECT_EQ(items().onStand(Wedding::kWeddingPicture)->getOpacity(), 0);
  game.step(1.5);
  EXPECT_EQ(picture->getScaleX(), 1.0f);
  EXPECT_EQ(picture->getScaleY(), 1.27f);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  game.step(2.6);
  EXPECT_TRUE(scene->isComplete());
  EXPECT_EQ(picture->getScale(), 0.0f);
  EXPECT_GT(scene->nextButton()->getScale(), 0.0f);
  EXPECT_EQ(pickable(), -1);
  const std::vector<std::string> effects = game.effectsPlayed();
  EXPECT_TRUE(std::any_of(effects.begin(), effects.end(), ceremony_test::isPhaseSparkle));
  game.step(1.0);  // touches come back 5 s after the picture's touch
  game.tap(screen(scene->nextButton()->getPosition()));
  EXPECT_TRUE(scene->isLeaving());
  EXPECT_TRUE(listening());  // this level's leaving sequence does not gate touches
  game.step(9.2);
  const auto* next = game.layerAs<LevelFrame>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(&next->frameRow(), &rows::Suhagrat);
  EXPECT_EQ(whichLevel, 18);
}

// The whole level from the splash, as replays/level17.txt plays it in the game's portrait
// window: the lock popup of card 17, the ceremony and the next button.
TEST(Level17Replay, PlaysTheLevelFromTheSplashToTheNextButton) {
  for (uint64_t seed : {1u, 17u}) {
    GameHarness game(ceremony_test::portrait());
    engine::seedRandom(seed);
    const engine::ReplayResult result = ceremony_test::playReplay(game, "level17.txt");
    EXPECT_TRUE(result.passed) << "seed " << seed << ": " << result.message;
    EXPECT_EQ(whichLevel, 18);
  }
}

}  // namespace
