// The mehandi levels: the bride's hand (HandMehandi, level 2) or her leg and foot (LegMehandi,
// level 3) is cleaned with soap, rinsed and dried, a mask is painted on with a bottle, washed off
// and dried, a mehandi design chosen from ten is painted with a cone, its dried paste is washed
// off so that the red stain remains, and a nail-art design chosen from ten ends the level.
//
// One scene class plays both; each level is a MehandiTable (its pictures, places, the 57 points
// on the limb and the few behaviours that differ). Each step is done with one tool dragged from
// the tool panel at the bottom; finishing a step makes the next tool usable (opacity 255) and
// dims the finished one (150). The cone and the mask bottle paint with the painting surface
// (levels/kit/paint_surface.h): the cover over the limb is erased along the stroke, showing the
// design or the mask under it, and the 57 visit markers count the stroke.
//
// The tools, by number: 1 cone, 2 towel (second use), 3 shower (second use), 4 soap, 5 towel
// (first use), 6 shower (first use), 7 mask bottle. Each has a panel sprite (child of the tool
// panel) and a dragged sprite (on the layer, waiting above the screen at its rest point).
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/assets/picture_hold.h"
#include "engine/base/math.h"
#include "levels/frame/level_frame.h"
#include "levels/kit/paged_panel.h"
#include "levels/kit/paint_surface.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// What differs between the two mehandi levels.
struct MehandiTable {
  const LevelFrameRow* row;  // the scene's row of the frame table (its locks are the row's)

  // Layout (layer units; T is taken from y where the scene says so).
  const char* background;
  const char* limb;  // "HM_Hand.png" / "LM_Leg.png", z 1
  engine::Vec2 limbPlace;
  float panelY;              // the bottom panel's lower edge, before T is taken off
  bool panelTallScale;       // the bottom panel's 1.27 vertical scale on tall screens
  engine::Vec2 designPlace;  // the revealed design, the applied design and the red stain
  const char* mask;
  engine::Vec2 maskPlace;
  engine::Vec2 nailsPlace;
  const char* dust;
  engine::Vec2 dustPlace;
  std::array<engine::Vec2, 2> leaves;  // in the design panel, before T is taken off
  bool saree;                          // the saree hem over the leg (LegMehandi)

  // Picture names with the design number (printf formats).
  const char* designFormat;  // revealed and applied design
  const char* stainFormat;   // the red stain
  const char* nailFormat;    // the nails, 0 = bare
  const char* designThumbFormat;
  const char* nailThumbFormat;

  // Painting.
  PaintSurfaceRow paint;
  int markerThreshold;  // the marker count that finishes the mask or the design

  // Behaviours.
  float sprayOffsetX;       // the shower spray stands this far beside the shower
  RubTouchEnd rubTouchEnd;  // what a touch end does to the rub throttle and its sound
  bool nailToolTaps;        // the nail-art tool plays the tap sound and waits for its actions

  std::span<const engine::Vec2> points;  // the 57 points of the markers, drops and bubbles
};

class MehandiScene : public LevelFrame {
 public:
  static constexpr int kToolCount = 7;
  static constexpr int kPointCount = 57;
  static constexpr int kDesignCount = 10;
  static constexpr int kPageCount = 5;
  static constexpr int kNailMode = 100;
  // The chosen design after the design panel is closed: none, and the cone out of reach.
  static constexpr int kNoDesign = 0;
  enum Tool {
    kNoTool = 0,
    kCone = 1,
    kTowel2 = 2,
    kShower2 = 3,
    kSoap = 4,
    kTowel1 = 5,
    kShower1 = 6,
    kMask = 7
  };

  explicit MehandiScene(const MehandiTable& table);

  const MehandiTable& table() const { return table_; }

  // The pieces, for tests and tools. Tools are numbered 1 to 7, thumbnails 1 to 10.
  engine::Sprite* panelTool(int tool) const { return panelTools_[static_cast<size_t>(tool)]; }
  engine::Sprite* dragTool(int tool) const { return dragTools_[static_cast<size_t>(tool)]; }
  engine::Vec2 restPoint(int tool) const;
  engine::Sprite* thumbnail(int n) const { return thumbnails_[static_cast<size_t>(n)]; }
  engine::Sprite* limb() const { return limb_; }
  engine::Sprite* revealedDesign() const { return revealed_; }
  engine::Sprite* appliedDesign() const { return applied_; }
  engine::Sprite* redStain() const { return redStain_; }
  engine::Sprite* mask() const { return mask_; }
  engine::Sprite* nails() const { return nails_; }
  engine::Sprite* dust() const { return dust_; }
  engine::Sprite* nailArtTool() const { return nailArtTool_; }
  engine::Sprite* pageForward() const { return pageForward_; }
  engine::Sprite* pageBack() const { return pageBack_; }
  engine::Sprite* closeButton() const { return close_; }
  engine::Node* toolPanel() const { return toolPanel_; }
  // The board along the bottom that the tool and design panels stand on.
  engine::Sprite* bottomPanel() const { return bottomPanel_; }
  engine::Node* designPanel() const { return designPanel_; }
  engine::ParticleSystem* spray() const { return spray_; }
  const std::vector<engine::Sprite*>& drops() const { return drops_; }
  const std::vector<engine::Sprite*>& bubbles() const { return bubbles_; }
  const PaintSurface& surface() const { return paint_; }
  const RubThrottle& throttle() const { return throttle_; }
  int activeTool() const { return activeTool_; }
  bool painting() const { return painting_; }
  int markerCount() const { return paint_.count(); }
  int bubbleCount() const { return bubbleCounter_; }
  int chosenDesign() const { return chosenDesign_; }
  int panelMode() const { return panelMode_; }
  int page() const { return pages_.page(); }
  bool levelDone() const { return levelDone_; }

  // The painting surface under the names the scene's touch handling uses.
  void drawTexture(engine::Vec2 current, engine::Vec2 previous, engine::Vec2 tipOffset);
  void reSetDraw();
  // Shows the design panel's current page of thumbnails.
  void M_NextPreviousManage();

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  void createLimb();
  void createPanels();
  void createTools();
  void createDesignPanel();
  void createPointSprites();

  // Touch began.
  void designPanelTouch(engine::Vec2 point);
  void pickThumbnail(int n);
  void toolPanelTouch(engine::Vec2 point);
  void openDesignPanel(int mode);
  void swapPanels(bool showDesigns);
  // Holds the pictures a touch of the design panel's shown page can put on the limb (its designs
  // and stains, or its nails in the nail mode) and lets go of the others nothing shows.
  void holdShownPage();
  // Lets go of the looks (designs, stains, nails) neither the limb nor the shown page's hold
  // shows any more.
  void releaseUnshownLooks();

  // Touch moved, by tool.
  void paintStroke(engine::Vec2 point, engine::Vec2 previous);
  void finishPainting();
  void soapRub(engine::Vec2 point);
  void showerRub(int tool, engine::Vec2 point);
  void rinseBubbles();
  void washPaste();
  void washMask();
  void towelRub(int tool, engine::Vec2 point);
  void finishFirstTowel();
  void finishSecondTowel();
  void showDrops(float scale, bool randomDuration);
  void startDrip(engine::Sprite* drop, double seconds);
  // Puts the tool's dragged sprite away (parked) and dims its panel sprite: the step is done.
  void retireTool(int tool);

  const MehandiTable& table_;
  engine::Sprite* limb_ = nullptr;
  engine::Sprite* revealed_ = nullptr;
  engine::Sprite* applied_ = nullptr;
  engine::Sprite* redStain_ = nullptr;
  engine::Sprite* mask_ = nullptr;
  engine::Sprite* nails_ = nullptr;
  engine::Sprite* dust_ = nullptr;
  engine::Node* toolPanel_ = nullptr;
  engine::Node* designPanel_ = nullptr;
  engine::Sprite* nailArtTool_ = nullptr;
  engine::Sprite* pageForward_ = nullptr;
  engine::Sprite* pageBack_ = nullptr;
  engine::Sprite* close_ = nullptr;
  engine::ParticleSystem* spray_ = nullptr;
  std::array<engine::Sprite*, kToolCount + 1> panelTools_{};  // [0] unused
  std::array<engine::Sprite*, kToolCount + 1> dragTools_{};
  std::array<engine::Sprite*, kDesignCount + 1> thumbnails_{};
  engine::Sprite* bottomPanel_ = nullptr;
  std::vector<engine::Sprite*> drops_;
  std::vector<engine::Sprite*> bubbles_;

  PaintSurface paint_;
  RubThrottle throttle_;
  engine::Vec2 lastPoint_;  // the touch point before this move (the stroke's previous point)
  int activeTool_ = kNoTool;
  bool painting_ = false;
  bool conePlaced_ = false;
  bool maskWashed_ = false;  // the mask's wash has finished (it finishes once)
  int bubbleCounter_ = 0;
  int chosenDesign_ = 1;
  int armedDesign_ = 0;
  int panelMode_ = 0;
  PagedPanel pages_;  // the design pages, two thumbnails each; the back and forward arrows
  bool levelDone_ = false;
  int debugCounter_ = 1;
  // The shown page's pictures (holdShownPage), and the token of every design, stain and nail
  // being painted into the disk cache while the scene runs (TextureCache::keepOnDiskAhead).
  engine::PictureHold shownPage_;
  std::shared_ptr<const void> designsOnDisk_;
};
