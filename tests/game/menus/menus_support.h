// Small helpers of the menu tests: where a node is on the screen, and touching it there.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "tests/game/support/game_harness.h"

namespace menus_test {

// The harness without drawing: these tests read the node tree, the log, the keys and the calls,
// and a CPU-drawn frame at every step would make them slow. With BW_TEST_SHOTS set, frames are
// drawn, so shot() and the replay's shot lines write pictures.
class MenuGame : public game_test::GameHarness {
 public:
  explicit MenuGame(game_test::HarnessOptions options = {}) : GameHarness(options) { dropRenderer(); }
  void restart() {
    GameHarness::restart();
    dropRenderer();
  }
  static bool drawing() {
    const char* dir = std::getenv("BW_TEST_SHOTS");
    return dir && *dir;
  }

 private:
  void dropRenderer() {
    if (!drawing()) director().setRenderer(nullptr);
  }
};

// The node's position in design (scene) coordinates.
inline engine::Vec2 onScreen(const engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                           : node->getPosition();
}

inline void tapOn(game_test::GameHarness& game, const engine::Node* node) { game.tap(onScreen(node)); }

// The host calls made since `from` (an index into host().calls()).
inline std::vector<std::string> callsSince(game_test::GameHarness& game, size_t from) {
  const std::vector<std::string>& all = game.host().calls();
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

inline int countOf(const std::vector<std::string>& list, const std::string& item) {
  int n = 0;
  for (const std::string& s : list) n += s == item;
  return n;
}

}  // namespace menus_test
