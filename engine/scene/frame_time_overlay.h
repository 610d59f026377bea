// The frame-time readout: a small dark label in the top-left corner of the design space with the
// time of the last frame the director's frame statistics measured ("3.4 ms", red over the 16.7 ms
// of a 60 Hz frame; "no stats" without statistics). The director draws it last, above every
// scene, the fade and the overlay (Director::setFrameTimeShown; F3 in the window).
//
// The label is repainted every kRefreshFrames drawn frames, so the figure stays readable and the
// readout costs next to nothing.
#pragma once

#include <memory>

#include "engine/scene/sprite.h"

namespace engine {

class FrameTimeOverlay : public Sprite {
 public:
  static constexpr int kRefreshFrames = 15;
  static constexpr int kWidth = 150, kHeight = 36;

  FrameTimeOverlay();
  static std::unique_ptr<FrameTimeOverlay> create() { return createNode<FrameTimeOverlay>(); }

  void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;
  // What the label says now.
  const std::string& text() const { return text_; }

 private:
  void repaint();

  int framesToRefresh_ = 0;
  std::string text_;
};

}  // namespace engine
