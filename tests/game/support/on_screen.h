// Whether a picture shows whole: the screen rectangle a node covers (its bounding box carried
// through its parents' transforms) against the window, for the layout checks of the level tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "engine/base/math.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace game_test {

// The axis-aligned screen rectangle of `node`'s bounding box (design units, origin bottom left).
inline engine::Rect screenBox(const engine::Node& node) {
  const engine::Rect box = node.getBoundingBox();
  const engine::Node* parent = node.getParent();
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (engine::Vec2 corner : {engine::Vec2{box.minX(), box.minY()}, engine::Vec2{box.maxX(), box.minY()},
                              engine::Vec2{box.minX(), box.maxY()}, engine::Vec2{box.maxX(), box.maxY()}}) {
    const engine::Vec2 p = parent ? parent->convertToWorldSpace(corner) : corner;
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Passes when `node`'s screen rectangle lies inside the window, and names the edge it crosses.
inline testing::AssertionResult wholeOnScreen(const engine::Node& node) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Rect r = screenBox(node);
  constexpr float kRounding = 0.01f;
  auto failure = [&](const char* edge) {
    return testing::AssertionFailure() << "cut by the " << edge << " edge: screen box (" << r.minX() << ", "
                                       << r.minY() << ") to (" << r.maxX() << ", " << r.maxY() << ") in "
                                       << win.width << " x " << win.height;
  };
  if (r.isEmpty()) return testing::AssertionFailure() << "has no area (scale 0?)";
  if (r.minX() < -kRounding) return failure("left");
  if (r.maxX() > win.width + kRounding) return failure("right");
  if (r.minY() < -kRounding) return failure("bottom");
  if (r.maxY() > win.height + kRounding) return failure("top");
  return testing::AssertionSuccess();
}

}  // namespace game_test
