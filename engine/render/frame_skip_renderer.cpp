#include "engine/render/frame_skip_renderer.h"

#include <cstring>
#include <utility>

#include "engine/base/log.h"

namespace engine {

bool FrameSkipRenderer::Call::operator==(const Call& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Clear:
      return color == o.color;
    case Kind::Fill:
      return size == o.size && quad.transform == o.quad.transform && color == o.color &&
             quad.blend == o.quad.blend;
    case Kind::Quad:
      return quad.texture == o.quad.texture && version == o.version && quad.sourceRect == o.quad.sourceRect &&
             quad.transform == o.quad.transform && quad.tint == o.quad.tint && quad.blend == o.quad.blend &&
             quad.flipX == o.quad.flipX && quad.flipY == o.quad.flipY;
  }
  return false;
}

void FrameSkipRenderer::setResting(bool resting) {
  resting_ = resting;
  lastValid_ = false;
}

void FrameSkipRenderer::pushTarget(Image* target) {
  if (target == frame_) {
    if (frameDepth_++ == 0) {
      recording_ = resting_ && !skipping_;
      drawnAsItCame_ = false;
      calls_.clear();
      frameDrawsAtPush_ = frameDraws_;
    }
  } else if (recording_) {
    // Another picture drawn in the middle of the frame: what the frame had so far goes first.
    play(calls_, true);
    recording_ = false;
    drawnAsItCame_ = true;
  }
  inner_->pushTarget(target);
}

void FrameSkipRenderer::popTarget() {
  if (inner_->currentTarget() == frame_ && frameDepth_ > 0 && --frameDepth_ == 0) finishFrame();
  inner_->popTarget();
}

void FrameSkipRenderer::clear(Color4B color) {
  if (recordingFrame()) {
    Call call;
    call.kind = Call::Kind::Clear;
    call.color = color;
    calls_.push_back(call);
  } else if (passes()) {
    inner_->clear(color);
  }
}

void FrameSkipRenderer::drawQuad(const DrawQuad& quad) {
  if (recordingFrame()) {
    Call call;
    call.kind = Call::Kind::Quad;
    call.quad = quad;
    call.version = quad.texture ? quad.texture->version() : 0;
    calls_.push_back(call);
  } else if (passes()) {
    inner_->drawQuad(quad);
  }
}

void FrameSkipRenderer::fillRect(Size size, const AffineTransform& transform, Color4B color,
                                 BlendFunc blend) {
  if (recordingFrame()) {
    Call call;
    call.kind = Call::Kind::Fill;
    call.size = size;
    call.quad.transform = transform;
    call.quad.blend = blend;
    call.color = color;
    calls_.push_back(call);
  } else if (passes()) {
    inner_->fillRect(size, transform, color, blend);
  }
}

void FrameSkipRenderer::play(const std::vector<Call>& calls, bool countDraws) {
  for (const Call& call : calls) {
    if (countDraws) ++frameDraws_;
    switch (call.kind) {
      case Call::Kind::Clear:
        inner_->clear(call.color);
        break;
      case Call::Kind::Quad:
        inner_->drawQuad(call.quad);
        break;
      case Call::Kind::Fill:
        inner_->fillRect(call.size, call.quad.transform, call.color, call.quad.blend);
        break;
    }
  }
}

void FrameSkipRenderer::finishFrame() {
  const bool recorded = std::exchange(recording_, false);
  const bool samePicture =
      frame_->pixels.data() == lastPixels_ && frame_->width == lastWidth_ && frame_->height == lastHeight_;
  if (recorded && lastValid_ && samePicture && calls_ == last_) {
    ++stillFrames_;
    if (checking_) checkStill();
    return;
  }
  if (recorded) {
    play(calls_, true);
    last_.swap(calls_);
    lastValid_ = true;
  } else if (drawnAsItCame_ || frameDraws_ != frameDrawsAtPush_) {
    // Let through, or not resting: the frame changed, and there is no list to compare the next with.
    lastValid_ = false;
  } else {
    return;  // skipped: the frame holds what it held
  }
  lastPixels_ = frame_->pixels.data();
  lastWidth_ = frame_->width;
  lastHeight_ = frame_->height;
  ++frameChanges_;
}

void FrameSkipRenderer::checkStill() {
  if (checkImage_.width != frame_->width || checkImage_.height != frame_->height)
    checkImage_ = Image(frame_->width, frame_->height);
  inner_->pushTarget(&checkImage_);
  play(calls_, false);
  inner_->popTarget();
  if (checkImage_.pixels == frame_->pixels) return;
  if (checkFailures_++ == 0)
    logError("rest check: a frame found still (%llu so far) draws differently from the one shown",
             static_cast<unsigned long long>(stillFrames_));
}

}  // namespace engine
