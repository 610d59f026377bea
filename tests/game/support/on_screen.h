// Whether a picture shows whole: the screen rectangle a node covers (its bounding box carried
// through its parents' transforms) against the window, for the layout checks of the level tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "engine/base/math.h"
#include "engine/scene/director.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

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

// The screen rectangle of what `sprite`'s picture draws: its pixels with alpha above 8, carried
// through the sprite's transform (a picture's transparent margin left out). Empty for a sprite
// without a picture or without such a pixel.
inline engine::Rect drawnScreenBox(const engine::Sprite& sprite) {
  const engine::Texture* texture = sprite.getTexture().get();
  if (!texture) return {};
  const engine::Image& image = texture->image();
  int minCol = image.width, maxCol = -1, minRow = image.height, maxRow = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y)[3] > 8) {
        minCol = std::min(minCol, x);
        maxCol = std::max(maxCol, x);
        minRow = std::min(minRow, y);
        maxRow = std::max(maxRow, y);
      }
  if (maxCol < 0) return {};
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  float left = static_cast<float>(minCol), right = static_cast<float>(maxCol + 1);
  if (sprite.isFlippedX()) std::tie(left, right) = std::pair{w - right, w - left};
  // Rows run from the top down; node space from the bottom up.
  const float bottom = h - static_cast<float>(maxRow + 1), top = h - static_cast<float>(minRow);
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (engine::Vec2 corner : {engine::Vec2{left, bottom}, engine::Vec2{right, bottom}, engine::Vec2{left, top},
                              engine::Vec2{right, top}}) {
    const engine::Vec2 p = sprite.convertToWorldSpace(corner);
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
