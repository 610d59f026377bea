// The brush painting surface of the painting scenes: a cover that repeats the picture under it
// lies in a render texture above the character, and a tool's stroke erases holes into it, so
// that what lies beneath (a mehandi design, a mask, a haldi layer, a clean face) shows through
// along the stroke. Hidden visit markers on the character tell the scene when a painted step is
// finished.
//
// A scene configures one surface with its row and its lists, and calls it under the names it
// knows:
//
//   constexpr PaintSurfaceRow kPaint{.layerZ = 7, .brushScale = 1.0f, .markerZ = 100};
//   paint_.create(this, kPaint);
//   paint_.setCover({background_, hand_});
//   paint_.createMarkers(kPoints);
//   ...
//   paint_.reSetDraw();                                     // a step is armed
//   paint_.drawTexture(point, previous, tipOffset);         // each touch move of the tool
//   const MarkerVisit v = paint_.visitMarkers(kConePass);   // then the markers
//   if (v.newlyVisited) throttle_.rub("wax liquid rub.mp3", 0.73);
//   if (v.completed) ...                                    // the scene decides what follows
//
// The paint layer: a render texture the size of the design space, centred in it, on the scene
// layer at the row's z. Its content is the cover, drawn by reSetDraw from the cover list (the
// sprites with their current position, scale and opacity); where no cover sprite was drawn it
// is transparent. The brush: a "brush.png" sprite on the layer at z -100, parked out of sight;
// it is the template of the stamps (its blend, scale, colour and opacity) and stands at the last
// stamp after each stroke. Drawn with
// the erase-by-colour pair (GL_ZERO, GL_ONE_MINUS_SRC_COLOR) an opaque white brush pixel makes
// the cover under it transparent; eraseByAlpha() switches to (GL_ZERO, GL_ONE_MINUS_SRC_ALPHA)
// for a second pass that erases by the brush's alpha.
//
// Markers: one invisible sprite per point, their state kept in the opacity or the tag (the
// pass says which). A marker is touched when the brush's box at the last stamp meets the
// marker's box; a touched marker in the pass's `from` state goes to its `to` state and counts
// once, so painting over it again in the same pass counts nothing.
//
// Cost: one stamp per design unit of the move, each drawn once into the texture; a stroke costs
// its own length, whatever has been painted before. The cover is redrawn only by reSetDraw.
//
// Pointers are non-owning; the scene graph owns the paint layer, the brush and the markers.
// Main thread only (the scene's touch callbacks).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/blend.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace engine

// The numbers a painting scene gives its surface.
struct PaintSurfaceRow {
  int layerZ = 7;                           // z of the paint layer on the scene layer
  float brushScale = 1.0f;                  // uniform scale of the brush and every stamp
  const char* brushPicture = "brush.png";   // the stamp's picture
  const char* markerPicture = "brush.png";  // the invisible visit markers' picture
  int markerZ = 100;
};

// Where a marker keeps its state.
enum class MarkerField { Opacity, Tag };

// One painted pass over the markers: a touched marker in state `from` goes to state `to` and
// raises the surface's counter; the pass is complete when the counter reaches `threshold`.
struct MarkerPass {
  MarkerField field = MarkerField::Opacity;
  int from = 0;
  int to = 1;
  int threshold = 0;
};

// What one walk over the markers did.
struct MarkerVisit {
  int newlyVisited = 0;    // markers moved to the pass's `to` state by this walk
  bool completed = false;  // the counter reached the threshold in this walk (once per pass)
};

class PaintSurface {
 public:
  PaintSurface();
  ~PaintSurface();
  PaintSurface(const PaintSurface&) = delete;
  PaintSurface& operator=(const PaintSurface&) = delete;

  // Makes the paint layer (empty, transparent) and the brush on `layer`.
  void create(engine::Node* layer, const PaintSurfaceRow& row);
  // The sprites reSetDraw draws, in drawing order.
  void setCover(std::vector<engine::Node*> cover);

  // One stroke segment from `current` back towards `previous` (points in the layer's space):
  // nothing when they are 1 unit apart or less; otherwise ceil(d) stamps one unit apart, the
  // first at current + tipOffset, none at previous itself. The brush ends at the last stamp.
  // Returns the number of stamps drawn.
  int drawTexture(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 tipOffset);
  // The same for a platform touch: its current and previous locations taken into the layer.
  int drawTexture(const engine::Touch& touch, engine::Vec2 tipOffset);
  // Clears the paint layer and draws the cover list into it: every hole is gone.
  void reSetDraw();
  // Clears the paint layer to transparent: everything under it shows at once.
  void clear();

  // The blend pair of the brush and its stamps.
  void eraseByColor();
  void eraseByAlpha();
  engine::BlendFunc brushBlend() const;

  // One invisible marker per point (opacity 0, tag -1), on the layer at the row's marker z.
  void createMarkers(std::span<const engine::Vec2> points);
  // Walks the markers in order against the brush's box (see the top of this file).
  MarkerVisit visitMarkers(const MarkerPass& pass);
  // Every marker back to `state` in `field`, and the counter to `count`.
  void resetMarkers(MarkerField field, int state, int count = 0);
  int count() const { return count_; }
  void setCount(int count) { count_ = count; }

  engine::RenderTexture* paintLayer() const { return paintLayer_; }
  engine::Sprite* brush() const { return brush_; }
  const std::vector<engine::Sprite*>& markers() const { return markers_; }
  const std::vector<engine::Node*>& cover() const { return cover_; }

 private:
  engine::Node* layer_ = nullptr;
  engine::RenderTexture* paintLayer_ = nullptr;
  engine::Sprite* brush_ = nullptr;
  // The stamp drawn at each step of a stroke: a copy of the brush outside the tree, taken as a
  // sibling of the paint layer.
  std::unique_ptr<engine::Sprite> stamp_;
  std::vector<engine::Node*> cover_;
  std::vector<engine::Sprite*> markers_;
  const char* markerPicture_ = "brush.png";
  int markerZ_ = 100;
  int count_ = 0;
};

// The rub-sound throttle: a rub is heard only while the throttle sprite runs no action, and
// starting it runs a delay of the sound's length there, so that the sound does not restart on
// every move. What a touch end does differs by scene.
enum class RubTouchEnd {
  StopThrottleAndSound,  // the throttle's actions and the last rub sound are stopped
  StopSound,             // only the last rub sound; the running delay ends on its own
  Nothing,               // both go on
};

class RubThrottle {
 public:
  RubThrottle() = default;
  RubThrottle(engine::Node* sprite, RubTouchEnd onTouchEnd) : sprite_(sprite), onTouchEnd_(onTouchEnd) {}

  // Starts `file` unless the throttle is busy; returns true when it started.
  bool rub(const char* file, double seconds);
  // The touch has ended: the scene's behaviour.
  void touchEnded();
  uint32_t lastSound() const { return lastSound_; }
  bool busy() const;

 private:
  engine::Node* sprite_ = nullptr;
  RubTouchEnd onTouchEnd_ = RubTouchEnd::StopThrottleAndSound;
  uint32_t lastSound_ = 0;
};
