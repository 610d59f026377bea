// A renderer wrapper for catch-up steps: while skipping, drawing into one target (the director's
// frame) is dropped, and everything else (render textures, which a game updates during a frame
// and which must not lose a stroke) is forwarded. The window backend uses it to run several
// fixed steps and draw the frame only in the last.
#pragma once

#include <memory>

#include "engine/render/renderer.h"

namespace engine {

class FrameSkipRenderer final : public Renderer {
 public:
  FrameSkipRenderer(std::unique_ptr<Renderer> inner, const Image* frame)
      : inner_(std::move(inner)), frame_(frame) {}

  void setSkipping(bool skipping) { skipping_ = skipping; }
  bool isSkipping() const { return skipping_; }
  // Clears, quads and fills that reached the frame: a frame was drawn when this grew during it.
  uint64_t frameDraws() const { return frameDraws_; }
  Renderer& inner() { return *inner_; }

  void pushTarget(Image* target) override { inner_->pushTarget(target); }
  void pushTarget(Texture& texture) override { inner_->pushTarget(texture); }
  void popTarget() override { inner_->popTarget(); }
  Image* currentTarget() override { return inner_->currentTarget(); }
  bool drawsRenderTextures() const override { return inner_->drawsRenderTextures(); }
  void readBack(Image& target) override { inner_->readBack(target); }
  void clear(Color4B color) override {
    if (passes()) inner_->clear(color);
  }
  void drawQuad(const DrawQuad& quad) override {
    if (passes()) inner_->drawQuad(quad);
  }
  void fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blend) override {
    if (passes()) inner_->fillRect(size, transform, color, blend);
  }
  void flush() override { inner_->flush(); }

 private:
  // False for what a skipped frame would draw into the frame; counts what reaches the frame.
  bool passes() {
    if (inner_->currentTarget() != frame_) return true;
    if (skipping_) return false;
    ++frameDraws_;
    return true;
  }

  std::unique_ptr<Renderer> inner_;
  const Image* frame_;
  bool skipping_ = false;
  uint64_t frameDraws_ = 0;
};

}  // namespace engine
