// A running scene on a fresh director, stepped frame by frame at 1/60 s, as the game runs.
// Shared by the action and scheduler tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scheduler/action_manager.h"
#include "engine/scheduler/scheduler.h"

namespace engine::testing {

inline constexpr double kFrame = 1.0 / 60.0;

// A node that reports its destruction, to prove when (and that) it is destroyed.
class ProbeNode : public Node {
 public:
  explicit ProbeNode(bool* destroyed) : destroyed_(destroyed) {}
  ~ProbeNode() override {
    if (destroyed_) *destroyed_ = true;
  }

 private:
  bool* destroyed_;
};

class FrameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetInstance();
    auto scene = Scene::create();
    scene_ = scene.get();
    director()->runWithScene(std::move(scene));
  }
  void TearDown() override { Director::resetInstance(); }

  static Director* director() { return Director::getInstance(); }
  static ActionManager& actions() { return director()->getActionManager(); }
  static Scheduler& scheduler() { return director()->getScheduler(); }

  // A plain node added to the running scene.
  Node* addNode(Vec2 position = {}) {
    Node* node = scene_->addChild(Node::create());
    node->setPosition(position);
    return node;
  }

  // Runs one frame; frame() is then its number (1 for the first frame after SetUp).
  void runFrame() {
    ++frame_;
    director()->mainLoop(kFrame);
  }
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
  }
  int frame() const { return frame_; }

  Scene* scene_ = nullptr;
  int frame_ = 0;
};

}  // namespace engine::testing
