// What the tests of the panel scenes share: the scene made by its createScene in the game's
// portrait window and listening, points of its nodes on the screen, taps that let the scene
// settle, the phase bursts heard, and a replay played from the splash.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/random.h"
#include "engine/replay/replay_runner.h"
#include "engine/scene/sprite.h"
#include "screens/splash_screen.h"
#include "tests/game/support/game_harness.h"

namespace panel_scene_test {

inline const game_test::HarnessOptions kPortrait{.frame = {768, 1024}};

// How many phase-complete sparkles have been heard (their sounds are not the tools').
inline int phaseBursts(const game_test::GameHarness& game) {
  int n = 0;
  for (const std::string& e : game.effectsPlayed())
    n += e == "Sparkle93.mp3" || e == "Sparkle73.mp3" || e == "Sparkle95.mp3";
  return n;
}

// Plays replays/`file` from the splash as the headless program does, for at most `seconds`.
inline engine::ReplayResult playFromSplash(game_test::GameHarness& game, const std::string& file,
                                           int seconds) {
  game_test::drawOnlyForShots(game);
  game.host().setLogCalls(true);  // as the headless program's host does
  game.run(SplashScreen::createScene());
  return game_test::playReplayFile(game, BW_SOURCE_DIR "/replays/" + file,
                                   60u * static_cast<uint64_t>(seconds));
}

// A panel scene of class Scene (with a `panels()` accessor), listening after its deaf second, in
// the portrait window or, with `Landscape`, in a 1024 x 768 one.
template <class Scene, bool Landscape = false>
class PanelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::seedRandom(1);
    game_test::drawOnlyForShots(game);
    game.run(Scene::createScene());
    scene = game.layerAs<Scene>();
    ASSERT_NE(scene, nullptr);
    game.step(1.1);
  }
  const auto& panels() const { return scene->panels(); }
  engine::Vec2 at(const engine::Node* node) const {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  void tap(const engine::Node* node, double settle = 0.3) {
    game.tap(at(node));
    game.step(settle);
  }
  int phaseBursts() const { return panel_scene_test::phaseBursts(game); }

  game_test::GameHarness game{Landscape ? game_test::HarnessOptions{} : kPortrait};
  Scene* scene = nullptr;
};

}  // namespace panel_scene_test
