// The item panels of the decoration and dress-up scenes, driven by one PanelTable per scene
// (item_panel_table.h). The player picks a tool on the tool panel, and the tool changes a part
// of a card or of a character.
//
// Card variant (a table with `card`): each tool stands for one part of the card; a touch of it
// moves the part's design number on by one (1..10 in a cycle) and the scene shows the part with
// that design (showPart). Wardrobe variant (a table with `items`): each tool stands for a
// category; the item panel slides in with the category's items, three a page, some locked until
// a rewarded video is asked for; an item dresses the character and is remembered in the
// category's Which...Touch global.
//
// The scene owns every node; the panels hold non-owning pointers to the sprites they make and
// to the scene's character parts. The scene calls the entry points below in its own order:
//
//   creation      CreateBottomPanel, then CreateCard (card) or CreateSidePanel and
//                 setCharacterParts (wardrobe), InitMaintain, BPNextPreviousManage as its Part
//                 says;
//   touch began   after the chrome: arrowTouch (the four arrows, at most one acts), toolTouch,
//                 itemTouch; each tells what it took, and the scene goes on with the choice
//                 (ChangeCharacterItem, or the card steps praise / markUsed / showPart /
//                 checkCompletion in the scene's own order).
//
// Used flags: 20 entries, one per part, tool or category (0-based); entry 15 is the completion
// latch, set when the level completes so that the count never reaches the completing number
// again. Main thread only.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "levels/kit/item_panel_table.h"
#include "levels/kit/paged_panel.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class TouchLayer;

class ItemPanels {
 public:
  static constexpr int kUsedFlags = 20;
  static constexpr int kCompletionLatch = 15;
  static constexpr uint8_t kEnabled = PagedPanel::kEnabled;
  static constexpr uint8_t kDisabled = PagedPanel::kDisabled;
  // The name of a tool's or an item's backing picture (its child).
  static constexpr const char* kBackingName = "PanelBacking";

  // `scene` is the layer the panels are built on (its T and its gate); `praiseTimer` (the
  // background) and `nextButton` are the scene's fields holding those sprites, read when they are
  // needed, so the scene may make them after the panels. `table` must outlive the panels.
  ItemPanels(TouchLayer& scene, const PanelTable& table, engine::Sprite* const& praiseTimer,
             engine::Sprite* const& nextButton);

  // --- Building ----------------------------------------------------------------------------------
  // The panels hand the scene (preloadTexture) every picture a touch can show before the touch
  // can come: the design each card part's next touch shows, the kept looks the character shows,
  // and, once a tool opens its category, each of its items on the character. The texture
  // cache's workers paint them.
  // The tool panel: its pictures, the two arrows and every tool at its home; tools beyond the
  // first page wait at scale 0.
  void CreateBottomPanel();
  // Card variant: a plain layer at (0, 0) of the scene holding the part sprites, each with its
  // start picture, place and z, hidden unless the table shows it.
  void CreateCard();
  // Wardrobe variant: the item panel layer parked at (parkedX, 0) with its board, its up and
  // down arrows, and every item of every category at its slot at scale 0, each with its lock
  // mark, shown while the item's lock is locked.
  void CreateSidePanel();
  // Wardrobe variant: the character's part sprites, one per category (category c at c - 1).
  void setCharacterParts(std::vector<engine::Sprite*> parts);
  // The sprites of the table's kept looks, in its order.
  void setKeptParts(std::vector<engine::Sprite*> parts);

  // --- Paging ------------------------------------------------------------------------------------
  // Every tool stopped, at its home and at scale 0; the tools of the current page revealed; the
  // next arrow disabled on the last page, the previous arrow on the first.
  void BPNextPreviousManage();
  // Wardrobe: slides the item panel in on first use (touches held 1 s; "object in.mp3" as it
  // starts; with the table's swap the tools slide away meanwhile, with a sound of their own),
  // then shows the current category's items of the current item page and sets the up and down
  // arrows.
  void BottomPanelTouchManage();
  // The item panel slides back to where it was parked over `seconds`; the next category touch
  // slides it in again (a close button's way).
  void parkItemPanel(double seconds);
  // True while the item panel slides (in or out): what a scene moves along with the panel, such
  // as a tool strip that makes room, can start its own move when this turns true after a touch.
  bool isItemPanelSliding() const;
  // Whether tools (and tool arrows), and items (item arrows, the close button), answer touches
  // now: with the table's swap only the resting side does; otherwise tools answer unless their
  // own layer is off y 0, and items always (the slide's touch hold keeps them quiet).
  bool toolsAnswer() const;
  bool itemsAnswer() const;

  // --- Touches (points in the scene layer's space) -------------------------------------------
  // The previous and next tool arrows, then the up and down item arrows: the first that holds
  // the point and is enabled (and, where the table says so, runs no action) pulses, clicks and
  // turns its page. True when one acted.
  bool arrowTouch(engine::Vec2 point);
  // The first tool of the shown page under the point that runs no action: it clicks and becomes
  // the current part or category. Card: the tool's press, its part's design + 1 (above 10: 1),
  // "whichThumb %d WhihNumber%d". Wardrobe: its pulse, item page 0, BottomPanelTouchManage.
  // Returns the tool's index (0-based), or -1.
  int toolTouch(engine::Vec2 point);
  // Wardrobe: the item of the current category under the point (shown, running no action): a
  // locked one is unlocked first (mark hidden, rewarded video asked for, key stored); then it
  // clicks (unless the table's itemClicks is off), pulses and becomes the current item. Returns
  // its number (1-based), or 0.
  int itemTouch(engine::Vec2 point);
  // The swap's close button under the point, running no action, while items answer: it clicks,
  // the item panel slides to its closed place and the tools come back. True when it acted.
  bool closeTouch(engine::Vec2 point);

  // --- Choices -----------------------------------------------------------------------------------
  // Wardrobe: praise, the category's burst, its used flag, its part showing the current item,
  // the choice remembered, then checkCompletion.
  void ChangeCharacterItem();
  // Wardrobe: every category and kept look with a remembered choice shows it again (used flags
  // untouched).
  void InitMaintain();
  // The praise timer: when the background runs no action, it runs a delay of (r mod 6) + 3 s
  // and, where the table says so, the praise voice plays.
  void praise();
  void markUsed(int index);
  // Card: part `part` (0-based) visible, showing its current design (a design above the part's
  // count becomes 1), with the small burst at its place.
  void showPart(int part);
  // When the used flags count the table's number: the latch, the phase burst and the next
  // button's reveal; true then, false on every other call.
  bool checkCompletion();

  // --- State -------------------------------------------------------------------------------------
  int usedCount() const;
  bool isUsed(int index) const { return used_[static_cast<size_t>(index)]; }
  bool isComplete() const { return used_[kCompletionLatch]; }
  int toolPage() const { return toolPages_.page(); }
  void setToolPage(int page) { toolPages_.setPage(page); }
  int toolPageCount() const { return static_cast<int>(table_.tools.pages.size()); }
  int itemPage() const { return itemPages_.page(); }
  int currentPart() const { return current_; }       // card: 0-based part; -1 before the first
  int currentCategory() const { return category_; }  // wardrobe: 1-based; 0 = none chosen yet
  int currentItem() const { return item_; }
  int design(int part) const { return designs_[static_cast<size_t>(part)]; }
  void setDesign(int part, int design) {
    designs_[static_cast<size_t>(part)] = design;
    if (static_cast<size_t>(part) < comingDesigns_.size()) prepareComingDesign(part);
  }

  engine::Node* toolLayer() const { return toolLayer_; }
  engine::Sprite* panelPicture(int i) const { return pictures_[static_cast<size_t>(i)]; }
  engine::Sprite* previousArrow() const { return toolPages_.previousArrow(); }
  engine::Sprite* nextArrow() const { return toolPages_.nextArrow(); }
  engine::Sprite* tool(int i) const { return tools_[static_cast<size_t>(i)]; }
  int toolCount() const { return static_cast<int>(tools_.size()); }
  engine::Node* cardLayer() const { return cardLayer_; }
  engine::Sprite* part(int i) const { return parts_[static_cast<size_t>(i)]; }
  engine::Node* itemLayer() const { return itemLayer_; }
  engine::Sprite* upArrow() const { return itemPages_.previousArrow(); }
  engine::Sprite* downArrow() const { return itemPages_.nextArrow(); }
  engine::Sprite* closeButton() const { return close_; }
  // Item k (1-based) of category c (1-based).
  engine::Sprite* item(int c, int k) const;
  // The picture of a table pattern filled with (a, b), or with b alone for a one-"%d" pattern.
  static std::string picture(const char* pattern, int a, int b);

 private:
  void preparePictures();
  // Card variant: the design the next touch of `part`'s tool shows, and its picture prepared.
  int comingDesign(int part) const;
  void prepareComingDesign(int part);
  // Wardrobe variant: every item of `category` (1-based) on the character, prepared once.
  void prepareCategory(int category);
  engine::Vec2 resolve(const PanelPlace& at) const;
  engine::Sprite* makeArrow(engine::Node* parent, const PanelArrow& row);
  int categoryItems() const;
  // The lock of item k of category c in the table's lock scene (0: not locked).
  int lockNumber(int c, int k) const;
  // The point, given in the scene layer's space, in `node`'s parent's space.
  engine::Vec2 inParentOf(const engine::Node* node, engine::Vec2 point) const;

  TouchLayer& scene_;
  const PanelTable& table_;
  engine::Sprite* const& praiseTimer_;
  engine::Sprite* const& nextButton_;
  float panelHeight_ = 0.0f;

  engine::Node* toolLayer_ = nullptr;  // the scene itself without a layer of its own
  std::vector<engine::Sprite*> pictures_;
  std::vector<engine::Sprite*> tools_;
  PagedPanel toolPages_;  // the previous and next arrows

  engine::Node* cardLayer_ = nullptr;
  std::vector<engine::Sprite*> parts_;

  engine::Node* itemLayer_ = nullptr;
  engine::Sprite* close_ = nullptr;
  std::vector<std::vector<engine::Sprite*>> items_;  // [c - 1][k - 1]
  std::vector<engine::Sprite*> keptParts_;
  PagedPanel itemPages_;  // the up (previous) and down (next) arrows; pages of the category

  int current_ = -1;
  int category_ = 0;
  int item_ = 1;
  std::array<int, kUsedFlags> designs_{};
  std::vector<engine::TexturePtr> comingDesigns_;  // card variant: held until the next touch shows it
  std::vector<bool> preparedCategories_;  // wardrobe variant: by category - 1
  std::array<bool, kUsedFlags> used_{};
};
