// What the texture cache holds across the real game's hand-overs: once the frame of a hand-over
// has ended, exactly the pictures the new scene holds when it is made on a fresh start (none of
// the scene left behind), and the same again when the two scenes are played over.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/texture_cache.h"
#include "levels/frame/level_frame_table.h"
#include "tests/game/support/game_harness.h"

namespace {

using game_test::GameHarness;

struct HandOver {
  const char* from;
  const char* to;
};

bool anyPending(const engine::TextureCache& cache) {
  for (const std::string& name : cache.names()) {
    if (cache.isPending(name)) return true;
  }
  return false;
}

std::unique_ptr<engine::Scene> make(const char* sceneClass) {
  const LevelFrameRow* row = findFrameRow(sceneClass);
  EXPECT_NE(row, nullptr) << sceneClass;
  return row ? row->makeScene() : nullptr;
}

// The makeup and the dress-up share thumbnails and parts; the wedding and the wedding night are
// the two largest scenes in a row; the haldi making and the haldi share the bowl.
constexpr HandOver kHandOvers[] = {
    {"MakeupView", "DressupView"},
    {"Wedding", "Suhagrat"},
    {"HaldiMaking", "Haldi"},
};

TEST(HandOverMemoryTest, AfterTheHandOverTheCacheHoldsTheNewScenesPicturesAlone) {
  for (const HandOver& handOver : kHandOvers) {
    SCOPED_TRACE(std::string(handOver.from) + " to " + handOver.to);
    std::vector<std::string> alone;
    {
      GameHarness game(game_test::HarnessOptions{.frame = {768, 1024}});
      game.run(make(handOver.to));
      alone = game.director().getTextureCache().names();
    }
    GameHarness game(game_test::HarnessOptions{.frame = {768, 1024}});
    game.run(make(handOver.from));
    game.step(0.5);
    std::vector<size_t> bytes;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      const char* to = handOver.to;
      game.director().replaceSceneWithFade([to] { return make(to); }, 1.0f);
      game.frames(1);
      ASSERT_EQ(game.sceneClass(), handOver.to);
      EXPECT_EQ(game.director().getTextureCache().names(), alone);
      // Pictures painted ahead hold no pixels until a worker hands them over: compare the
      // footprints once every one of them has arrived, whatever the workers' timing.
      for (int frame = 0; frame < 600 && anyPending(game.director().getTextureCache()); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game.frames(1);
      }
      ASSERT_FALSE(anyPending(game.director().getTextureCache()));
      bytes.push_back(game.director().getTextureCache().footprintBytes());
      const char* from = handOver.from;
      game.step(1.0);
      game.director().replaceSceneWithFade([from] { return make(from); }, 1.0f);
      game.step(1.0);
      ASSERT_EQ(game.sceneClass(), handOver.from);
    }
    EXPECT_EQ(bytes[1], bytes[0]) << "played over, the same pictures";
  }
}

}  // namespace
