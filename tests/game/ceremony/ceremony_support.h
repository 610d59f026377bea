// What the ceremony scenes' tests share: the portrait game, a scene started as its level reaches
// it, screen points of the layer's and of a stand's pictures, and frames drawn only when
// screenshots are asked for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "levels/kit/item_stand.h"
#include "levels/kit/rite.h"
#include "screens/splash_screen.h"
#include "tests/game/support/game_harness.h"

namespace ceremony_test {

inline constexpr engine::Vec2 kParked{100000.0f, 100000.0f};
inline constexpr float kLift = 100.0f;

inline game_test::HarnessOptions portrait() { return {.frame = {768, 1024}}; }

// The screen point of `p` in `node`'s parent's space (where `node` itself is drawn at p).
inline engine::Vec2 onScreen(const engine::Node* node, engine::Vec2 p) {
  return node->getParent()->convertToWorldSpace(p);
}
inline engine::Vec2 onScreen(const engine::Node* node) { return onScreen(node, node->getPosition()); }

inline int countOf(const std::vector<std::string>& list, const std::string& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

inline bool isPhaseSparkle(const std::string& s) {
  return s == "Sparkle93.mp3" || s == "Sparkle73.mp3" || s == "Sparkle95.mp3";
}

inline bool listening(const engine::Node* /*unused*/, engine::EventListenerTouchOneByOne* listener) {
  return listener && listener->isEnabled();
}

// Runs the scene of class S in `game` as reached from level `levelBefore` (whichLevel), with the
// random source seeded and frames drawn only for shots, then lets `seconds` pass (the listeners
// come after 2 s). Returns the scene's layer (nullptr when it is not an S).
template <class S>
S* startScene(game_test::GameHarness& game, int levelBefore, uint64_t seed, double seconds) {
  engine::seedRandom(seed);
  game_test::drawOnlyForShots(game);
  whichLevel = levelBefore;
  game.run(S::createScene());
  game.step(seconds);
  return game.layerAs<S>();
}

// The screen point of item i's picture on `stand`.
inline engine::Vec2 onStandScreen(const ItemStand& stand, int i) {
  return stand.stand()->convertToWorldSpace(stand.onStand(i)->getPosition());
}

// A tap where `node` is drawn, then 0.05 s.
inline void touchAndWait(game_test::GameHarness& game, const engine::Node* node) {
  game.tap(onScreen(node));
  game.step(0.05);
}

// The tilak hand taken where it is and carried until it covers the forehead (`layer`'s space),
// let go there, then `after` seconds.
inline void carryHandToForehead(game_test::GameHarness& game, const engine::Node* layer,
                                const TilakHand& tilak, double after) {
  const engine::Vec2 finger = layer->convertToWorldSpace(tilak.markPlace() - engine::Vec2{0, kLift});
  game.down(onScreen(tilak.hand()));
  game.frames(1);
  game.move(finger);
  game.frames(1);
  game.up(finger);
  game.step(after);
}

// Plays replays/<name> in `game` (portrait) from the splash, as the headless program does.
inline engine::ReplayResult playReplay(game_test::GameHarness& game, const std::string& name) {
  game_test::drawOnlyForShots(game);
  game.host().setLogCalls(true);  // as the headless program's host does
  game.run(SplashScreen::createScene());
  return game_test::playReplayFile(game, std::string(BW_SOURCE_DIR "/replays/") + name, 60 * 400);
}

}  // namespace ceremony_test
