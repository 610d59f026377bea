// Level 18, the wedding night, played headless by injected touches in the portrait game: the
// stand offering the decorations strictly in their order, each carried onto its place in the
// bridal room (and one let go short), the couple walking in once after the tenth, the stand
// leaving after the eleventh, the final frames and the burst, and the return to the level
// selection by itself on card 18; the next button never in reach. Also the whole level as
// replays/level18.txt plays it.
#include "levels/ceremony/suhagrat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "screens/level_screen.h"
#include "tests/game/ceremony/ceremony_support.h"

namespace {

using ceremony_test::isPhaseSparkle;
using ceremony_test::kLift;
using ceremony_test::kParked;
using engine::Vec2;
using game_test::GameHarness;

constexpr float T = 130.0f;

// Where each decoration shows once set down (layer space, portrait, T = 130) and how high its
// picture stands on the stand.
struct ItemCase {
  Vec2 place;
  float onStandY;
};
constexpr ItemCase kItems[Suhagrat::kItemCount] = {
    {{384, T + 840}, 280}, {{384, T + 964}, 280}, {{392, 428}, 300}, {{413, 258}, 280},
    {{399, 524}, 280},     {{395, 452}, 280},     {{399, 375}, 280}, {{377, 358}, 280},
    {{384, 587}, 320},     {{322, 930}, 320},     {{381, 513}, 320}, {{377, 482}, 280},
};
constexpr int kOffered = 11;  // items 0 to 10

class SuhagratTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // From the wedding; by 2.1 s the stand is in and the listeners are there.
    scene = ceremony_test::startScene<Suhagrat>(game, 17, 18, 2.1);
    ASSERT_NE(scene, nullptr);
  }

  const ItemStand& items() const { return scene->items(); }
  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onStand(int i) const { return ceremony_test::onStandScreen(items(), i); }
  // Where the finger carries item i so that its copy floats over its place.
  Vec2 below(int i) const { return screen(kItems[i].place - Vec2{0, kLift}); }
  bool hasBox(int i) const { return !items().onStand(i)->getBoundingBox().isEmpty(); }
  void carry(int i) {
    game.drag(onStand(i), below(i));
    game.step(0.1);
  }
  void carryUpTo(int count) {
    for (int i = 0; i < count; ++i) carry(i);
  }
  bool nextOutOfReach() const {
    return scene->nextButton()->getPosition() == kParked && scene->nextButton()->getScale() == 0.0f;
  }

  GameHarness game{ceremony_test::portrait()};
  Suhagrat* scene = nullptr;
};

TEST_F(SuhagratTest, CreationLaysOutTheEmptyRoomWithOnlyTheDrapesOffered) {
  EXPECT_EQ(whichLevel, 18);
  EXPECT_EQ(items().stand()->getPosition(), (Vec2{650, -100 - T}));
  EXPECT_EQ(scene->background()->getScaleY(), 1.27f);
  EXPECT_EQ(scene->groom()->getPosition(), (Vec2{-790, 300}));
  EXPECT_EQ(scene->bride()->getPosition(), (Vec2{1510, 300}));
  EXPECT_EQ(scene->finalPicture()->getOpacity(), 0);
  EXPECT_EQ(scene->finalPicture()->getScaleY(), 1.27f);
  EXPECT_EQ(scene->finalPicture()->getLocalZOrder(), 14);
  EXPECT_TRUE(nextOutOfReach());
  for (int i = 0; i < Suhagrat::kItemCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hasBox(i), i == 0);
    EXPECT_EQ(items().onStand(i)->getPosition(), (Vec2{180, kItems[i].onStandY}));
    EXPECT_EQ(items().placed(i)->getPosition(), kItems[i].place);
    EXPECT_EQ(items().placed(i)->getLocalZOrder(), i == Suhagrat::kNeverOffered ? 6 : 3);
    EXPECT_EQ(items().placed(i)->getOpacity(), 0);
    EXPECT_EQ(items().placed(i)->getTag(), -1);
    EXPECT_EQ(items().copy(i)->getPosition(), kParked);
  }
}

// A drag from where a later item stands on the stand to its place. The offered item is the one
// under the finger there; its copy (the drapes' and the pillows' small pictures) passes nowhere
// near its own place, so nothing may be set down.
struct LaterCase {
  int count;  // items set down before
  int later;
};
constexpr LaterCase kLaterDrags[] = {{0, 2}, {0, 10}, {0, 11}, {8, 9}, {8, 10}};

// At every step only the item whose turn it is has a box on the stand; a later one cannot be
// taken, and a drag towards a later item's place sets nothing down.
TEST_F(SuhagratTest, ItemsAreOfferedOnlyInTheirOrder) {
  for (int count = 0; count < kOffered; ++count) {
    SCOPED_TRACE(count);
    for (int i = 0; i < Suhagrat::kItemCount; ++i) {
      EXPECT_EQ(hasBox(i), i == count) << i;
      EXPECT_EQ(items().isOffered(i, scene->convertToNodeSpace(onStand(i))), i == count) << i;
    }
    for (const LaterCase& c : kLaterDrags) {
      if (c.count != count) continue;
      game.drag(onStand(c.later), below(c.later));
      game.step(0.6);  // the copy flies back; touches held 0.5 s
      EXPECT_EQ(items().placed(c.later)->getTag(), -1) << c.later;
      EXPECT_EQ(items().placed(c.later)->getOpacity(), 0) << c.later;
      EXPECT_EQ(scene->placedCount(), count);
      EXPECT_EQ(items().onStand(count)->getOpacity(), 255);
    }
    carry(count);
    EXPECT_EQ(scene->placedCount(), count + 1 == kOffered ? 0 : count + 1);
    EXPECT_TRUE(game.logged("itemcount" + std::to_string(count + 1)));
    EXPECT_EQ(items().placed(count)->getTag(), ItemStand::kSetDown);
    EXPECT_EQ(items().placed(count)->getOpacity(), 255);
    EXPECT_EQ(items().copy(count)->getPosition(), kParked);
  }
  // Everything offered is set down and taken no more; the twelfth was never offered.
  for (int i = 0; i < Suhagrat::kItemCount; ++i)
    EXPECT_FALSE(items().isOffered(i, scene->convertToNodeSpace(onStand(i)))) << i;
  EXPECT_EQ(items().placed(Suhagrat::kNeverOffered)->getOpacity(), 0);
  EXPECT_EQ(items().placed(Suhagrat::kNeverOffered)->getTag(), -1);
}

TEST_F(SuhagratTest, ACarriedItemBlinksAtItsPlaceAndFliesBackWhenLetGoShort) {
  const Vec2 from = onStand(0);
  game.down(from);
  game.frames(1);
  EXPECT_EQ(items().selection(), 0);
  // The pick leaves the picture on the stand; the first move takes it.
  EXPECT_EQ(items().onStand(0)->getOpacity(), 255);
  EXPECT_EQ(items().copy(0)->getPosition(), kParked);
  const Vec2 halfway = screen({450, 500});
  game.move(halfway);
  game.frames(1);
  EXPECT_EQ(items().onStand(0)->getOpacity(), 0);
  EXPECT_EQ(items().copy(0)->getLocalZOrder(), 10);
  EXPECT_EQ(items().copy(0)->getPosition(), (Vec2{450, 500 + kLift}));
  game.step(0.45);
  EXPECT_GT(items().placed(0)->getOpacity(), 100) << "the ghost at the drapes' place";
  game.up(halfway);
  game.frames(1);
  EXPECT_EQ(items().placed(0)->getOpacity(), 0);
  EXPECT_FALSE(scene->touchListener()->isEnabled());
  game.step(0.25);
  EXPECT_EQ(items().copy(0)->getPosition(), kParked);
  EXPECT_EQ(items().onStand(0)->getOpacity(), 255);
  game.step(0.3);
  EXPECT_TRUE(scene->touchListener()->isEnabled());
  EXPECT_EQ(scene->placedCount(), 0);
  EXPECT_EQ(items().placed(0)->getTag(), -1);
  carry(0);
  EXPECT_EQ(scene->placedCount(), 1);
}

// The couple waits off screen until the tenth item, walks in once in 1 s, and stays.
TEST_F(SuhagratTest, TheCoupleWalksInOnceAfterTheTenthItem) {
  carryUpTo(9);
  game.step(1.2);
  EXPECT_EQ(scene->groom()->getPosition(), (Vec2{-790, 300}));
  EXPECT_EQ(scene->bride()->getPosition(), (Vec2{1510, 300}));
  carry(9);
  EXPECT_GT(scene->groom()->getNumberOfRunningActions(), 1u) << "walking and blinking";
  game.step(1.0);
  EXPECT_EQ(scene->groom()->getPosition(), (Vec2{210, 300}));
  EXPECT_EQ(scene->bride()->getPosition(), (Vec2{510, 300}));
  EXPECT_EQ(items().stand()->getPositionX(), 650.0f) << "the stand stays for the eleventh";
  EXPECT_TRUE(hasBox(10));
  carry(10);
  game.step(3.0);
  EXPECT_EQ(scene->groom()->getPosition(), (Vec2{210, 300}));
  EXPECT_EQ(scene->bride()->getPosition(), (Vec2{510, 300}));
}

// After the eleventh: the stand leaves, the final picture shows its seven frames, the phase burst
// plays, and 3.5 s after the drop the level selection fades in by itself, without the loading
// overlay or an interstitial, on card 18. No next button was ever within reach.
TEST_F(SuhagratTest, TheEleventhEndsTheLevelAndTheGameReturnsToCard18ByItself) {
  for (int i = 0; i < 10; ++i) {
    carry(i);
    ASSERT_TRUE(nextOutOfReach()) << i;
    game.tap(screen({708, T + 934}));  // where a next button would be
    game.step(0.1);
    ASSERT_FALSE(scene->isLeaving()) << i;
  }
  game.host().clearCalls();
  // The drop of the eleventh happens on a move; count the time from there.
  game.down(onStand(10));
  game.frames(1);
  game.move(below(10));
  game.frames(1);
  ASSERT_TRUE(game.logged("itemcount11"));
  game.up(below(10));
  EXPECT_EQ(scene->placedCount(), 0);
  EXPECT_EQ(scene->finalPicture()->getOpacity(), 255);
  game.step(1.1);
  EXPECT_EQ(items().stand()->getPositionX(), 1650.0f);
  EXPECT_EQ(scene->finalPicture()->getTexture()->name(), "S_UseItem12_2.png");
  game.step(1.0);
  EXPECT_EQ(scene->finalPicture()->getTexture()->name(), "S_UseItem12_7.png");
  const auto effects = game.effectsPlayed();
  EXPECT_EQ(std::count_if(effects.begin(), effects.end(), isPhaseSparkle), 0);
  game.step(0.9);
  const auto after = game.effectsPlayed();
  EXPECT_EQ(std::count_if(after.begin(), after.end(), isPhaseSparkle), 1);
  EXPECT_TRUE(nextOutOfReach());
  EXPECT_EQ(game.sceneClass(), "Suhagrat");
  game.step(0.6);
  ASSERT_EQ(game.sceneClass(), "LevelScreen");
  game.step(1.1);
  auto* levels = game.layerAs<LevelScreen>();
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->currentIndex(), 17);
  EXPECT_EQ(levels->card(18)->getScale(), 1.0f);
  EXPECT_TRUE(game.logged("next17"));
  for (const std::string& call : game.host().calls()) {
    EXPECT_NE(call, "ShowInterstitialAd");
    EXPECT_NE(call, "hide_banner") << "no loading overlay";
  }
}

// The menu button during the ending takes the scene out once, by its own leaving sequence; the
// return the ending had on its way gives way to it.
TEST_F(SuhagratTest, TheMenuDuringTheEndingLeavesOnce) {
  carryUpTo(kOffered);
  game.step(0.5);
  game.tap(screen(scene->menuButton()->getPosition()));
  game.step(4.0);
  EXPECT_EQ(game.sceneClass(), "Suhagrat") << "the loading overlay is up";
  game.step(5.2);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(game.layerAs<LevelScreen>()->currentIndex(), 17);
}

// The whole level from the splash, as replays/level18.txt plays it in the game's portrait window.
TEST(Level18Replay, PlaysTheLevelFromTheSplashBackToTheLevelSelection) {
  GameHarness game(ceremony_test::portrait());
  engine::seedRandom(18);
  const engine::ReplayResult result = ceremony_test::playReplay(game, "level18.txt");
  EXPECT_TRUE(result.passed) << result.message;
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(whichLevel, 18);
}

}  // namespace
