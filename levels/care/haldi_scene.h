// The haldi scenes: a girl by a stand with a plate (Haldi, level 4) or on a chair (GirlHaldi,
// level 5) has the haldi paste put on her face and arms with a leaf, in one unbroken stroke, and
// wiped off again with a remover, over as many strokes as the player likes. GirlHaldi adds a
// flower tool that puts one of ten flower ornaments on her, the next one at each tap.
//
// One scene class plays both; each level is a HaldiTable (its pictures, places and points). Both
// passes paint on the painting surface (levels/kit/paint_surface.h) over the same 31 visit
// markers, whose opacity is their state: 0 untouched, 1 passed by the leaf, 2 passed by the
// remover. The leaf's pass arms a cover of the clean girl over a girl with haldi and erases by
// the brush's colour; it completes at 31 markers and the counter jumps to 32. The remover's pass
// arms a cover of the girl with haldi over the clean girl and erases by the brush's alpha; it
// completes when the counter reaches 63, and the counter stands at 64 when the scene is done. A
// leaf stroke lifted early starts the first pass again from nothing; the remover's strokes add
// up. The rub sound runs its whole length: a touch end stops neither it nor its throttle.
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <span>

#include "engine/base/math.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/paint_surface.h"
#include "places/haldi.h"

namespace engine {
class Sprite;
}  // namespace engine

// A picture of a haldi scene: its place is (x, y - tShare * T).
using HaldiPicture = places::haldi::Picture;

// What differs between the two haldi scenes.
struct HaldiTable {
  const LevelFrameRow* row;
  const char* background;
  std::span<const HaldiPicture> scenery;  // made after the background, in this order
  HaldiPicture bowl, leaf, remover, girl, blink, haldiLayer, leafInHand;
  engine::Vec2 blinkScale;
  double blinkShownSeconds;
  float removerReadyY;  // the remover waits at (672, this - T) while the paste is on
  // The flower tool and the flower (GirlHaldi); without a tool file there is none.
  HaldiPicture flowerTool, flower;
  std::span<const engine::Vec2> points;  // the 31 visit markers
};

class HaldiScene : public LevelFrame {
 public:
  static constexpr int kMarkerCount = 31;
  static constexpr int kFirstPassDone = 32;  // the counter once the paste is on
  static constexpr int kSecondPassDone = 64;  // the counter once it is wiped off
  static constexpr int kFlowerCount = 10;

  explicit HaldiScene(const HaldiTable& table);

  const HaldiTable& table() const { return table_; }

  engine::Sprite* bowl() const { return bowl_; }
  engine::Sprite* leaf() const { return leaf_; }
  engine::Sprite* leafInHand() const { return leafInHand_; }
  engine::Sprite* remover() const { return remover_; }
  engine::Sprite* girl() const { return girl_; }
  engine::Sprite* haldiLayer() const { return haldiLayer_; }
  engine::Sprite* eyeBlink() const { return blink_; }
  engine::Sprite* flowerTool() const { return flowerTool_; }
  engine::Sprite* flower() const { return flower_; }
  const PaintSurface& surface() const { return paint_; }
  const RubThrottle& throttle() const { return throttle_; }
  engine::Vec2 removerReady() const;
  bool applying() const { return applying_; }
  bool wiping() const { return wiping_; }
  int markerCount() const { return paint_.count(); }
  int flowerDesign() const { return flowerDesign_; }

  // The painting surface under the names the scene's touch handling uses.
  void drawTexture(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 tipOffset);
  // The cover whole again: the scenery and the girl, and the haldi layer while the wipe is armed.
  void reSetDraw();

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  engine::Sprite* place(const HaldiPicture& picture);
  void startBlink();
  void armApply();
  void armWipe();
  void tapFlowerTool();
  void applyStroke(engine::Vec2 point);
  void wipeStroke(engine::Vec2 point);
  void finishApply();
  void finishWipe();
  // The flower's one celebration, once the paste is wiped off and a flower is on.
  void celebrateFlower();

  const HaldiTable& table_;
  engine::Sprite* bowl_ = nullptr;
  engine::Sprite* leaf_ = nullptr;
  engine::Sprite* leafInHand_ = nullptr;
  engine::Sprite* remover_ = nullptr;
  engine::Sprite* girl_ = nullptr;
  engine::Sprite* blink_ = nullptr;
  engine::Sprite* haldiLayer_ = nullptr;
  engine::Sprite* flowerTool_ = nullptr;
  engine::Sprite* flower_ = nullptr;
  std::vector<engine::Node*> cover_;  // without the haldi layer

  PaintSurface paint_;
  RubThrottle throttle_;
  engine::Vec2 lastPoint_;
  bool applying_ = false;
  bool wiping_ = false;
  int flowerDesign_ = 0;
  int debugCounter_ = 1;
};
