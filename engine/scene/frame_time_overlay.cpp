/*
 * Draws the last frame time as a sprite whose texture is painted on the CPU. The constructor
 * paints a first label, then draw counts down and calls repaint, which reads the director's
 * statistics, builds a fresh image and swaps it in as the sprite's texture.
 */
#include "engine/scene/frame_time_overlay.h"

#include <cstdio>

#include "engine/assets/text_painter.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_stats.h"

namespace engine {
namespace {

constexpr float kMargin = 8.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

}  // namespace

FrameTimeOverlay::FrameTimeOverlay() {
  // Anchoring at the top-left corner lets the position give the margins directly, as y grows
  // upwards.
  setAnchorPoint({0.0f, 1.0f});
  const Size win = Director::getInstance()->getWinSize();
  setPosition({kMargin, win.height - kMargin});
  repaint();
}

void FrameTimeOverlay::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
  // After a repaint sets the count to 15, the fifteenth draw brings it to 0 and repaints before
  // drawing.
  if (--framesToRefresh_ <= 0) repaint();
  Sprite::draw(renderer, nodeToTarget);
}

void FrameTimeOverlay::repaint() {
  framesToRefresh_ = kRefreshFrames;
  const FrameStats* stats = Director::getInstance()->getFrameStats();
  // Without statistics the time stays 0, which also keeps the ink white.
  const double ms = stats ? stats->lastFrameMs() : 0.0;
  char text[32];
  if (stats)
    std::snprintf(text, sizeof text, "%.2f ms", ms);
  else
    std::snprintf(text, sizeof text, "no stats");
  text_ = text;

  Image label(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = label.at(x, y);
      p[0] = p[1] = p[2] = 0;
      p[3] = 170;  // premultiplied black, two thirds opaque
    }
  const Color4B ink = ms > kFrameBudgetMs ? Color4B{255, 90, 80, 255} : Color4B{255, 255, 255, 255};
  placeholder::drawFittedText(label, text_, {6, 4, kWidth - 12, kHeight - 8}, ink, kHeight - 10);
  setTexture(std::make_shared<Texture>("<frame time>", std::move(label)));
}

}  // namespace engine
