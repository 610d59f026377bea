/*
 * Writes down the frame's clears, quads and fills between the outermost push of the frame and its
 * pop, then settles at the pop whether to draw them. The drawing methods either append a Call or
 * forward to the inner renderer, and popTarget hands the finished list to finishFrame. That
 * compares it with the list of the last frame drawn, and on a difference playVisible walks it
 * backwards to find what is covered, then forwards to draw the rest. A foreign target pushed
 * midway ends the recording, and the rest of that frame is forwarded directly.
 */
#include "engine/render/frame_skip_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/log.h"

namespace engine {

// Compares only the fields the kind uses. A quad needs the version besides the texture, since the
// same texture object may hold new pixels.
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
  // Lists are kept only while resting, so one from before the switch must not be matched or
  // replayed.
  lastValid_ = false;
}

void FrameSkipRenderer::pushTarget(Image* target) {
  if (target == frame_) {
    // Only the outermost push starts a frame. A nested push of the same frame just deepens the
    // count, so its draws join the list already being written.
    if (frameDepth_++ == 0) {
      recording_ = !skipping_;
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

void FrameSkipRenderer::pushTarget(Texture& texture) {
  if (recording_) {
    // A written-down quad refers to its texture rather than to a copy of its pixels, so it has to
    // be drawn before new drawing can change them. It must also precede the inner push, while the
    // frame is still the current target.
    play(calls_, true);
    recording_ = false;
    drawnAsItCame_ = true;
  }
  inner_->pushTarget(texture);
}

void FrameSkipRenderer::readBack(Image& target) {
  if (&target == frame_ && stillNotDrawn_ && lastValid_ && inner_->drawsRenderTextures() &&
      frameDepth_ == 0) {
    inner_->pushTarget(&target);
    // The whole list is replayed without hidden boxes and without counting, as this is the same
    // frame again. Clearing stillNotDrawn_ afterwards keeps a second read from replaying it.
    play(last_, false);
    inner_->popTarget();
    stillNotDrawn_ = false;
  }
  inner_->readBack(target);
}

void FrameSkipRenderer::popTarget() {
  // finishFrame runs before the inner pop because the recorded calls must still land in the frame.
  // Pops of other targets leave the depth alone.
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
    // The version is taken now so that a later comparison notices pixels changed since this call.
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

void FrameSkipRenderer::playOne(const Call& call) {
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

void FrameSkipRenderer::play(const std::vector<Call>& calls, bool countDraws) {
  for (const Call& call : calls) {
    if (countDraws) ++frameDraws_;
    playOne(call);
  }
}

void FrameSkipRenderer::finishFrame() {
  const bool recorded = std::exchange(recording_, false);
  if (!recorded) {
    // With nothing recorded, an unchanged draw count means that every draw was dropped. If
    // skipping was switched off midway, the count has grown and the frame is treated as changed.
    if (!drawnAsItCame_ && frameDraws_ == frameDrawsAtPush_) return;  // skipped: the frame holds what it held
    // Let through as it came: a change, and no list to compare the next frame with.
    lastValid_ = false;
    stillNotDrawn_ = false;
  } else {
    // Equal calls prove nothing if the picture was reallocated or resized, because its new pixels
    // need not hold the old result.
    const bool samePicture =
        frame_->pixels.data() == lastPixels_ && frame_->width == lastWidth_ && frame_->height == lastHeight_;
    if (resting_ && lastValid_ && samePicture && calls_ == last_) {
      ++stillFrames_;
      stillNotDrawn_ = true;
      if (checking_) checkStill();
      return;
    }
    playVisible();
    stillNotDrawn_ = false;
    if (resting_) {
      // Swapped after playVisible, which still reads calls_. The old list's storage is reused, and
      // the next outermost push empties it.
      last_.swap(calls_);
      lastValid_ = true;
    }
  }
  lastPixels_ = frame_->pixels.data();
  lastWidth_ = frame_->width;
  lastHeight_ = frame_->height;
  ++frameChanges_;
}

namespace {

// Pixel rectangles [x0, x1) x [y0, y1) of the frame.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double area() const { return (x1 - x0) * (y1 - y0); }
  bool contains(const Box& b) const { return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1; }
  bool meets(const Box& b) const { return b.x0 < x1 && b.x1 > x0 && b.y0 < y1 && b.y1 > y0; }
  // Used on the cover, whose edges are whole numbers within the frame, so the casts lose nothing.
  PixelBox pixels() const {
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
  }
};

// Blends that leave just the source colour when its alpha is 255: the factor for what lies beneath
// is then 0. An additive blend would let it show through.
bool isOver(BlendFunc blend) {
  return blend == BlendFunc::alphaPremultiplied() || blend == BlendFunc::alphaNonPremultiplied() ||
         blend == BlendFunc::disable();
}

// The pixels a local rectangle (0, 0)-(size) can touch through `t`: the box of its corners, one
// pixel wider on every side than any pixel whose centre it holds, within the target.
bool reach(Size size, const AffineTransform& t, int width, int height, Box& out) {
  const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({0, size.height}),
                           t.apply({size.width, size.height})};
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    x0 = std::min<double>(x0, c.x), x1 = std::max<double>(x1, c.x);
    y0 = std::min<double>(y0, c.y), y1 = std::max<double>(y1, c.y);
  }
  // Errs on the large side, the opposite of replaces(): edges at 10 and 30 give [9, 31). A call is
  // dropped only if even this wider box is covered.
  out = {std::max(0.0, std::floor(x0) - 1), std::max(0.0, std::floor(y0) - 1),
         std::min<double>(width, std::ceil(x1) + 1), std::min<double>(height, std::ceil(y1) + 1)};
  return true;
}

// The pixels an axis-aligned rectangle surely replaces: those whose centre lies inside it by a
// margin far above the renderer's rounding. Empty (false) for anything that is not such.
bool replaces(Size size, const AffineTransform& t, int width, int height, Box& out) {
  if (t.b != 0.0f || t.c != 0.0f) return false;
  const double xa = t.tx, xb = static_cast<double>(t.tx) + static_cast<double>(t.a) * size.width;
  const double ya = t.ty, yb = static_cast<double>(t.ty) + static_cast<double>(t.d) * size.height;
  if (!std::isfinite(xa) || !std::isfinite(xb) || !std::isfinite(ya) || !std::isfinite(yb)) return false;
  constexpr double kMargin = 0.01;
  // Pixel p is inside when lo + margin <= p + 0.5 <= hi - margin.
  out = {std::max(0.0, std::ceil(std::min(xa, xb) + kMargin - 0.5)),
         std::max(0.0, std::ceil(std::min(ya, yb) + kMargin - 0.5)),
         std::min<double>(width, std::floor(std::max(xa, xb) - kMargin - 0.5) + 1),
         std::min<double>(height, std::floor(std::max(ya, yb) - kMargin - 0.5) + 1)};
  return out.x1 > out.x0 && out.y1 > out.y0;
}

}  // namespace

void FrameSkipRenderer::playVisible() {
  // From the last call back: the largest rectangle a later call replaces whatever is under it
  // (an opaque picture or colour drawn over at full strength, axis-aligned). An earlier call that
  // can touch nothing outside it cannot show, and is not drawn.
  const int width = frame_->width, height = frame_->height;
  hidden_.assign(calls_.size(), false);
  // One rectangle, not a union: two halves that together fill the frame do not hide a full-size
  // call between them and the start of the list.
  Box cover;
  bool covered = false;
  partlyHidden_.assign(calls_.size(), PixelBox{});
  for (size_t i = calls_.size(); i-- > 0;) {
    const Call& call = calls_[i];
    Box reached;
    bool known = false;
    switch (call.kind) {
      case Call::Kind::Clear:
        reached = {0, 0, static_cast<double>(width), static_cast<double>(height)};
        known = true;
        break;
      case Call::Kind::Quad:
        known = call.quad.texture &&
                reach(call.quad.sourceRect.size, call.quad.transform, width, height, reached);
        break;
      case Call::Kind::Fill:
        known = reach(call.size, call.quad.transform, width, height, reached);
        break;
    }
    if (covered && known && cover.contains(reached)) {
      hidden_[i] = true;
      continue;
    }
    // Partly: the renderer may leave out what the cover will replace.
    if (covered && (!known || cover.meets(reached))) partlyHidden_[i] = cover.pixels();
    const bool opaque = call.kind == Call::Kind::Quad
                            ? call.quad.texture && call.quad.tint == Color4B{255, 255, 255, 255} &&
                                  isOver(call.quad.blend) && call.quad.texture->isOpaque()
                            : call.kind == Call::Kind::Fill && call.color.a == 255 && isOver(call.quad.blend);
    Box replaced;
    const Size size = call.kind == Call::Kind::Quad ? call.quad.sourceRect.size : call.size;
    // Considered only after this call was tested against the cover, so a call cannot hide itself.
    // The larger area wins, and either choice is valid for earlier calls since both rectangles are
    // drawn later.
    if (opaque && replaces(size, call.quad.transform, width, height, replaced) &&
        (!covered || replaced.area() > cover.area())) {
      cover = replaced;
      covered = true;
    }
  }
  PixelBox told;
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (hidden_[i]) continue;
    // The inner renderer keeps the box between calls, so it is told only of changes, including a
    // change back to empty for a call with nothing hidden.
    if (!(partlyHidden_[i] == told)) inner_->setHiddenBox(told = partlyHidden_[i]);
    ++frameDraws_;
    playOne(calls_[i]);
  }
  // Left set, the box would also apply to whatever is drawn after this frame.
  if (!told.empty()) inner_->setHiddenBox({});
}

void FrameSkipRenderer::checkStill() {
  if (checkImage_.width != frame_->width || checkImage_.height != frame_->height)
    checkImage_ = Image(frame_->width, frame_->height);
  // Pushed on the inner renderer directly, so this drawing is neither recorded nor taken for a
  // target that interrupts the frame.
  inner_->pushTarget(&checkImage_);
  play(calls_, false);
  inner_->popTarget();
  if (checkImage_.pixels == frame_->pixels) return;
  // Every mismatch is counted, but only the first is logged.
  if (checkFailures_++ == 0)
    logError("rest check: a frame found still (%llu so far) draws differently from the one shown",
             static_cast<unsigned long long>(stillFrames_));
}

}  // namespace engine
