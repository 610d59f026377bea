// The way back at the end of a soak, with the real runner on the real game: a level left by the
// random input finds the level selection; a scene that never leaves, and a leave that never
// ends, fail the run with what was found.
#include "levels/frame/soak_way_back.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/app_delegate.h"
#include "game/game_state.h"
#include "engine/render/renderer.h"
#include "engine/replay/replay_runner.h"
#include "levels/frame/level_frame.h"
#include "tests/game/support/game_harness.h"

namespace {

using game_test::GameHarness;

// Installs the game's way back for one test (the program installs it for its whole life).
class WayBack : public testing::Test {
 protected:
  WayBack() {
    installGameSoakWayBack();
    game.director().setRenderer(nullptr);
  }
  ~WayBack() override { engine::setSoakWayBack(nullptr); }

  // A soak of `events` random events on the running scene, from a script that only waits.
  engine::ReplayResult soak(uint64_t events, uint64_t seed) {
    engine::ReplaySettings settings;
    settings.soak.events = events;
    settings.soak.seed = seed;
    settings.maxFrames = 200000;
    auto runner = engine::ReplayRunner::fromString("at 2.5 shot start\n", "soak.txt", settings);
    return runner->run(game.director());
  }

  GameHarness game;
  AppDelegate app;  // the soak's trips to the background go to the game's own
};

// A level with nothing of its own; `deaf` holds the dispatcher gate off for ever, `handsOverSlowly`
// starts a hand-over that takes a minute.
class StubbornLevel : public LevelFrame {
 public:
  StubbornLevel(const LevelFrameRow& row, bool deaf, bool handsOverSlowly)
      : LevelFrame(row), deaf_(deaf), slow_(handsOverSlowly) {}
  std::string className() const override { return "StubbornLevel"; }
  void onEnter() override {
    LevelFrame::onEnter();
    if (deaf_) HoldTouchOFF(1.0e6f);
    if (slow_) handOver(60.0, 1.0f);
  }

 protected:
  bool createLevel() override {
    createBackground("ABB_Bg.jpg");
    return true;
  }

 private:
  bool deaf_, slow_;
};

const LevelFrameRow kLaterRow{.className = "StubbornLater", .firstLevel = 8, .lastLevel = 8};
const LevelFrameRow kDeafRow{
    .className = "StubbornLevel", .firstLevel = 8, .lastLevel = 8, .gate = TouchGate::Dispatcher};
const LevelFrameRow kSlowRow{.className = "StubbornLevel", .firstLevel = 8, .lastLevel = 8,
                             .nextKind = NextKind::Automatic,
                             .next = {{.destination = &kLaterRow, .destinationLevel = 8}}};

class WayBackFromALevel : public WayBack, public testing::WithParamInterface<const char*> {};

// A few random events, then the way back: the menu button (or the back key) and the leave's 8 s.
TEST_P(WayBackFromALevel, ReachesTheLevelSelection) {
  const LevelFrameRow* row = findFrameRow(GetParam());
  ASSERT_NE(row, nullptr);
  whichLevel = row->firstLevel;
  game.run(row->makeScene());
  const engine::ReplayResult result = soak(4, 7);
  EXPECT_TRUE(result.passed) << result.message;
  EXPECT_EQ(result.soakEvents, 4u);
  EXPECT_TRUE(game.logged("soak.txt: soak: back at the level selection after")) << "the way back ran";
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
}

INSTANTIATE_TEST_SUITE_P(Levels, WayBackFromALevel,
                         testing::Values("HandMehandi", "MenSpa", "AiBudoBhatPart1", "BaratSwagat", "Suhagrat"),
                         [](const auto& info) { return std::string(info.param); });

struct LostCase {
  const char* name;
  const LevelFrameRow* row;
  bool deaf, slow;
  const char* why;
};

class WayBackLost : public WayBack, public testing::WithParamInterface<LostCase> {};

TEST_P(WayBackLost, FailsTheRunWithWhatItFound) {
  const LostCase& c = GetParam();
  game.run(engine::Scene::createWith(engine::createNode<StubbornLevel>(*c.row, c.deaf, c.slow)));
  const engine::ReplayResult result = soak(3, 1);
  EXPECT_FALSE(result.passed);
  EXPECT_NE(result.message.find(std::string("soak.txt: soak: no way back to the level selection: ") + c.why),
            std::string::npos)
      << result.message;
  EXPECT_EQ(game.sceneClass(), "StubbornLevel");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WayBackLost,
    testing::Values(LostCase{"NeverLeaves", &kDeafRow, true, false, "StubbornLevel started no leave in 30."},
                    LostCase{"StuckLeave", &kSlowRow, false, true, "StubbornLevel is still leaving 8.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a way back installed the soak ends after its events, wherever they left the game.
TEST_F(WayBack, WithoutOneTheSoakEndsAfterItsEvents) {
  engine::setSoakWayBack(nullptr);
  whichLevel = 2;
  game.run(findFrameRow("HandMehandi")->makeScene());
  const engine::ReplayResult result = soak(5, 3);
  EXPECT_TRUE(result.passed) << result.message;
  EXPECT_FALSE(game.logged("soak: back at"));
  EXPECT_EQ(game.sceneClass(), "HandMehandi");
}

}  // namespace
