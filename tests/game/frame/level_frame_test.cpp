#include "levels/frame/level_frame.h"

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "engine/scene/sprite.h"
#include "screens/level_screen.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

// A level made on the frame with nothing of its own but a background; it records what reaches
// its own touch steps.
class FixtureLevel : public LevelFrame {
 public:
  explicit FixtureLevel(const LevelFrameRow& row) : LevelFrame(row) {}
  static std::unique_ptr<engine::Scene> createScene(const LevelFrameRow& row) {
    return engine::Scene::createWith(engine::createNode<FixtureLevel>(row));
  }
  std::string className() const override { return "FixtureLevel"; }

  std::vector<Chrome> began;

 protected:
  bool createLevel() override {
    createBackground("ABB_Bg.jpg");
    return true;
  }
  void levelTouchBegan(Vec2, Chrome chrome) override { began.push_back(chrome); }
};

const LevelFrameRow kFixtureRow{.className = "FixtureLevel",
                                .firstLevel = 8,
                                .lastLevel = 8,
                                .setsWhichLevel = 8,
                                .next = {{.destination = "LevelScreen"}}};

// The world position of a child of the running layer.
Vec2 onScreen(const engine::Node* node) {
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

TEST(LevelFrame, MenuButtonLeadsToTheLevelSelection) {
  GameHarness game;
  game.run(FixtureLevel::createScene(kFixtureRow));
  auto* level = game.layerAs<FixtureLevel>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(whichLevel, 8);
  game.step(2.1);
  game.tap(onScreen(level->menuButton()));
  ASSERT_EQ(level->began.size(), 1u);
  EXPECT_EQ(level->began[0], LevelFrame::Chrome::Menu);
  game.step(8.6);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
}

}  // namespace
