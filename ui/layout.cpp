/*
 * Derives placement choices from the director's window size, read again on each call, so results
 * follow a change of that size. A square window counts as landscape.
 */
#include "ui/layout.h"

#include "game/game_state.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace {

constexpr float kTallScreenScale = 0.8f;
constexpr float kTallScreenOffset = 130.0f;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

bool isPortraitDesign() {
  const engine::Size win = winSize();
  return win.height > win.width;
}

engine::Vec2 designCentre() {
  const engine::Size win = winSize();
  return {win.width * 0.5f, win.height * 0.5f};
}

engine::Vec2 byOrientation(engine::Vec2 landscape, engine::Vec2 portrait) {
  return isPortraitDesign() ? portrait : landscape;
}

float byOrientation(float landscape, float portrait) { return isPortraitDesign() ? portrait : landscape; }

float applyTallScreenFit(engine::Node& layer) {
  if (!isIphone5) return 0.0f;
  if (isPortraitDesign())
    layer.setScaleY(kTallScreenScale);
  else
    layer.setScaleX(kTallScreenScale);
  return kTallScreenOffset;
}

bool touches(const engine::Node& layer, const engine::Node& node, engine::Vec2 point) {
  const engine::Node* parent = node.getParent();
  // The point goes from layer space to world space, then into the parent's space, which is where
  // the bounding box is measured. Without a parent, the point is compared as given.
  const engine::Vec2 local = parent ? parent->convertToNodeSpace(layer.convertToWorldSpace(point)) : point;
  return node.getBoundingBox().containsPoint(local);
}
