// The menus replay played in-process from the splash, and the list of the menus' sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>

#include "game/scene_helpers.h"
#include "engine/assets/asset_paths.h"
#include "engine/audio/null/null_audio.h"
#include "engine/audio/sound_list.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/replay/replay_runner.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens/splash_screen.h"
#include "tests/game/menus/menus_support.h"

namespace {

using menus_test::MenuGame;

// Returns the names in assets/sounds.txt as a set, so that repeated names collapse and a lookup is
// a single count().
std::set<std::string> soundList() {
  engine::SoundList list;
  list.loadFile(BW_SOURCE_DIR "/assets/sounds.txt");
  std::vector<std::string> names = list.names();
  return {names.begin(), names.end()};
}

// In the game's portrait window, as the program plays it.
TEST(MenusReplay, PlaysFromTheSplashToALevelAndBackToItsCard) {
  MenuGame game(game_test::HarnessOptions{.frame = {768, 1024}});
  game.host().setLogCalls(true);  // as the headless program's host does
  game.run(SplashScreen::createScene());
  const engine::ReplayResult result =
      game_test::playReplayFile(game, BW_SOURCE_DIR "/replays/menus.txt", 60 * 120);
  EXPECT_TRUE(result.passed) << result.message;

  // Every sound the run played is listed.
  const std::set<std::string> listed = soundList();
  // EXPECT rather than ASSERT in the loop, so one run reports all the missing names. Empty names
  // are skipped because they stand for no file.
  for (const std::string& file : game.effectsPlayed())
    if (!file.empty()) {
      EXPECT_TRUE(listed.count(file)) << file << " is missing from assets/sounds.txt";
    }
}

TEST(SoundList, NamesEverySoundOfTheHelpersAndEachMissingOneIsReportedOnce) {
  const std::set<std::string> listed = soundList();
  // With an empty list the loops over it further down would check nothing and still pass.
  ASSERT_FALSE(listed.empty());
  {
    MenuGame game;
    // A fixed seed makes the helpers' random picks the same on every run, so the count of
    // different sounds below is repeatable.
    engine::seedRandom(7);
    auto scene = engine::Scene::create();
    engine::Node* layer = scene->addChild(engine::Node::create());
    // The scene is handed over here; layer stays usable because the scene, now held by the game,
    // still owns it.
    game.run(std::move(scene));
    TapButtonSound();
    // 64 rounds give each value of the flag 32 turns, enough with this seed for every variant to
    // come up.
    for (int i = 0; i < 64; ++i) {
      setParticle(layer, {100, 100}, i % 2 == 0);
      AppriciationSound(layer);
    }
    std::set<std::string> played;
    for (const std::string& file : game.effectsPlayed())
      if (!file.empty()) played.insert(file);
    // 14 different names, compared exactly: a sound added to or dropped from these helpers has to
    // be counted here too.
    EXPECT_EQ(played.size(), 1u + 4u + 3u + 6u);  // click, tool and phase sparkles, praise
    for (const std::string& file : played) EXPECT_TRUE(listed.count(file)) << file;
  }

  // Against the bundled folders: a name that no folder has warns once, however often it plays.
  engine::resetLogOnce();
  std::vector<std::string> warnings;
  // The sink holds a reference to warnings, so it must be removed before that vector goes out of
  // scope. The line is only a view and is copied into a string.
  const int sink = engine::addLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  const engine::AssetPaths paths = engine::AssetPaths::standard(BW_SOURCE_DIR "/assets");
  engine::NullAudioEngine audio(paths);
  for (int round = 0; round < 3; ++round)
    for (const std::string& name : listed) audio.playEffect(name);
  engine::removeLogSink(sink);
  for (const std::string& name : listed) {
    int n = 0;
    // The quotes belong to the search, so a name that is the tail of a longer one is not counted
    // for it.
    for (const std::string& w : warnings) n += w.find("\"" + name + "\"") != std::string::npos;
    // A name that resolves to a file must give no warning; any other gives one, although it was
    // played three times.
    EXPECT_EQ(n, paths.resolve(name) ? 0 : 1) << name;
  }
}

// Drawn frames: each screen puts its pictures on the screen (the other tests skip drawing), in
// both orientations.
TEST(MenusDraw, EveryScreenDrawsItsPicturesOverTheWholeMiddle) {
  struct Screen {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> make;
  };
  const Screen screens[] = {
      {"splash", [] { return SplashScreen::createScene(); }},
      {"main", [] { return MainScreen::createScene(); }},
      {"levels", [] { return LevelScreen::createScene(); }},
  };
  for (const auto& [orientation, frameSize] :
       {std::pair{"landscape", engine::Size{1024, 768}}, std::pair{"portrait", engine::Size{768, 1024}}}) {
    // The plain harness, since MenuGame drops the renderer unless BW_TEST_SHOTS is set and there
    // would be no frame to read.
    game_test::GameHarness game(game_test::HarnessOptions{frameSize});
    game.run(engine::Scene::create());
    for (const Screen& screen : screens) {
      const std::string name = std::string("draw-") + orientation + "-" + screen.name;
      SCOPED_TRACE(name);
      game.director().replaceScene(screen.make());
      game.frames(3);
      const engine::Image& frame = game.director().getFrame();
      ASSERT_EQ(frame.width, static_cast<int>(frameSize.width));
      for (float fx : {0.3f, 0.5f, 0.7f}) {
        // In a 1024 wide frame the samples lie at x = 307, 512 and 716, in a 768 wide one at 230,
        // 384 and 537, always on the middle row.
        const int x = static_cast<int>(fx * frame.width);
        const uint8_t* p = frame.at(x, frame.height / 2);
        // The three colour bytes are added as ints, so the sum can reach 765 without wrapping.
        // More than 60 rules out black and nearly black pixels.
        EXPECT_GT(p[0] + p[1] + p[2], 60) << "black at x = " << x;
      }
      game.shot(name);
    }
  }
}

}  // namespace
