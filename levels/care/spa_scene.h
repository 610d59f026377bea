// The spa levels: a facial for the groom (MenSpa, level 6) or the bride (SpaView, level 7). The
// face fills the upper half of the screen; the panel at the bottom shows one of six pages of
// tools, paged with two arrows. Pages 0 to 2 each paint a face mask with a spa brush (on the
// painting surface, levels/kit/paint_surface.h), wash it off with the shower and dry the face with
// the towel; page 3 holds the steamer, the pimple remover and the tweezer for the eyebrows; page 4
// lays cucumber slices on the eyes, then washes and dries the face again; page 5 holds the powder
// and the shiner. Each finished tool sets its done flag; with all eighteen set the level is done
// and the next button pulses.
//
// One scene class plays both levels; each is a SpaTable (its pictures, places, the eleven points
// of its visit markers and the few behaviours that differ).
//
// The visit markers keep their step in the tag: 1 fresh, 5 painted by a brush, 10 turned into a
// water drop by a shower, -1 reset after a page's last step. Their opacity is 0 while they are
// bubbles and 255 while they are drops (a towel wipes a drop back to 0).
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/math.h"
#include "engine/scene/sprite.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/paged_panel.h"
#include "levels/kit/paint_surface.h"
#include "places/spa.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// A picture and its place.
using SpaPicture = places::spa::Picture;

// What differs between the two spa levels.
struct SpaTable {
  const LevelFrameRow* row;

  const char* background;
  SpaPicture face;
  SpaPicture hair;
  SpaPicture closedEyes;
  SpaPicture openEyes;  // file nullptr: the closed eyes alone blink over the face
  SpaPicture dust;
  SpaPicture blackDots;
  std::array<engine::Vec2, 2> rings;
  std::array<engine::Vec2, 8> eyebrows;
  std::array<engine::Vec2, 8> pimples;
  const char* maskStem;  // the masks are <stem>1.png to <stem>3.png
  engine::Vec2 maskPlace;
  std::array<engine::Vec2, 11> points;

  float panelDrop;     // the panel sprites and bases stand this much lower in the panel
  bool panelBacking;   // a second, flipped panel behind the panel
  float brushScale;
  double steamSeconds;     // the face under the steamer this long finishes its step
  double blinkOpenSeconds;  // eyes open this long between blinks ...
  int blinkExtraSeconds;    // ... plus a whole number of seconds up to this, drawn per start
};

class SpaScene : public LevelFrame {
 public:
  static constexpr int kToolCount = 18;
  static constexpr int kPageCount = 6;
  static constexpr int kMarkerCount = 11;
  static constexpr int kFlagCount = 25;
  static constexpr int kFinishedFlag = 20;
  static constexpr int kNoTool = -1;
  // The tools by index; each finished tool sets the done flag of its index.
  enum Tool {
    kBrush1 = 0, kShower1, kTowel1,   // page 0
    kBrush2, kShower2, kTowel2,       // page 1
    kSteamer, kPimpleRemover, kTweezer,  // page 3
    kBrush3, kShower3, kTowel3,       // page 2
    kCucumber1, kCucumber2, kShower4, kTowel4,  // page 4
    kPowder, kShiner,                 // page 5
  };
  // Marker tags.
  static constexpr int kFresh = 1, kPainted = 5, kDrop = 10, kReset = -1;

  explicit SpaScene(const SpaTable& table);

  const SpaTable& table() const { return table_; }

  // Shows the current page: masks hidden, markers fresh, cucumbers off the eyes, the page's
  // first tool usable. Done flags and what the tools removed stay.
  void setPanel();
  // From the touch point to the dragged tool, by active tool.
  engine::Vec2 adjustPosition() const;
  // Ends a drag (also at every touch end): stops the tool's sound and particles, counts the
  // done flags (completion at eighteen) and slides the tool back to the panel.
  void toolTouchEnd();
  void startEyeBlink();
  void stopEyeBlink(bool open);
  void drawTexture(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 tipOffset);
  void reSetDraw();

  // The pieces, for tests and tools.
  int page() const { return pages_.page(); }
  void setPage(int page) { pages_.setPage(page); }
  int activeTool() const { return activeTool_; }
  bool done(int flag) const { return done_[static_cast<size_t>(flag)]; }
  int doneCount() const;
  engine::Node* panel() const { return panel_; }
  engine::Sprite* panelTool(int tool) const { return panelTools_[static_cast<size_t>(tool)]; }
  engine::Sprite* dragTool(int tool) const { return dragTools_[static_cast<size_t>(tool)]; }
  engine::Sprite* base(int n) const { return bases_[static_cast<size_t>(n)]; }
  engine::Sprite* pageBack() const { return pageBack_; }
  engine::Sprite* pageForward() const { return pageForward_; }
  engine::Sprite* mask(int n) const { return masks_[static_cast<size_t>(n)]; }
  engine::Sprite* dust() const { return dust_; }
  engine::Sprite* blackDots() const { return blackDots_; }
  engine::Sprite* ring(int n) const { return rings_[static_cast<size_t>(n)]; }
  engine::Sprite* eyebrow(int n) const { return eyebrows_[static_cast<size_t>(n)]; }
  engine::Sprite* pimple(int n) const { return pimples_[static_cast<size_t>(n)]; }
  engine::Sprite* closedEyes() const { return closedEyes_; }
  engine::Sprite* openEyes() const { return openEyes_; }
  const std::vector<engine::Sprite*>& markers() const { return paint_.markers(); }
  const PaintSurface& surface() const { return paint_; }
  int tweezerCount() const { return tweezerCount_; }
  // A point inside a panel sprite, in layer space.
  engine::Vec2 panelToolPoint(int tool) const;
  engine::Vec2 arrowPoint(bool forward) const;

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createCharacter();
  void createPanel();
  void pickTool(engine::Vec2 point);
  engine::Sprite* active() const { return dragTools_[static_cast<size_t>(activeTool_)]; }
  engine::Vec2 activeSize() const;

  // Touch moved, by tool.
  void brushMove(engine::Vec2 point);
  void showerMove(engine::Vec2 point);
  void towelMove();
  void holdMove(int flag, double seconds, engine::ParticleSystem* light, engine::Vec2 lightOffset);
  void pimpleMove();
  void tweezerMove();
  void cucumberMove();
  // A step is finished: praise, the burst, the tool put back, touch off, and after 0.6 s the
  // panel sprite `dim` dimmed and `next` made usable (-1: none).
  void finishStep(int dim, int next, int dim2 = -1);
  void setFlags(int from, int to);
  void resetAllMarkers();
  void playRemembered(const char* file, bool loop = false);

  const SpaTable& table_;
  engine::Sprite* throttleSprite_ = nullptr;
  engine::Sprite* face_ = nullptr;
  engine::Sprite* hair_ = nullptr;
  engine::Sprite* closedEyes_ = nullptr;
  engine::Sprite* openEyes_ = nullptr;
  engine::Sprite* dust_ = nullptr;
  engine::Sprite* blackDots_ = nullptr;
  std::array<engine::Sprite*, 2> rings_{};
  std::array<engine::Sprite*, 8> eyebrows_{};
  std::array<engine::Sprite*, 8> pimples_{};
  std::array<engine::Sprite*, 3> masks_{};
  engine::Sprite* panel_ = nullptr;
  engine::Sprite* pageBack_ = nullptr;
  engine::Sprite* pageForward_ = nullptr;
  std::array<engine::Sprite*, kToolCount> panelTools_{};
  std::array<engine::Sprite*, 4> bases_{};
  std::array<engine::Sprite*, kToolCount> dragTools_{};
  engine::ParticleSystem* water_ = nullptr;
  engine::ParticleSystem* steam_ = nullptr;
  engine::ParticleSystem* yellowLight_ = nullptr;
  engine::ParticleSystem* pinkLight_ = nullptr;

  PaintSurface paint_;
  RubThrottle throttle_;
  engine::Vec2 lastPoint_;
  PagedPanel pages_;  // the back and forward arrows; past the last page comes the first
  int activeTool_ = kNoTool;
  int tweezerCount_ = 0;
  int dropLogCount_ = 0;  // the number of the next posDrop log line; every page starts at 0
  uint32_t lastSound_ = 0;
  bool blowerPlaying_ = false;
  std::array<bool, kFlagCount> done_{};
};
