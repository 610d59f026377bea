// The stand-in scene of a level not built yet: its menu button and back key lead back to the
// level selection on its own card.
#include "levels/frame/pending_level.h"

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "screens/level_screen.h"
#include "screens/level_table.h"
#include "screens/loading_screen.h"
#include "tests/game/menus/menus_support.h"

namespace {

using menus_test::countOf;
using menus_test::MenuGame;
using menus_test::onScreen;

enum class Way { MenuButton, BackKey };

struct LeaveCase {
  const char* name;
  // Counted from 1, while the level selection's index counts from 0.
  int level;
  Way way;
  bool interstitial;  // HaldiMaking (levels 4 and 5) leaves without one
};

class PendingLevelLeaves : public testing::TestWithParam<LeaveCase> {};

TEST_P(PendingLevelLeaves, BackToTheLevelSelectionOnItsCard) {
  const LeaveCase& c = GetParam();
  MenuGame game;
  // whichLevel is a global and may hold a value from an earlier test. Zeroing it makes the check
  // below prove that this scene set it.
  whichLevel = 0;
  game.run(PendingLevel::createScene(c.level));
  auto* level = game.layerAs<PendingLevel>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(game.sceneClass(), "PendingLevel");
  EXPECT_EQ(whichLevel, c.level);
  EXPECT_EQ(level->menuButton()->getLocalZOrder(), 100);
  // The centre is at y = 808, above the top of the 768-high view, so a tap on the node's own
  // position would miss the screen. The taps below keep its x but use y = 760.
  EXPECT_EQ(level->menuButton()->getPosition(), (engine::Vec2{60, 678 + 130}));
  EXPECT_EQ(level->frameRow().className, std::string(levelSceneClass(*findLevel(c.level))));
  // Long enough for the level's listeners to be registered. Before that, presses are ignored and
  // the test would wait for nothing.
  game.step(2.05);

  const engine::Vec2 menu = onScreen(level->menuButton());
  // The later waits are counted from this moment, so time spent inside the taps and frames does
  // not shift the two checks around 8 s.
  const double left = game.time();
  if (c.way == Way::MenuButton) {
    game.tap({menu.x, 760});  // the visible part of the button, across the top edge
    EXPECT_EQ(level->menuButton()->getOpacity(), 254);
    EXPECT_EQ(countOf(game.effectsPlayed(), "TapButton63.mp3"), 1);
  } else {
    game.back();
    game.frames(1);
  }
  // The loading overlay is a child of the level with tag 1, and the cast also proves its type.
  EXPECT_NE(dynamic_cast<LoadingScreen*>(level->getChildByTag(1)), nullptr);
  // Leaving: pressing again the same way starts nothing.
  game.step(1.0);
  if (c.way == Way::MenuButton)
    game.tap({menu.x, 760});
  else
    game.back();
  // The overlay runs for 8 s, so the scene must still be there at 7.95 s and gone at 8.1 s. A
  // second press that restarted the wait would push the change past 9 s and fail the second check.
  game.step(left + 7.95 - game.time());
  EXPECT_EQ(game.sceneClass(), "PendingLevel");
  game.step(left + 8.1 - game.time());
  ASSERT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(countOf(game.host().calls(), "ShowInterstitialAd"), c.interstitial ? 1 : 0);
  EXPECT_EQ(game.countLogged("full ad"), c.interstitial ? 1 : 0);
  // Each loading overlay asks for this banner when it is added, so a count of 2 would mean that
  // the second press had made another overlay.
  EXPECT_EQ(countOf(game.host().calls(), "showAd_rect"), 1);  // one overlay

  auto* selection = game.layerAs<LevelScreen>();
  // Level 14 is expected at index 13.
  EXPECT_EQ(selection->currentIndex(), c.level - 1);
  EXPECT_FLOAT_EQ(selection->card(c.level)->getScaleX(), 1.0f);
}

// The names become the last part of the test names, so they must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Levels, PendingLevelLeaves,
                         testing::Values(LeaveCase{"BorBhranByMenu", 14, Way::MenuButton, true},
                                         LeaveCase{"BorBhranByBack", 14, Way::BackKey, true},
                                         LeaveCase{"HaldiMakingByMenu", 4, Way::MenuButton, false},
                                         LeaveCase{"SuhagratByBack", 18, Way::BackKey, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PendingLevel, TakesNoTouchOrKeyBeforeItsListenersAreRegistered) {
  MenuGame game;
  game.run(PendingLevel::createScene(14));
  auto* level = game.layerAs<PendingLevel>();
  game.step(1.0);
  game.back();
  game.tap({onScreen(level->menuButton()).x, 760});
  // Longer than the overlay's 8 s, so a press taken too early would have changed the scene by now.
  // The missing child with tag 1 shows that no overlay was even started.
  game.step(8.5);
  EXPECT_EQ(game.sceneClass(), "PendingLevel");
  EXPECT_EQ(level->getChildByTag(1), nullptr);
}

TEST(PendingLevel, ShowsTheLevelAndItsClassAndIsDeafAsLongAsThatClass) {
  struct Case {
    int level;
    // Seconds from the start of the scene until its listeners are registered.
    double deaf;
  };
  for (Case c : {Case{1, 1.0}, Case{2, 0.2}, Case{8, 2.0}}) {
    SCOPED_TRACE(c.level);
    MenuGame game;
    game.run(PendingLevel::createScene(c.level));
    // The moment is bracketed by 0.05 s on each side. For level 2 there must be no listener at
    // 0.15 s and two at 0.25 s.
    game.step(c.deaf - 0.05);
    EXPECT_EQ(game.director().getEventDispatcher().listenerCount(), 0u);
    game.step(0.1);
    EXPECT_EQ(game.director().getEventDispatcher().listenerCount(), 2u);
  }
}

}  // namespace
