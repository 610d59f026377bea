/*
 * Rubs holes into a cover picture held in a render texture and counts the hidden markers the brush
 * meets. create comes first, because the drawing and marker methods use the layer, brush and stamp
 * it sets up. After reSetDraw has filled the texture, drawTexture stamps along a move and leaves
 * the brush at the last stamp; visitMarkers tests that resting place, so it belongs after the
 * stroke. The blend, colour and opacity a scene gives the brush decide how the stamps erase.
 */
#include "levels/kit/paint_surface.h"

#include <cassert>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;

constexpr int kBrushZ = -100;

int markerState(const engine::Sprite& marker, MarkerField field) {
  return field == MarkerField::Opacity ? marker.getOpacity() : marker.getTag();
}

// An opacity state must lie in 0 to 255, since the cast would turn 256 into 0; a tag takes
// negative states such as -1 too.
void setMarkerState(engine::Sprite& marker, MarkerField field, int state) {
  if (field == MarkerField::Opacity)
    marker.setOpacity(static_cast<uint8_t>(state));
  else
    marker.setTag(state);
}

}  // namespace

PaintSurface::PaintSurface() = default;
PaintSurface::~PaintSurface() = default;

void PaintSurface::create(engine::Node* layer, const PaintSurfaceRow& row) {
  assert(layer && !paintLayer_ && "a surface is made once, on a layer");
  layer_ = layer;
  const bool portrait = isPortraitDesign();
  const int width = portrait ? 768 : 1024, height = portrait ? 1024 : 768;
  auto texture = engine::RenderTexture::create(width, height);
  texture->setPosition(designCentre());
  paintLayer_ = layer->addChild(std::move(texture), row.layerZ);
  paintLayer_->clear(0, 0, 0, 0);

  brush_ = createSprite(layer, row.brushPicture, kParkingPlace, kBrushZ, 1.0f, 1.0f);
  brush_->setScale(row.brushScale);
  // The stamp shares the brush's texture but is never added to the layer, so it is drawn only
  // where drawTexture visits it.
  stamp_ = engine::Sprite::createWithTexture(brush_->getTexture());
  stamp_->setScale(row.brushScale);
  eraseByColor();
  markerPicture_ = row.markerPicture;
  markerZ_ = row.markerZ;
}

void PaintSurface::setCover(std::vector<engine::Node*> cover) { cover_ = std::move(cover); }

int PaintSurface::drawTexture(const engine::Touch& touch, Vec2 tipOffset) {
  return drawTexture(layer_->convertToNodeSpace(touch.getLocation()),
                     layer_->convertToNodeSpace(touch.getPreviousLocation()), tipOffset);
}

int PaintSurface::drawTexture(Vec2 current, Vec2 previous, Vec2 tipOffset) {
  const float d = current.distance(previous);
  // The negated test also returns on a NaN distance, which compares false with everything.
  if (!(d > 1.0f)) return 0;
  int stamps = 0;
  // Colour and opacity are copied at each stroke, so changes to the brush count from the next one.
  // Scale is not: it is set on both sprites in create, and a later change to the brush alone would
  // leave the stamps at the old size.
  stamp_->setColor(brush_->getColor());
  stamp_->setOpacity(brush_->getOpacity());
  paintLayer_->begin();
  // A move of 2.5 units runs i = 0, 1, 2 and stamps at t = 0, 0.4 and 0.8, going from current
  // towards previous.
  for (int i = 0; static_cast<float>(i) < d; ++i) {
    const float t = static_cast<float>(i) / d;
    const Vec2 q = current + (previous - current) * t + tipOffset;
    brush_->setPosition(q);
    // The stamp lands on whole pixels of the paint layer (they are design units): half a unit
    // at most from its point, and drawn without resampling.
    stamp_->setPosition(std::round(q.x), std::round(q.y));
    stamp_->visit(paintLayer_->renderer(), paintLayer_->parentToTextureFor(*stamp_));
    ++stamps;
  }
  paintLayer_->end();
  return stamps;
}

void PaintSurface::reSetDraw() {
  // Without this, earlier content would remain wherever the cover sprites are translucent or do
  // not reach.
  paintLayer_->clear(0, 0, 0, 0);
  paintLayer_->begin();
  for (engine::Node* sprite : cover_)
    sprite->visit(paintLayer_->renderer(), paintLayer_->parentToTextureFor(*sprite));
  paintLayer_->end();
}

void PaintSurface::clear() { paintLayer_->clear(0, 0, 0, 0); }

// Both sprites must change together: the stamp does the erasing, while brushBlend reports the
// brush's pair.
void PaintSurface::eraseByColor() {
  brush_->setBlendFunc(engine::BlendFunc::eraseByColor());
  stamp_->setBlendFunc(engine::BlendFunc::eraseByColor());
}

void PaintSurface::eraseByAlpha() {
  brush_->setBlendFunc(engine::BlendFunc::eraseByAlpha());
  stamp_->setBlendFunc(engine::BlendFunc::eraseByAlpha());
}

engine::BlendFunc PaintSurface::brushBlend() const { return brush_->getBlendFunc(); }

void PaintSurface::createMarkers(std::span<const Vec2> points) {
  for (const Vec2 point : points) {
    engine::Sprite* marker = createSprite(layer_, markerPicture_, point, markerZ_, 1.0f, 1.0f);
    // These are the starting states a first pass must name in `from`: 0 for opacity, -1 for the
    // tag.
    marker->setOpacity(0);
    marker->setTag(-1);
    markers_.push_back(marker);
  }
}

MarkerVisit PaintSurface::visitMarkers(const MarkerPass& pass) {
  MarkerVisit visit;
  const engine::Rect brushBox = brush_->getBoundingBox();
  // Read before the walk, so that only the walk crossing the threshold reports completion: with a
  // threshold of 10, going from 8 to 11 does, and a later walk starting at 11 does not. A
  // threshold of 0 is never crossed from a count of 0.
  const bool wasShort = count_ < pass.threshold;
  for (engine::Sprite* marker : markers_) {
    // Counting once relies on `to` differing from `from`; with equal states a marker would count
    // again on every walk.
    if (markerState(*marker, pass.field) != pass.from) continue;
    if (!brushBox.intersectsRect(marker->getBoundingBox())) continue;
    setMarkerState(*marker, pass.field, pass.to);
    ++visit.newlyVisited;
    ++count_;
  }
  visit.completed = wasShort && count_ >= pass.threshold;
  return visit;
}

void PaintSurface::resetMarkers(MarkerField field, int state, int count) {
  for (engine::Sprite* marker : markers_) setMarkerState(*marker, field, state);
  count_ = count;
}

// --- The rub throttle --------------------------------------------------------------------------------

bool RubThrottle::busy() const { return sprite_ && sprite_->getNumberOfRunningActions() != 0; }

bool RubThrottle::rub(const char* file, double seconds) {
  // Without a sprite there is nothing to time the sound with, so no rub is ever heard.
  if (!sprite_ || busy()) return false;
  PlaySound(file);
  lastSound_ = SFX;
  sprite_->runAction(engine::DelayTime::create(seconds));
  return true;
}

void RubThrottle::touchEnded() {
  if (onTouchEnd_ == RubTouchEnd::Nothing) return;
  // Stopping the delay lets the next touch sound at once; under StopSound the throttle stays busy
  // until the delay runs out. Every action on the sprite is stopped, not just the delay.
  if (onTouchEnd_ == RubTouchEnd::StopThrottleAndSound && sprite_) sprite_->stopAllActions();
  engine::Director::getInstance()->getAudio().stopEffect(lastSound_);
}
