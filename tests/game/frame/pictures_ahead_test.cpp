// Every picture a level may show is prepared before a touch can ask for it: each level's replay,
// played in-process from the splash on a fresh data folder, makes no picture on a frame that its
// scene did not prepare (Layer::preloadTexture) while it was created. Whether the workers had
// finished a prepared picture by then is a matter of timing and is not asked here; the frame
// statistics report it and the benchmark shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/scene/frame_stats.h"
#include "levels/frame/level_frame_table.h"
#include "screens/splash_screen.h"
#include "tests/game/support/game_harness.h"

namespace {

constexpr const char* kLevelReplays[] = {"level1",  "level2",  "level3",  "level4-5", "level5",  "level6",
                                         "level7",  "level8",  "level9-10", "level11", "level12", "level13",
                                         "level14", "level15", "level16",  "level17", "level18"};

// The scenes a replay checks it reaches ("expect scene NAME").
std::set<std::string> scenesExpected(const std::string& replay) {
  std::ifstream in(std::string(BW_SOURCE_DIR "/replays/") + replay + ".txt");
  std::set<std::string> scenes;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string at, time, expect, what, scene;
    if (words >> at >> time >> expect >> what >> scene && expect == "expect" && what == "scene") scenes.insert(scene);
  }
  return scenes;
}

TEST(PicturesAheadReplays, ReachEveryLevelSceneOfTheFrameTable) {
  std::set<std::string> reached;
  for (const char* replay : kLevelReplays) reached.merge(scenesExpected(replay));
  for (const LevelFrameRow* row : levelFrameTable()) EXPECT_TRUE(reached.count(row->className)) << row->className;
}

class PicturesAhead : public testing::TestWithParam<const char*> {};

TEST_P(PicturesAhead, NoFrameOfTheLevelMakesAPictureItsSceneDidNotPrepare) {
  game_test::GameHarness game(game_test::HarnessOptions{.frame = {768, 1024}});
  game_test::drawOnlyForShots(game);
  game.host().setLogCalls(true);  // as the headless program's host does
  engine::FrameStats stats;
  game.director().setFrameStats(&stats);
  game.run(SplashScreen::createScene());
  const engine::ReplayResult result =
      game_test::playReplayFile(game, std::string(BW_SOURCE_DIR "/replays/") + GetParam() + ".txt", 60 * 60 * 20);
  game.director().setFrameStats(nullptr);
  ASSERT_TRUE(result.passed) << result.message;

  int levelScenes = 0;
  for (const engine::FrameStats::SceneFigures& f : stats.figures()) {
    if (findFrameRow(f.sceneClass)) ++levelScenes;
    EXPECT_EQ(f.picturesMadeOnFrames, 0u) << f.sceneClass << " made pictures on its frames that it never prepared";
  }
  EXPECT_GE(levelScenes, 1) << "the replay reached no level scene";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PicturesAhead,
                         testing::ValuesIn(kLevelReplays),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
