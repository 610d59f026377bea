#include "engine/replay/replay_soak.h"

#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

using K = ReplayCommand::Kind;

// A layer with a button in view, one hidden, one see-through, one parked far away and one nested
// inside a moved parent: only the first and the nested one are targets.
std::unique_ptr<Node> sceneWithButtons() {
  auto root = Layer::create();
  auto add = [&](Node& parent, Vec2 at, Size size) -> Node& {
    auto node = Node::create();
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(at);
    return *parent.addChild(std::move(node));
  };
  add(*root, {100, 200}, {40, 40});
  add(*root, {300, 300}, {40, 40}).setVisible(false);
  add(*root, {400, 300}, {40, 40}).setOpacity(0);
  add(*root, {100000, 100000}, {40, 40});
  Node& group = add(*root, {500, 100}, {0, 0});
  add(group, {10, 20}, {30, 30});
  return root;
}

TEST(SoakInput, TargetsAreTheCentresOfVisibleNodesOnTheScreen) {
  auto root = sceneWithButtons();
  std::vector<Vec2> targets = soakTargets(root.get(), {1024, 768});
  EXPECT_EQ(targets, (std::vector<Vec2>{{100, 200}, {510, 120}}));
  EXPECT_TRUE(soakTargets(nullptr, {1024, 768}).empty());
}

// Many events in a row form a script that parses: times in order and in range, the finger down
// and up in turn, background and foreground alternating; most points land on a target; the same
// seed repeats them and another seed does not.
TEST(SoakInput, EventsFormAValidScriptAimedAtTheTargetsAndRepeatBySeed) {
  auto root = sceneWithButtons();
  auto events = [&](uint64_t seed) {
    SoakInput soak(seed);
    std::vector<ReplayCommand> out;
    for (int i = 0; i < 3000; ++i) soak.nextEvent(out.empty() ? 0.0 : out.back().time, root.get(), {1024, 768}, out);
    return out;
  };
  const std::vector<ReplayCommand> commands = events(11);
  std::string text;
  int onTarget = 0, touches = 0, kinds[16] = {};
  for (const auto& c : commands) {
    text += formatReplayCommand(c) + "\n";
    ++kinds[static_cast<int>(c.kind)];
    if (c.kind == K::Down) {
      ++touches;
      const bool near = std::abs(c.point.x - 100) <= 30 && std::abs(c.point.y - 200) <= 30;
      const bool nested = std::abs(c.point.x - 510) <= 30 && std::abs(c.point.y - 120) <= 30;
      onTarget += near || nested;
    }
  }
  ReplayParse p = parseReplayScript(text, "soak.txt");
  ASSERT_TRUE(p.script) << p.error;
  EXPECT_GT(onTarget * 100, touches * 50) << onTarget << " of " << touches;
  for (K kind : {K::Down, K::Move, K::Up, K::Cancel, K::Key, K::Background, K::Foreground})
    EXPECT_GT(kinds[static_cast<int>(kind)], 20) << static_cast<int>(kind);

  const std::vector<ReplayCommand> again = events(11);
  const std::vector<ReplayCommand> other = events(12);
  ASSERT_EQ(again.size(), commands.size());
  bool same = true;
  for (size_t i = 0; i < commands.size(); ++i)
    same = same && formatReplayCommand(again[i]) == formatReplayCommand(commands[i]);
  EXPECT_TRUE(same);
  EXPECT_NE(formatReplayCommand(other[5]) + formatReplayCommand(other[6]),
            formatReplayCommand(commands[5]) + formatReplayCommand(commands[6]));
}

}  // namespace
}  // namespace engine
