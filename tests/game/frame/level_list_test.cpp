// The frame table is the one list of level scenes: every row must be reachable by the play-through
// (and so have its place in the whole-game replay, whose writer takes the chain from it), be
// reached by a replay, and have a soak row. A row missing any of these fails here with what to add.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "levels/frame/level_frame_table.h"
#include "registry/play_through.h"
#include "screens/level_table.h"

namespace {

namespace fs = std::filesystem;
const fs::path kRoot = BW_SOURCE_DIR;

std::vector<std::string> lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The first words of tools/soak_scenes.txt's rows ("HaldiMaking", "HaldiMaking.4").
std::vector<std::string> soakRows() {
  std::vector<std::string> rows;
  for (const std::string& line : lines(kRoot / "tools/soak_scenes.txt")) {
    std::smatch m;
    if (std::regex_search(line, m, std::regex(R"(^([A-Za-z][A-Za-z0-9_.]*))"))) rows.push_back(m[1]);
  }
  return rows;
}

// The classes some replay in replays/ checks with "at T expect scene CLASS".
std::set<std::string> scenesReplaysReach() {
  std::set<std::string> scenes;
  const std::regex expect(R"(^\s*at\s+\S+\s+expect\s+scene\s+(\S+))");
  for (const auto& entry : fs::directory_iterator(kRoot / "replays")) {
    if (entry.path().extension() != ".txt") continue;
    for (const std::string& line : lines(entry.path())) {
      std::smatch m;
      if (std::regex_search(line, m, expect)) scenes.insert(m[1]);
    }
  }
  return scenes;
}

TEST(LevelList, EveryRowHasAPlaceInThePlayThroughAReplayThatReachesItAndItsSoakRows) {
  const std::vector<std::string> soak = soakRows();
  ASSERT_FALSE(soak.empty()) << "tools/soak_scenes.txt not read from " << kRoot;
  const std::set<std::string> reached = scenesReplaysReach();
  ASSERT_FALSE(reached.empty()) << "no replay read from " << kRoot / "replays";
  const PlayThrough walk = playThrough();

  for (const LevelFrameRow* row : levelFrameTable()) {
    const std::string name = row->className;
    SCOPED_TRACE(name);
    // Each level the class plays is a scene of the play-through (and so of replays/full-game.txt).
    for (int level = row->firstLevel; level <= row->lastLevel; ++level) {
      bool played = false;
      for (const PlayThroughScene& scene : walk.scenes) played |= scene.row == row && scene.level == level;
      EXPECT_TRUE(played) << name << " playing level " << level
                          << " is not in the play-through: no row's next step leads to it";
    }
    EXPECT_TRUE(reached.count(name)) << "no replay in replays/ reaches " << name
                                     << ": add one that plays it, with 'expect scene " << name << "'";
    // One soak row of the class's own name, and one CLASS.VARIANT row for each further level.
    int own = 0, variants = 0;
    for (const std::string& soakRow : soak) {
      own += soakRow == name;
      variants += soakRow.rfind(name + ".", 0) == 0;
    }
    EXPECT_EQ(own, 1) << "tools/soak_scenes.txt needs one row '" << name << "' (a replay prefix that reaches it)";
    EXPECT_EQ(variants, row->lastLevel - row->firstLevel)
        << "tools/soak_scenes.txt needs a row '" << name << ".LEVEL' for each level after its first";
  }
}

// The walk goes through the eighteen levels in order, each opened by the row and the globals the
// level selection opens it with, meets every row, and ends at the level selection.
TEST(LevelList, ThePlayThroughPlaysEveryLevelInOrderAsTheLevelSelectionOpensIt) {
  const PlayThrough walk = playThrough();
  ASSERT_TRUE(walk.endsAtLevelSelection) << playThroughText();
  std::set<const LevelFrameRow*> met;
  int previous = 0;
  for (const PlayThroughScene& scene : walk.scenes) {
    SCOPED_TRACE(std::string(scene.row->className) + " " + std::to_string(scene.level));
    met.insert(scene.row);
    EXPECT_TRUE(scene.row->playsLevel(scene.level));
    ASSERT_TRUE(scene.level == previous || scene.level == previous + 1) << playThroughText();
    if (scene.level == previous) continue;
    previous = scene.level;
    const LevelEntry* entry = findLevel(scene.level);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->row, scene.row) << "the level selection opens another scene first";
    if (entry->nandiMukhBoyOrGirl != 0) {
      EXPECT_EQ(scene.nandiMukhBoyOrGirl, entry->nandiMukhBoyOrGirl);
    }
  }
  EXPECT_EQ(previous, static_cast<int>(levelTable().size()));
  EXPECT_EQ(met.size(), levelFrameTable().size()) << "a row the play-through never meets";
}

// The program's --print-levels (read by tools/write_full_game_replay.py) is the walk, line by line.
TEST(LevelList, ThePrintedPlayThroughNamesEachSceneWithItsLevel) {
  const std::string text = playThroughText();
  std::string expected;
  for (const PlayThroughScene& scene : playThrough().scenes)
    expected += std::to_string(scene.level) + " " + scene.row->className + "\n";
  EXPECT_EQ(text, expected + "end LevelScreen\n");
  EXPECT_EQ(text.substr(0, 11), "1 CardView\n");
}

}  // namespace
