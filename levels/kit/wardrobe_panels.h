// The panels of the wardrobe scenes (the bride's makeup and dress-up, the groom's dress-up),
// driven by a WardrobeTable (panel_tables.h): the tool panel (tool_panel.h) with one tool per
// category, and the item panel that slides in with the chosen category's items, three a page,
// some locked until a rewarded video is asked for. An item dresses the character and is
// remembered in the category's Which...Touch global. With the table's PanelSwap the tools give
// the item panel their place and its close button swaps them back. The scene calls, in its order:
//
//   creation      CreateBottomPanel, CreateSidePanel, setCharacterParts (and setKeptParts),
//                 InitMaintain;
//   touch began   arrowTouch (the four arrows, at most one acts), toolTouch, itemTouch and, with
//                 an item taken, ChangeCharacterItem; closeTouch with a swap.
//
// The panels hand the scene (preloadTexture) what a touch can put on the character before the
// touch can come: the kept looks at once, and the items of the page shown, held while it is shown
// (items grow into the panel before they answer; the open category's other items are painted
// into the disk cache meanwhile).
//
// The scene owns every node; the panels hold non-owning pointers to the sprites they make and to
// the scene's character parts. Points are in the scene layer's space. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/picture_hold.h"
#include "engine/base/math.h"
#include "levels/kit/paged_panel.h"
#include "levels/kit/panel_progress.h"
#include "levels/kit/panel_tables.h"
#include "levels/kit/tool_panel.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class TouchLayer;

class WardrobePanels {
 public:
  // `scene` is the layer the panels are built on (its T and its gate); `praiseTimer` and
  // `nextButton` as for PanelProgress. `table` must outlive the panels.
  WardrobePanels(TouchLayer& scene, const WardrobeTable& table, engine::Sprite* const& praiseTimer,
                 engine::Sprite* const& nextButton);

  // --- Building ----------------------------------------------------------------------------------
  // The tool panel (ToolPanel::create; with a swap the arrows go into the tool layer).
  void CreateBottomPanel();
  // The item panel layer parked at (parkedX, 0) with its board, its up and down arrows, the
  // swap's close button, and every item of every category at its slot at scale 0, each with its
  // lock mark, shown while the item's lock is locked.
  void CreateSidePanel();
  // The character's part sprites, one per category (category c at c - 1).
  void setCharacterParts(std::vector<engine::Sprite*> parts);
  // The sprites of the table's kept looks, in its order.
  void setKeptParts(std::vector<engine::Sprite*> parts);
  // Every category and kept look with a remembered choice shows it again (used flags untouched).
  void InitMaintain();

  // --- The item panel ----------------------------------------------------------------------------
  // Slides the item panel in on first use (touches held 1 s; "object in.mp3" as it starts; with
  // the swap the tools slide away meanwhile), then shows the current category's items of the
  // current item page and sets the up and down arrows.
  void BottomPanelTouchManage();
  // The item panel slides back to where it was parked over `seconds`; the next category touch
  // slides it in again (a close button's way).
  void parkItemPanel(double seconds);
  // True while the item panel slides (in or out): what a scene moves along with the panel can
  // start its own move when this turns true after a touch.
  bool isItemPanelSliding() const;
  // Whether tools (and tool arrows), and items (item arrows, the close button), answer touches
  // now: with the swap only the resting side does; otherwise tools answer unless their own layer
  // is off y 0, and items always (the slide's touch hold keeps them quiet).
  bool toolsAnswer() const;
  bool itemsAnswer() const;

  // --- Touches -----------------------------------------------------------------------------------
  // The previous and next tool arrows, then the up and down item arrows: the first that takes
  // the point turns its page. True when one acted.
  bool arrowTouch(engine::Vec2 point);
  // The tool under the point: it clicks, pulses and its category becomes the current one, at
  // item page 0 (BottomPanelTouchManage). Returns the tool's index (0-based), or -1.
  int toolTouch(engine::Vec2 point);
  // The item of the current category under the point (shown, running no action): a locked one is
  // unlocked first (mark hidden, rewarded video asked for, key stored); then it clicks (unless
  // the table's itemClicks is off), pulses and becomes the current item. Returns its number
  // (1-based), or 0.
  int itemTouch(engine::Vec2 point);
  // The swap's close button under the point, running no action, while items answer: it clicks,
  // the item panel slides to its closed place and the tools come back. True when it acted.
  bool closeTouch(engine::Vec2 point);
  // Praise, the category's burst, its used flag, its part showing the current item, the choice
  // remembered, then the completion check.
  void ChangeCharacterItem();

  // --- State -------------------------------------------------------------------------------------
  int currentCategory() const { return category_; }  // 1-based; 0 = none chosen yet
  int currentItem() const { return item_; }
  int itemPage() const { return itemPages_.page(); }
  engine::Node* itemLayer() const { return itemLayer_; }
  engine::Sprite* upArrow() const { return itemPages_.previousArrow(); }
  engine::Sprite* downArrow() const { return itemPages_.nextArrow(); }
  engine::Sprite* closeButton() const { return close_; }
  // Item k (1-based) of category c (1-based).
  engine::Sprite* item(int c, int k) const;

  ToolPanel& tools() { return tools_; }
  const ToolPanel& tools() const { return tools_; }
  const PanelProgress& progress() const { return progress_; }

 private:
  int categoryItems() const;
  // The open category's items on the character: first to last (1-based), and all of them painted
  // into the disk cache ahead.
  std::vector<std::string> partPictures(int first, int last) const;
  void prepareCategory();
  // The lock of item k of category c in the table's lock scene (0: not locked).
  int lockNumber(int c, int k) const;

  TouchLayer& scene_;
  const WardrobeTable& table_;
  ToolPanel tools_;
  PanelProgress progress_;
  engine::Node* itemLayer_ = nullptr;
  engine::Sprite* close_ = nullptr;
  std::vector<std::vector<engine::Sprite*>> items_;  // [c - 1][k - 1]
  std::vector<engine::Sprite*> parts_;
  std::vector<engine::Sprite*> keptParts_;
  PagedPanel itemPages_;  // the up (previous) and down (next) arrows; pages of the category
  int category_ = 0;
  int item_ = 1;
  engine::PictureHold shownItems_;  // the shown page's items on the character
  std::shared_ptr<const void> categoryOnDisk_;  // TextureCache::keepOnDiskAhead
};
