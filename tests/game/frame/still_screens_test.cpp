// Which screens are still once their opening is over, and which move by themselves. A still
// screen steps no action and fires no timer while it waits for a touch, so the window sleeps
// there (until input, or a timer that waits seconds away); a screen with an idle animation (a
// pulsing button, a hint hand, the level selection's wobbling arrows) steps its actions every
// frame, which is fine, but no screen keeps a timer firing every frame on top.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "engine/scene/director.h"
#include "engine/scheduler/action_manager.h"
#include "engine/scheduler/scheduler.h"
#include "game/game_state.h"
#include "levels/frame/level_frame_table.h"
#include "screens/album_screen.h"
#include "screens/level_screen.h"
#include "screens/level_table.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"
#include "tests/game/support/game_harness.h"

namespace {

using game_test::GameHarness;

constexpr int kWatchedFrames = 120;

struct Idle {
  uint64_t timerCalls = 0;  // over the watched frames
  int framesWithActions = 0;
  double secondsUntilWork = 0;  // after them
};

// Runs the scene `make` gives, lets its opening play for `settle` seconds, then watches two
// seconds of frames with no input.
Idle watchIdle(const std::function<std::unique_ptr<engine::Scene>()>& make, double settle) {
  GameHarness game;
  drawOnlyForShots(game);
  game.run(make());
  game.step(settle);
  Idle idle;
  auto& director = game.director();
  const uint64_t before = director.getScheduler().callsMade();
  for (int i = 0; i < kWatchedFrames; ++i) {
    if (director.getActionManager().hasActionsToStep()) ++idle.framesWithActions;
    game.frames(1);
  }
  idle.timerCalls = director.getScheduler().callsMade() - before;
  idle.secondsUntilWork = director.secondsUntilWork();
  return idle;
}

void expectIdle(const Idle& idle, bool still, double workInAtLeast) {
  // A few calls of a timer that comes due every few seconds (a character's blink), never one a
  // frame.
  EXPECT_LT(idle.timerCalls, 5u) << "a timer fires every frame";
  if (!still) {
    EXPECT_EQ(idle.framesWithActions, kWatchedFrames) << "this screen's idle animation stopped";
    return;
  }
  EXPECT_EQ(idle.timerCalls, 0u);
  EXPECT_EQ(idle.framesWithActions, 0);
  EXPECT_GE(idle.secondsUntilWork, workInAtLeast) << "the window could not sleep here";
}

// Each level as the level selection opens it, 6 s after (its opening and the deaf start over).
TEST(StillScreens, ALevelWaitingForItsFirstTouchRunsNoTimerAndTheStillOnesNothingAtAll) {
  const bool still[] = {
      true,   // 1 CardView
      false,  // 2 HandMehandi: the hint hand
      false,  // 3 LegMehandi
      true,   // 4 HaldiMaking
      true,   // 5 HaldiMaking
      false,  // 6 MenSpa
      false,  // 7 SpaView
      false,  // 8 AiBudoBhatPart1
      false,  // 9 NandiMukhBoy
      false,  // 10 NandiMukhBoy
      true,   // 11 MenDressup
      false,  // 12 MakeupView: the next button pulses from the start, hidden
      true,   // 13 DressupView
      false,  // 14 BorBhran
      false,  // 15 BaratSwagat
      false,  // 16 SubhoDrishtiPart1
      false,  // 17 Wedding
      false,  // 18 Suhagrat
  };
  ASSERT_EQ(std::size(still), levelTable().size());
  for (const LevelEntry& entry : levelTable()) {
    SCOPED_TRACE(std::string(entry.row->className) + ", level " + std::to_string(entry.level));
    whichLevel = entry.level;
    const Idle idle = watchIdle(
        [&] {
          if (entry.nandiMukhBoyOrGirl != 0) NandiMukhBoyOrGirl = entry.nandiMukhBoyOrGirl;
          whichLevel = entry.level;
          return makeSceneOpeningLevel(entry);
        },
        6.0);
    expectIdle(idle, still[entry.level - 1], std::numeric_limits<double>::infinity());
  }
}

TEST(StillScreens, TheSplashAndTheAlbumAreStillTheMainScreenAndTheLevelSelectionMove) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> make;
    bool still;
    double workInAtLeast;  // seconds until the director has something to do
  };
  const Case cases[] = {
      {"splash, waiting for its hand-over", [] { return SplashScreen::createScene(); }, true, 2.0},
      {"main screen: its title, heroine and buttons move", [] { return MainScreen::createScene(); }, false, 0.0},
      {"level selection: its arrows wobble", [] { return LevelScreen::createScene(); }, false, 0.0},
      {"album", [] { return AlbumScreen::createScene(); }, true, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectIdle(watchIdle(c.make, 2.5), c.still, c.workInAtLeast);
  }
}

}  // namespace
