/*
 * Opens a category of items when its tool is touched, pages through them and puts the chosen one
 * on the character. toolTouch sets category_ and fills the item panel through
 * BottomPanelTouchManage, itemTouch sets item_, and ChangeCharacterItem reads both.
 * CreateBottomPanel must come before CreateSidePanel, which places its board and arrows by the
 * height measured there. Where the two layers stand is itself the state: toolsAnswer and
 * itemsAnswer read positions, not a flag. Categories and items count from 1, the vectors behind
 * them from 0.
 */
#include "levels/kit/wardrobe_panels.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/actions.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/scene_helpers.h"
#include "levels/kit/rewarded_lock.h"
#include "ui/layout.h"
#include "ui/picture_names.h"
#include "ui/touch_layer.h"

namespace {

using engine::Vec2;

// Also the number of slots CreateSidePanel indexes, so the table needs at least this many.
constexpr int kItemsPerPage = 3;

// The item panel's first slide: 1 s, elastic, touches held meanwhile.
constexpr double kSlideSeconds = 1.0;
constexpr float kSlidePeriod = 1.0f;
// Keep this no shorter than kSlideSeconds: without a swap itemsAnswer is true even during the
// slide, and this hold is what keeps touches off the moving panel.
constexpr float kSlideHoldSeconds = 1.0f;

}  // namespace

WardrobePanels::WardrobePanels(TouchLayer& scene, const WardrobeTable& table,
                               engine::Sprite* const& praiseTimer, engine::Sprite* const& nextButton)
    : scene_(scene),
      table_(table),
      tools_(scene, table.tools),
      progress_(scene, table.completion, praiseTimer, nextButton),
      // The item pages follow the category shown; their arrows answer as the tool arrows do.
      itemPages_(scene, {.pages = 1,
                         .pulse = table.tools.arrowPulse,
                         .arrowsWaitForActions = table.tools.arrowsWaitForActions}) {
  // Without its own layer the tool panel's layer is the scene itself, and sliding it away would
  // carry the item panel along.
  assert(!table.items.swap || table.tools.ownLayer);  // the tools need a layer to move
  // The looks kept from another scene, which the character shows again.
  for (const KeptLook& look : table.items.kept)
    if (look.partPattern && look.remembered && *look.remembered > 0)
      scene.preloadTexture(pictureFromPattern(look.partPattern, 0, *look.remembered));
}

// Both numbers must be at least 1, since 0 would wrap round to a huge index. Callers that use
// category_ check it first or loop up to categoryItems, which is 0 while no category is open.
engine::Sprite* WardrobePanels::item(int c, int k) const {
  return items_[static_cast<size_t>(c - 1)][static_cast<size_t>(k - 1)];
}

// --- Building ----------------------------------------------------------------------------------

void WardrobePanels::CreateBottomPanel() { tools_.create(table_.items.swap != nullptr); }

void WardrobePanels::CreateSidePanel() {
  const ItemPanelTable& row = table_.items;
  itemLayer_ = scene_.addChild(engine::Node::create());
  itemLayer_->setPosition(row.parkedX, 0.0f);
  if (row.board.file) {  // a panel without a board shows its items alone
    engine::Sprite* board =
        createSprite(itemLayer_, row.board.file, tools_.resolve(row.board.at), row.board.z, 1.0f, 1.0f);
    board->setFlippedX(row.board.mirrored);
  }
  engine::Sprite* up = tools_.makeArrow(itemLayer_, row.up);
  itemPages_.setArrows(up, tools_.makeArrow(itemLayer_, row.down));
  // Without a swap close_ stays null, which closeTouch takes as having no button.
  if (row.swap) {
    const PanelPicture& close = row.swap->close;
    close_ = createSprite(itemLayer_, close.file, tools_.resolve(close.at), close.z, 1.0f, 1.0f);
  }
  for (size_t c = 0; c < row.categories.size(); ++c) {
    const ItemCategory& category = row.categories[c];
    std::vector<engine::Sprite*> items;
    for (int k = 1; k <= category.items; ++k) {
      // Pages share the same places: item 4 gives (4 - 1) % 3 = 0, the slot of item 1. They do not
      // show over each other because BottomPanelTouchManage reveals one page at a time.
      const Vec2 slot = row.slots[static_cast<size_t>((k - 1) % kItemsPerPage)];
      engine::Sprite* item =
          createSprite(itemLayer_, pictureFromPattern(category.itemPattern, category.fileCategory, k), slot,
                       row.itemZ, 0.0f, 0.0f);
      panel_motion::addBacking(item, row.backing);
      showLockMark(item, lockNumber(static_cast<int>(c) + 1, k));
      items.push_back(item);
    }
    items_.push_back(std::move(items));
  }
}

void WardrobePanels::setCharacterParts(std::vector<engine::Sprite*> parts) { parts_ = std::move(parts); }

void WardrobePanels::setKeptParts(std::vector<engine::Sprite*> parts) { keptParts_ = std::move(parts); }

std::vector<std::string> WardrobePanels::partPictures(int first, int last) const {
  std::vector<std::string> pictures;
  // With no category open, category_ - 1 is -1 and becomes the largest size_t, so the range check
  // below returns an empty list.
  const auto index = static_cast<size_t>(category_ - 1);
  if (index >= table_.items.categories.size()) return pictures;
  const ItemCategory& row = table_.items.categories[index];
  if (!row.partPattern) return pictures;
  for (int k = first; k <= last; ++k) pictures.push_back(pictureFromPattern(row.partPattern, row.fileCategory, k));
  return pictures;
}

// Needs category_ set already, as both the picture list and the item count come from it. Assigning
// the new handle lets go of the one for the category opened before.
void WardrobePanels::prepareCategory() {
  // The category's items answer only once the panel has slid or scaled them in. Those of the page
  // shown are held (BottomPanelTouchManage); the others are painted into the disk cache
  // meanwhile and read back when their page comes.
  categoryOnDisk_ = engine::Director::getInstance()->getTextureCache().keepOnDiskAhead(
      partPictures(1, categoryItems()));
}

void WardrobePanels::InitMaintain() {
  const auto categories = table_.items.categories;
  // Stops at the shorter of the two lists, so a scene may give fewer part sprites than the table
  // has categories.
  for (size_t c = 0; c < categories.size() && c < parts_.size(); ++c) {
    const ItemCategory& row = categories[c];
    // Items count from 1, so a remembered 0 means nothing was chosen and the part is left as the
    // scene made it.
    if (!row.remembered || *row.remembered <= 0) continue;
    parts_[c]->setVisible(true);
    parts_[c]->setTexture(pictureFromPattern(row.partPattern, row.fileCategory, *row.remembered));
  }
  const auto kept = table_.items.kept;
  for (size_t i = 0; i < kept.size() && i < keptParts_.size(); ++i) {
    if (!kept[i].remembered || *kept[i].remembered <= 0) continue;
    keptParts_[i]->setVisible(true);
    keptParts_[i]->setTexture(pictureFromPattern(kept[i].partPattern, 0, *kept[i].remembered));
  }
}

// --- The item panel ----------------------------------------------------------------------------

int WardrobePanels::lockNumber(int c, int k) const {
  const LevelFrameRow* scene = table_.items.lockScene;
  return scene ? itemLockNumber(*scene, c, k) : 0;
}

// The 0 before the first choice makes loops over the items run no times, so the table is not
// indexed with -1.
int WardrobePanels::categoryItems() const {
  if (category_ < 1) return 0;
  return table_.items.categories[static_cast<size_t>(category_ - 1)].items;
}

// Serves both a newly opened category and a turned item page. Set category_ and the item page
// before calling it.
void WardrobePanels::BottomPanelTouchManage() {
  assert(itemLayer_);
  // A panel already resting at x 0 skips the slide and the touch hold, so turning an item page
  // only swaps the items. One caught on its way out has its move stopped and slides back in from
  // where it is.
  if (itemLayer_->getPositionX() != 0.0f) {
    itemLayer_->stopAllActions();
    scene_.HoldTouchOFF(kSlideHoldSeconds);
    itemLayer_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.0), panel_motion::slide(kSlideSeconds, {0.0f, 0.0f}, kSlidePeriod)));
    if (const PanelSwap* swap = table_.items.swap) {
      tools_.layer()->stopAllActions();
      tools_.layer()->runAction(panel_motion::slide(kSlideSeconds, {swap->toolsAwayX, 0.0f}, kSlidePeriod));
    }
  }
  // Items of all categories lie in the same slots, so the whole set is hidden, not just the page
  // being left.
  for (auto& category : items_)
    for (engine::Sprite* item : category) panel_motion::hide(item);

  const int count = categoryItems();
  // Rounds up to whole pages: 6 items give 5 / 3 + 1 = 2 pages, 7 give 6 / 3 + 1 = 3. An empty
  // category still has one page, so the page number stays valid.
  itemPages_.setPageCount(std::max(0, (count - 1) / kItemsPerPage) + 1);
  itemPages_.clampPage();
  itemPages_.showArrows();
  const int itemPage = itemPages_.page();
  if (table_.items.logItemPage) engine::log("SPNextPreviousCount%d", itemPage);
  // With 7 items, page 2 starts at 2 * 3 + 1 = 7 and ends at min(9, 7) = 7, so one item shows.
  // With no items last is 0, below first, and nothing is revealed.
  const int first = itemPage * kItemsPerPage + 1;
  const int last = std::min(first + kItemsPerPage - 1, count);
  for (int k = first; k <= last; ++k) panel_motion::reveal(item(category_, k), table_.items.reveal);
  // What a touch of this page can put on the character; the page before goes (but for what is
  // worn).
  shownItems_.hold(engine::Director::getInstance()->getTextureCache(), partPictures(first, last));
}

// A plain move without the slide's easing or sound, and the tool layer is not touched. Resting
// away from x 0 is what makes the next BottomPanelTouchManage slide the panel in.
void WardrobePanels::parkItemPanel(double seconds) {
  assert(itemLayer_);
  itemLayer_->stopAllActions();
  itemLayer_->runAction(engine::MoveTo::create(seconds, {table_.items.parkedX, 0.0f}));
}

// May be asked before CreateSidePanel has made the layer; the answer is then false.
bool WardrobePanels::isItemPanelSliding() const {
  return itemLayer_ && itemLayer_->getNumberOfRunningActions() != 0;
}

bool WardrobePanels::toolsAnswer() const {
  if (!tools_.answers()) return false;
  return !table_.items.swap || tools_.layer()->getPositionX() == 0.0f;
}

// With a swap this cannot be true together with toolsAnswer, which needs the tool layer at x 0.
// While both layers are between their places, neither side answers.
bool WardrobePanels::itemsAnswer() const {
  if (!table_.items.swap) return true;
  return itemLayer_->getPosition() == Vec2{0.0f, 0.0f} && tools_.layer()->getPositionX() != 0.0f;
}

// --- Touches -----------------------------------------------------------------------------------

bool WardrobePanels::arrowTouch(Vec2 point) {
  // Without a swap the tool arrows are children of the scene and do not move with the tool layer,
  // so they are tried wherever that layer stands.
  if (!(table_.items.swap && !toolsAnswer()) && tools_.turnAt(point)) return true;
  if (itemsAnswer() && itemPages_.turnAt(point) != 0) {
    BottomPanelTouchManage();
    return true;
  }
  return false;
}

int WardrobePanels::toolTouch(Vec2 point) {
  if (!toolsAnswer()) return -1;
  const int i = tools_.toolAt(point);
  if (i < 0) return -1;
  TapButtonSound();
  // Tool i opens category i + 1. It is set before the calls below because prepareCategory and
  // BottomPanelTouchManage work on the current category.
  category_ = i + 1;
  prepareCategory();
  ScaleInOutEffectOnce(tools_.tool(i));
  // Otherwise the new category would open on the page the last one was left at.
  itemPages_.setPage(0);
  BottomPanelTouchManage();
  return i;
}

int WardrobePanels::itemTouch(Vec2 point) {
  if (category_ < 1 || !itemsAnswer()) return 0;
  for (int k = 1; k <= categoryItems(); ++k) {
    engine::Sprite* thumbnail = item(category_, k);
    // Items of other pages are at scale 0, so looping over the whole category can find only those
    // shown. One still growing in or pulsing runs an action and does not answer yet.
    if (thumbnail->getNumberOfRunningActions() != 0 || thumbnail->getScale() <= 0.0f) continue;
    if (!touches(scene_, *thumbnail, point)) continue;
    // A locked item is taken by this same touch: the code goes on to select it without waiting for
    // an outcome.
    useLockedItem(thumbnail, lockNumber(category_, k));
    if (table_.items.itemClicks) TapButtonSound();
    item_ = k;
    ScaleInOutEffectOnce(thumbnail);
    return k;
  }
  return 0;
}

bool WardrobePanels::closeTouch(Vec2 point) {
  // close_ exists only when the table has a swap, so this test also guards the dereference of the
  // swap below.
  if (!close_ || !itemsAnswer() || close_->getNumberOfRunningActions() != 0) return false;
  if (!touches(scene_, *close_, point)) return false;
  const PanelSwap& swap = *table_.items.swap;
  TapButtonSound();
  itemLayer_->stopAllActions();
  itemLayer_->runAction(panel_motion::slide(swap.closeSeconds, {swap.closedX, 0.0f}, swap.closePeriod));
  tools_.layer()->stopAllActions();
  tools_.layer()->runAction(panel_motion::slide(swap.closeSeconds, {0.0f, 0.0f}, swap.closePeriod));
  return true;
}

// Call it after itemTouch has returned a number: opening a category does not reset item_, which
// would still hold the number chosen in the category before.
void WardrobePanels::ChangeCharacterItem() {
  assert(category_ >= 1);
  const ItemCategory& row = table_.items.categories[static_cast<size_t>(category_ - 1)];
  progress_.praise();
  setParticle(&scene_, row.burst, false);
  // An x of 0 or less in the table means the category has no second burst.
  if (row.burst2.x > 0.0f) setParticle(&scene_, row.burst2, false);
  progress_.markUsed(category_ - 1);
  if (static_cast<size_t>(category_) <= parts_.size()) {
    engine::Sprite* part = parts_[static_cast<size_t>(category_ - 1)];
    part->setVisible(true);
    part->setTexture(pictureFromPattern(row.partPattern, row.fileCategory, item_));
  }
  // InitMaintain reads this number back to dress the character again when the panels are next
  // built.
  if (row.remembered) *row.remembered = item_;
  // Comes after markUsed, so that the category just used counts towards completion.
  progress_.checkCompletion();
}
