// A renderer wrapper that decides which frames reach the director's frame.
//
// Skipping (catch-up steps): while skipping, drawing into one target (the director's frame) is
// dropped, and everything else (render textures, which a game updates during a frame and which
// must not lose a stroke) is forwarded. The window backend uses it to run several fixed steps and
// draw the frame only in the last.
//
// The frame's draws are not drawn as they come but written down, from the push of the frame to
// its pop, and drawn at the pop, all but those that cannot show: a call whose every pixel a later
// call replaces (an axis-aligned opaque picture or colour drawn over at full strength: a popup's
// full-screen background hides the scene under it) is dropped, and a call such a rectangle hides
// in part is drawn with the rectangle as the renderer's hidden box (Renderer::setHiddenBox).
// The frame gets the same bytes.
//
// Resting (a window that sleeps when nothing moves): at the pop the list is compared
// with the list of the last frame drawn: the same calls with the same arguments, every texture
// at the same version (Texture::version, renewed by every change of its pixels), the frame the
// same picture of the same size. Then drawing would give the frame the bytes it already holds:
// the frame is still, nothing is drawn, and frameChanges() does not grow, so the window does not
// present it. Otherwise the list is drawn in order. Nothing else can change what the renderer
// puts on the frame, so no change can be missed however a node came to draw differently.
// A target pushed in the middle of the frame (any other picture drawn through this renderer)
// draws what was written down so far at once and lets the rest of that frame through as it
// comes, so the order of all draws stays exactly as drawn at once; that frame counts as a
// change, and nothing of it is dropped. A render texture drawn into mid-frame counts the same.
//
// Checking (tests, --rest-check): a frame found still is drawn anyway, into a picture of its
// own, and compared byte for byte with the frame; a difference is counted and logged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

  void setResting(bool resting);
  bool isResting() const { return resting_; }
  void setRestChecking(bool checking) { checking_ = checking; }
  // Frames drawn into the frame since the start (a still frame is not; a skipped one is not).
  uint64_t frameChanges() const { return frameChanges_; }
  // Frames found still while resting, and of those, frames the check found drawing otherwise.
  uint64_t stillFrames() const { return stillFrames_; }
  uint64_t restCheckFailures() const { return checkFailures_; }
  // The next frame is drawn whatever it holds.
  void forgetLastFrame() { lastValid_ = false; }

  void pushTarget(Image* target) override;
  void pushTarget(Texture& texture) override;
  void popTarget() override;
  Image* currentTarget() override { return inner_->currentTarget(); }
  bool drawsRenderTextures() const override { return inner_->drawsRenderTextures(); }
  // For the frame after a still one that was not drawn, a renderer that keeps the frame on its
  // side (GLES2 on screen, whose back buffer a swap left undefined) gets the frame's calls drawn
  // again first, so the picture handed over is the one shown.
  void readBack(Image& target) override;
  void clear(Color4B color) override;
  void drawQuad(const DrawQuad& quad) override;
  void fillRect(Size size, const AffineTransform& transform, Color4B color, BlendFunc blend) override;
  void flush() override { inner_->flush(); }

  // One call that reached the frame, as written down while resting.
  struct Call {
    enum class Kind : uint8_t { Clear, Quad, Fill } kind = Kind::Clear;
    DrawQuad quad;         // Quad: as given; Fill: transform and blend
    uint64_t version = 0;  // Quad: the texture's version when drawn
    Size size;             // Fill
    Color4B color;         // Clear, Fill
    bool operator==(const Call& other) const;
  };

 private:
  // False for what a skipped frame would draw into the frame; counts what reaches the frame.
  bool passes() {
    if (inner_->currentTarget() != frame_) return true;
    if (skipping_) return false;
    ++frameDraws_;
    return true;
  }
  bool recordingFrame() { return recording_ && inner_->currentTarget() == frame_; }
  void playOne(const Call& call);
  void play(const std::vector<Call>& calls, bool countDraws);
  // Draws this frame's calls but those a later call hides entirely.
  void playVisible();
  void finishFrame();
  void checkStill();

  std::unique_ptr<Renderer> inner_;
  const Image* frame_;
  bool skipping_ = false;
  uint64_t frameDraws_ = 0;

  bool resting_ = false;
  bool checking_ = false;
  int frameDepth_ = 0;          // pushes of the frame not yet popped
  bool recording_ = false;      // this frame's draws are being written down
  bool drawnAsItCame_ = false;  // this frame was let through (a target pushed mid-frame)
  bool stillNotDrawn_ = false;  // the last frame was found still and the renderer drew nothing
  uint64_t frameDrawsAtPush_ = 0;
  std::vector<Call> calls_;             // this frame's
  std::vector<Call> last_;              // the last frame drawn
  std::vector<bool> hidden_;            // this frame's calls that cannot show
  std::vector<PixelBox> partlyHidden_;  // and what of each a later call replaces
  bool lastValid_ = false;
  const uint8_t* lastPixels_ = nullptr;  // the frame's picture when it was drawn
  int lastWidth_ = 0, lastHeight_ = 0;
  uint64_t frameChanges_ = 0;
  uint64_t stillFrames_ = 0;
  uint64_t checkFailures_ = 0;
  Image checkImage_;
};

}  // namespace engine
