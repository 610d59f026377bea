/*
 * Runs a scene's paged tools and, as its table says, a card whose parts change design or a side
 * panel of pictures sorted by category. Construction prepares pictures; the scene then builds the
 * layers, the tool panel first, because places may count its height. Touches go through the arrow,
 * tool, item and close handlers, which record the current part, category or item; showPart or
 * ChangeCharacterItem then puts that choice on screen. The used flags gathered on the way decide
 * completion. Layer positions, scales and running actions double as state: they tell which touches
 * are answered.
 */
#include "levels/kit/item_panels.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "levels/kit/rewarded_lock.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"
#include "ui/touch_layer.h"

namespace {

using engine::Vec2;

// Also the number of slots the item table has to give, since an item's slot is its number modulo
// this.
constexpr int kItemsPerPage = 3;
constexpr int kDesignCycle = 10;

// A card tool's press: down to 0.8 and back to 1.0, 0.1 s each.
constexpr float kPressScale = 0.8f;
constexpr double kPressSeconds = 0.1;

// The item panel's first slide: 1 s, elastic, touches held meanwhile.
constexpr double kSlideSeconds = 1.0;
constexpr float kSlidePeriod = 1.0f;
constexpr float kSlideHoldSeconds = 1.0f;
const char* const kSlideSound = "object in.mp3";

// The praise timer runs 3 to 8 s.
constexpr uint32_t kPraiseSpread = 6;
constexpr double kPraiseMinSeconds = 3.0;

// An ease other than ElasticOut is played as ElasticIn.
std::unique_ptr<engine::ActionInterval> eased(const ScaleReveal& reveal) {
  auto scale = engine::ScaleTo::create(reveal.seconds, reveal.scale);
  if (reveal.ease == Ease::ElasticOut) return engine::EaseElasticOut::create(std::move(scale), reveal.period);
  return engine::EaseElasticIn::create(std::move(scale), reveal.period);
}

void reveal(engine::Node* node, const ScaleReveal& how) { node->runAction(eased(how)); }

// A panel layer's elastic move, the slide sound playing as it starts.
std::unique_ptr<engine::ActionInterval> slide(double seconds, Vec2 to, float period) {
  // Spawn starts the move and the sound together; the whole lasts as long as the move.
  return engine::Spawn::create(engine::EaseElasticInOut::create(engine::MoveTo::create(seconds, to), period),
                               engine::CallFunc::create([] { PlaySound(kSlideSound); }));
}

// A backing picture behind `sprite`, its child at its centre, so that it scales and hides with it.
void addBacking(engine::Sprite* sprite, const char* backing) {
  if (!backing) return;
  const engine::Size size = sprite->getContentSize();
  createSprite(sprite, backing, {size.width * 0.5f, size.height * 0.5f}, -1, 1.0f, 1.0f)
      ->setName(ItemPanels::kBackingName);
}

// Actions are stopped first, or a scale still running would bring the node back after it was set
// to 0.
void hide(engine::Node* node) {
  node->stopAllActions();
  node->setScale(0.0f);
}

// Both arrow pairs answer as the tool panel's row says (the item pages follow the category shown).
PagedPanelRow pagingOf(const ToolPanelTable& tools, int pages) {
  return {.pages = pages,
          .pulse = tools.arrowPulse,
          .arrowsWaitForActions = tools.arrowsWaitForActions};
}

}  // namespace

// The item pages start with a count of 1, because no category is open yet; BottomPanelTouchManage
// sets the real count.
ItemPanels::ItemPanels(TouchLayer& scene, const PanelTable& table, engine::Sprite* const& praiseTimer,
                       engine::Sprite* const& nextButton)
    : scene_(scene),
      table_(table),
      praiseTimer_(praiseTimer),
      nextButton_(nextButton),
      toolPages_(scene, pagingOf(table.tools, static_cast<int>(table.tools.pages.size()))),
      itemPages_(scene, pagingOf(table.tools, 1)) {
  if (table_.card) {
    const auto parts = table_.card->parts;
    for (size_t i = 0; i < parts.size() && i < designs_.size(); ++i) designs_[i] = parts[i].startDesign;
  }
  preparePictures();
}

// Has to predict what toolTouch and showPart will do together. With 4 designs and design 4 shown,
// 5 is above the part's count and gives 1; with 10 designs, 11 passes the cycle and also gives 1.
int ItemPanels::comingDesign(int part) const {
  // As a tool touch and showPart move it on.
  int design = designs_[static_cast<size_t>(part)] + 1;
  if (design > kDesignCycle) design = 1;
  return design > table_.card->parts[static_cast<size_t>(part)].designs ? 1 : design;
}

void ItemPanels::prepareComingDesign(int part) {
  // A card part cycles through its designs one touch at a time, so only the next one is painted
  // ahead (all ten of every part would hold tens of megabytes); the one shown stays with its sprite.
  comingDesigns_[static_cast<size_t>(part)] = engine::Director::getInstance()->getTextureCache().prepare(
      picture(table_.card->partPattern, part + 1, comingDesign(part)));
}

// `category` counts from 1. Its pictures are requested once: the flag set here makes a later
// opening of the same category return early.
void ItemPanels::prepareCategory(int category) {
  const ItemCategory& row = table_.items->categories[static_cast<size_t>(category - 1)];
  const auto index = static_cast<size_t>(category - 1);
  if (preparedCategories_.size() <= index) preparedCategories_.resize(table_.items->categories.size());
  if (preparedCategories_[index] || !row.partPattern) return;
  preparedCategories_[index] = true;
  for (int k = 1; k <= row.items; ++k) scene_.preloadTexture(picture(row.partPattern, row.fileCategory, k));
}

void ItemPanels::preparePictures() {
  // What a touch can put on the card or the character: the design each card part shows next,
  // the looks kept from another scene, and the pictures a tool page swaps in. A category's items
  // are prepared when its tool opens it (prepareCategory): its items answer only once the panel
  // has slid or scaled them in, and all twelve categories of a scene would hold tens of megabytes.
  for (const PanelPicture& picture : table_.tools.pictures)
    if (picture.swapFile) scene_.preloadTexture(picture.swapFile);
  if (table_.card) {
    comingDesigns_.resize(table_.card->parts.size());
    for (size_t i = 0; i < table_.card->parts.size(); ++i) prepareComingDesign(static_cast<int>(i));
  }
  if (!table_.items) return;
  // A remembered number of 0 or less means that nothing was chosen, so there is no picture to
  // load.
  for (const KeptLook& look : table_.items->kept)
    if (look.partPattern && look.remembered && *look.remembered > 0)
      scene_.preloadTexture(picture(look.partPattern, 0, *look.remembered));
}

// A pattern with one %d receives `b` and drops `a`; with two it receives both in order. So
// "p%d_%d" with 2 and 5 gives "p2_5", while "p%d" gives "p5". Placeholders are found as the
// literal text %d, and a name is cut at 159 characters.
std::string ItemPanels::picture(const char* pattern, int a, int b) {
  char name[160];
  const char* first = std::strstr(pattern, "%d");
  const bool two = first && std::strstr(first + 2, "%d");
  if (two)
    std::snprintf(name, sizeof name, pattern, a, b);
  else
    std::snprintf(name, sizeof name, pattern, b);
  return name;
}

// The panel's height counts as 0 until CreateBottomPanel has made its first picture, so places
// that use it must be resolved after that. With y 10, perPanelHeight 0.5, a height of 200 and no
// tall share, the result is 110.
Vec2 ItemPanels::resolve(const PanelPlace& at) const {
  return {byOrientation(at.xLandscape, at.xPortrait),
          at.y + at.perT * scene_.tallOffset() + at.perPanelHeight * panelHeight_};
}

// A node's bounding box is in its parent's space, and the panel layers move, so a touch point goes
// through world space before it is compared.
Vec2 ItemPanels::inParentOf(const engine::Node* node, Vec2 point) const {
  return node->getParent()->convertToNodeSpace(scene_.convertToWorldSpace(point));
}

// Both numbers count from 1 and are not checked here; callers keep `k` within the category's
// items.
engine::Sprite* ItemPanels::item(int c, int k) const {
  return items_[static_cast<size_t>(c - 1)][static_cast<size_t>(k - 1)];
}

// --- Building ----------------------------------------------------------------------------------

void ItemPanels::CreateBottomPanel() {
  const ToolPanelTable& row = table_.tools;
  // Without a layer of its own the panel's pictures and tools become children of the scene itself,
  // so nothing can slide them as a group.
  toolLayer_ = row.ownLayer ? scene_.addChild(engine::Node::create()) : &scene_;
  for (const PanelPicture& picture : row.pictures) {
    engine::Sprite* sprite = createSprite(toolLayer_, picture.file, {}, picture.z, 1.0f, 1.0f);
    if (picture.anchorBottom) sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setFlippedX(picture.mirrored);
    // The first picture gives the height before its own place is resolved, so that place may count
    // the height too.
    if (pictures_.empty()) panelHeight_ = sprite->getContentSize().height;
    sprite->setPosition(resolve(picture.at));
    pictures_.push_back(sprite);
  }
  engine::Node* arrowParent = row.arrowsInToolLayer ? toolLayer_ : &scene_;
  engine::Sprite* previous = makeArrow(arrowParent, row.previous);
  toolPages_.setArrows(previous, makeArrow(arrowParent, row.next));

  // A table without pages is treated as one page holding the whole set of tools.
  const ToolPage first = row.pages.empty() ? ToolPage{1, static_cast<int>(row.tools.size())} : row.pages[0];
  for (size_t i = 0; i < row.tools.size(); ++i) {
    engine::Sprite* tool =
        createSprite(toolLayer_, row.tools[i].file, resolve(row.tools[i].home), row.toolZ, 1.0f, 1.0f);
    const int number = static_cast<int>(i) + 1;
    // Tools of later pages are made at scale 0 and wait for BPNextPreviousManage to reveal them.
    if (number < first.first || number > first.last) tool->setScale(0.0f);
    addBacking(tool, row.backing);
    tools_.push_back(tool);
  }
}

engine::Sprite* ItemPanels::makeArrow(engine::Node* parent, const PanelArrow& row) {
  // A row without a picture means no arrow, and the paging is handed nullptr for it.
  if (!row.file) return nullptr;
  engine::Sprite* arrow = createSprite(parent, row.file, resolve(row.at), row.z, 1.0f, 1.0f);
  arrow->setFlippedX(row.mirrored);
  arrow->setRotation(row.rotation);
  PagedPanel::setEnabled(arrow, row.startsEnabled);
  return arrow;
}

void ItemPanels::CreateCard() {
  assert(table_.card);
  cardLayer_ = scene_.addChild(engine::Node::create());
  for (const CardPart& row : table_.card->parts) {
    // Parts are stored in table order, so a part's index equals that of the tool that changes it.
    engine::Sprite* part = createSprite(cardLayer_, row.startPicture, resolve(row.at), row.z, 1.0f, 1.0f);
    part->setVisible(row.visible);
    parts_.push_back(part);
  }
}

void ItemPanels::CreateSidePanel() {
  assert(table_.items);
  const ItemPanelTable& row = *table_.items;
  assert(!row.swap || (table_.tools.ownLayer && toolLayer_));  // the tools need a layer to move
  itemLayer_ = scene_.addChild(engine::Node::create());
  // The panel waits at parkedX. An x other than 0 is what later tells BottomPanelTouchManage to
  // slide it in.
  itemLayer_->setPosition(row.parkedX, 0.0f);
  if (row.board.file) {  // a panel without a board shows its items alone
    engine::Sprite* board =
        createSprite(itemLayer_, row.board.file, resolve(row.board.at), row.board.z, 1.0f, 1.0f);
    board->setFlippedX(row.board.mirrored);
  }
  engine::Sprite* up = makeArrow(itemLayer_, row.up);
  itemPages_.setArrows(up, makeArrow(itemLayer_, row.down));
  // The close button exists only where the panel and the tools swap places; elsewhere close_ stays
  // null and closeTouch refuses.
  if (row.swap) {
    const PanelPicture& close = row.swap->close;
    close_ = createSprite(itemLayer_, close.file, resolve(close.at), close.z, 1.0f, 1.0f);
  }
  if (row.sidePanelLogs[0]) engine::log("%s", row.sidePanelLogs[0]);

  for (size_t c = 0; c < row.categories.size(); ++c) {
    const ItemCategory& category = row.categories[c];
    std::vector<engine::Sprite*> items;
    for (int k = 1; k <= category.items; ++k) {
      // Pages share the same slots: items 2, 5 and 8 all sit in the second one. They start at
      // scale 0, and the paging decides which of them is shown.
      const Vec2 slot = row.slots[static_cast<size_t>((k - 1) % kItemsPerPage)];
      engine::Sprite* item = createSprite(itemLayer_, picture(category.itemPattern, category.fileCategory, k),
                                          slot, row.itemZ, 0.0f, 0.0f);
      addBacking(item, row.backing);
      showLockMark(item, lockNumber(static_cast<int>(c) + 1, k));
      items.push_back(item);
    }
    items_.push_back(std::move(items));
  }
  if (row.sidePanelLogs[1]) engine::log("%s", row.sidePanelLogs[1]);
}

// The order matters: the sprite at index 0 wears the choice of category 1, and so on. A shorter
// list leaves the later categories without a sprite to change.
void ItemPanels::setCharacterParts(std::vector<engine::Sprite*> parts) { parts_ = std::move(parts); }

void ItemPanels::setKeptParts(std::vector<engine::Sprite*> parts) { keptParts_ = std::move(parts); }

// --- Paging ------------------------------------------------------------------------------------

void ItemPanels::BPNextPreviousManage() {
  // Resets the whole set of tools, then reveals those of the current page, so it serves both a
  // page turn and showing the same page again.
  const ToolPanelTable& row = table_.tools;
  // A tool stopped on its way home (scissors let go a moment before the page turned) is put
  // there, so that it shows at its home when its page comes back.
  for (size_t i = 0; i < tools_.size(); ++i) {
    hide(tools_[i]);
    tools_[i]->setPosition(resolve(row.tools[i].home));
  }
  // The page is brought into range before it is read, because it indexes the table's pages below.
  toolPages_.clampPage();
  toolPages_.showArrows();
  const int toolPage = toolPages_.page();
  for (size_t i = 0; i < row.pictures.size(); ++i) {
    const PanelPicture& picture = row.pictures[i];
    // A negative swapPage marks a picture that keeps its file on every page.
    if (picture.swapPage >= 0)
      pictures_[i]->setTexture(toolPage == picture.swapPage ? picture.swapFile : picture.file);
  }
  if (row.pages.empty()) return;
  const ToolPage page = row.pages[static_cast<size_t>(toolPage)];
  // The second bound lets a page's last number exceed the tools that exist.
  for (int number = page.first; number <= page.last && number <= toolCount(); ++number) {
    if (row.logShownTools) engine::log("%d", number - 1);
    reveal(tools_[static_cast<size_t>(number - 1)], row.reveal);
  }
}

int ItemPanels::lockNumber(int c, int k) const {
  const LevelFrameRow* scene = table_.items ? table_.items->lockScene : nullptr;
  // 0 stands for an item without a lock, as in a table that names no lock scene.
  return scene ? itemLockNumber(*scene, c, k) : 0;
}

int ItemPanels::categoryItems() const {
  // Before a category is opened there are 0 items, so loops over them do nothing.
  if (!table_.items || category_ < 1) return 0;
  return table_.items->categories[static_cast<size_t>(category_ - 1)].items;
}

// Brings the item panel in if it is away and shows the current page of the open category. Opening
// a category and turning an item page both end here; on a page turn the panel already rests at 0,
// so the slide is skipped.
void ItemPanels::BottomPanelTouchManage() {
  assert(table_.items && itemLayer_);
  const PanelSwap* swap = table_.items->swap;
  if (itemLayer_->getPositionX() != 0.0f) {
    itemLayer_->stopAllActions();
    scene_.HoldTouchOFF(kSlideHoldSeconds);
    itemLayer_->runAction(engine::Sequence::create(engine::DelayTime::create(0.0),
                                                   slide(kSlideSeconds, {0.0f, 0.0f}, kSlidePeriod)));
    // In a swapping scene the tools leave as the items arrive, with the same time and period, so
    // the two layers move as one.
    if (swap) {
      toolLayer_->stopAllActions();
      toolLayer_->runAction(slide(kSlideSeconds, {swap->toolsAwayX, 0.0f}, kSlidePeriod));
    }
  }
  // The items of every category are hidden, not just the open one's, because they share the same
  // slots.
  for (auto& category : items_)
    for (engine::Sprite* item : category) hide(item);

  const int count = categoryItems();
  // Seven items give (7 - 1) / 3 + 1 = 3 pages, and 0 items still give 1. The count is set before
  // the clamp, which depends on it.
  itemPages_.setPageCount(std::max(0, (count - 1) / kItemsPerPage) + 1);
  itemPages_.clampPage();
  itemPages_.showArrows();
  const int itemPage = itemPages_.page();
  if (table_.items->logItemPage) engine::log("SPNextPreviousCount%d", itemPage);
  const int first = itemPage * kItemsPerPage + 1;
  // The last page may be short: with 7 items, page 2 starts at 7 and ends at min(9, 7) = 7.
  const int last = std::min(first + kItemsPerPage - 1, count);
  for (int k = first; k <= last; ++k) reveal(item(category_, k), table_.items->reveal);
}

// A plain move without the slide's sound or elastic ease. The tool layer is left where it is.
void ItemPanels::parkItemPanel(double seconds) {
  assert(table_.items && itemLayer_);
  itemLayer_->stopAllActions();
  itemLayer_->runAction(engine::MoveTo::create(seconds, {table_.items->parkedX, 0.0f}));
}

bool ItemPanels::isItemPanelSliding() const {
  return itemLayer_ && itemLayer_->getNumberOfRunningActions() != 0;
}

// A tool layer of its own must rest at y 0, and in a swapping scene at x 0 as well. So tools are
// deaf while they are away.
bool ItemPanels::toolsAnswer() const {
  const ToolPanelTable& row = table_.tools;
  if (row.ownLayer && toolLayer_->getPositionY() != 0.0f) return false;
  const bool swaps = table_.items && table_.items->swap;
  return !swaps || toolLayer_->getPositionX() == 0.0f;
}

// Without a swap the items answer wherever the panel is. With one, the item layer must be exactly
// at the origin and the tools away from x 0, so that both sets do not answer the same touch.
bool ItemPanels::itemsAnswer() const {
  if (!table_.items || !table_.items->swap) return true;
  return itemLayer_->getPosition() == engine::Vec2{0.0f, 0.0f} && toolLayer_->getPositionX() != 0.0f;
}

// --- Touches -----------------------------------------------------------------------------------

bool ItemPanels::arrowTouch(Vec2 point) {
  const bool swaps = table_.items && table_.items->swap;
  // Tool arrows are tried first. In a swapping scene they are passed over while the tools are
  // away, so that a touch can reach the item arrows.
  if (!(swaps && !toolsAnswer()) && toolPages_.turnAt(point) != 0) {
    BPNextPreviousManage();
    return true;
  }
  if (itemsAnswer() && itemPages_.turnAt(point) != 0) {
    BottomPanelTouchManage();
    return true;
  }
  return false;
}

int ItemPanels::toolTouch(Vec2 point) {
  const ToolPanelTable& row = table_.tools;
  if (!toolsAnswer()) return -1;
  for (int i = 0; i < toolCount(); ++i) {
    engine::Sprite* tool = tools_[static_cast<size_t>(i)];
    // A tool still moving or scaling is deaf, which keeps a second touch from stacking another
    // press on it. The scale test passes over tools hidden on other pages.
    if (tool->getNumberOfRunningActions() != 0 || tool->getScale() <= row.toolMinScale) continue;
    if (row.dimmedToolsDeaf && tool->getOpacity() <= kDisabled) continue;
    if (!tool->getBoundingBox().containsPoint(inParentOf(tool, point))) continue;
    TapButtonSound();
    // With a card the touch only moves the design number on, and the scene calls showPart to
    // display it. Without a card the tool opens its category at once.
    if (table_.card) {
      current_ = i;
      tool->runAction(engine::Sequence::create(engine::ScaleTo::create(kPressSeconds, kPressScale),
                                               engine::ScaleTo::create(kPressSeconds, 1.0f)));
      int& design = designs_[static_cast<size_t>(i)];
      // The cycle runs to 10 whatever the part's own count; showPart brings a number above that
      // count back to 1.
      if (++design > kDesignCycle) design = 1;
      engine::log("whichThumb %d WhihNumber%d", i + 1, design);
    } else {
      category_ = i + 1;
      prepareCategory(category_);
      ScaleInOutEffectOnce(tool);
      // The page is set back before the panel is laid out, or the new category would open on the
      // page the last one was left at.
      itemPages_.setPage(0);
      BottomPanelTouchManage();
    }
    return i;
  }
  return -1;
}

// Returns the item's number from 1, or 0 when nothing was hit. The choice is only recorded in
// item_; ChangeCharacterItem puts it on the character.
int ItemPanels::itemTouch(Vec2 point) {
  if (!table_.items || category_ < 1 || !itemsAnswer()) return 0;
  for (int k = 1; k <= categoryItems(); ++k) {
    engine::Sprite* thumbnail = item(category_, k);
    // The loop covers the whole category, so this scale test is what passes over items of other
    // pages lying in the same slots.
    if (thumbnail->getNumberOfRunningActions() != 0 || thumbnail->getScale() <= 0.0f) continue;
    if (!thumbnail->getBoundingBox().containsPoint(inParentOf(thumbnail, point))) continue;
    useLockedItem(thumbnail, lockNumber(category_, k));
    if (table_.items->itemClicks) TapButtonSound();
    item_ = k;
    ScaleInOutEffectOnce(thumbnail);
    return k;
  }
  return 0;
}

bool ItemPanels::closeTouch(Vec2 point) {
  if (!close_ || !itemsAnswer() || close_->getNumberOfRunningActions() != 0) return false;
  if (!close_->getBoundingBox().containsPoint(inParentOf(close_, point))) return false;
  const PanelSwap& swap = *table_.items->swap;
  TapButtonSound();
  // Both layers drop their running moves before the new slides, since two moves on one layer would
  // fight over its position.
  itemLayer_->stopAllActions();
  itemLayer_->runAction(slide(swap.closeSeconds, {swap.closedX, 0.0f}, swap.closePeriod));
  toolLayer_->stopAllActions();
  toolLayer_->runAction(slide(swap.closeSeconds, {0.0f, 0.0f}, swap.closePeriod));
  return true;
}

// --- Choices -------------------------------------------------------------------------------------

void ItemPanels::praise() {
  const Praise kind = table_.completion.praise;
  engine::Sprite* timer = praiseTimer_;
  // The timer sprite's running action is the gate: while it lasts, further choices bring no new
  // praise.
  if (kind == Praise::None || !timer || timer->getNumberOfRunningActions() != 0) return;
  // The remainder is 0 to 5, so the wait is a whole number of seconds from 3 to 8.
  timer->runAction(
      engine::DelayTime::create(static_cast<double>(engine::random32() % kPraiseSpread) + kPraiseMinSeconds));
  if (kind == Praise::TimerAndVoice) AppriciationSound(&scene_);
}

// Marking the same index again changes nothing, so repeated choices in one category count once.
void ItemPanels::markUsed(int index) { used_[static_cast<size_t>(index)] = true; }

// The completion latch is one of these flags and is counted as well; checkCompletion relies on
// that.
int ItemPanels::usedCount() const { return static_cast<int>(std::count(used_.begin(), used_.end(), true)); }

// Shows the design toolTouch has moved on to. For a part with 4 designs, a 5 becomes 1 and is
// stored back, so the next touch goes on to 2.
void ItemPanels::showPart(int index) {
  assert(table_.card);
  const CardPart& row = table_.card->parts[static_cast<size_t>(index)];
  int& design = designs_[static_cast<size_t>(index)];
  if (design > row.designs) design = 1;
  engine::Sprite* sprite = part(index);
  sprite->setVisible(true);
  sprite->setTexture(picture(table_.card->partPattern, index + 1, design));
  // Runs after the design is corrected, which the prediction reads, and after the sprite has taken
  // its picture, because the prepared one is replaced here.
  prepareComingDesign(index);
  setParticle(&scene_, scene_.convertToNodeSpace(cardLayer_->convertToWorldSpace(sprite->getPosition())),
              false);
}

// Needs a category opened by toolTouch and an item picked by itemTouch, as both numbers go into
// the picture's name.
void ItemPanels::ChangeCharacterItem() {
  assert(table_.items && category_ >= 1);
  const ItemCategory& row = table_.items->categories[static_cast<size_t>(category_ - 1)];
  praise();
  setParticle(&scene_, row.burst, false);
  // A second burst whose x is 0 or less counts as absent.
  if (row.burst2.x > 0.0f) setParticle(&scene_, row.burst2, false);
  markUsed(category_ - 1);
  // A category without a sprite still counts as used and is still remembered.
  if (static_cast<size_t>(category_) <= parts_.size()) {
    engine::Sprite* part = parts_[static_cast<size_t>(category_ - 1)];
    part->setVisible(true);
    part->setTexture(picture(row.partPattern, row.fileCategory, item_));
  }
  // The number is stored outside the panel, which is what lets InitMaintain put the same look back
  // on.
  if (row.remembered) *row.remembered = item_;
  checkCompletion();
}

// Puts remembered looks back on the sprites. It sets no used flags, so a restored look does not
// count towards completion.
void ItemPanels::InitMaintain() {
  if (!table_.items) return;
  const auto categories = table_.items->categories;
  for (size_t c = 0; c < categories.size() && c < parts_.size(); ++c) {
    const ItemCategory& row = categories[c];
    if (!row.remembered || *row.remembered <= 0) continue;
    parts_[c]->setVisible(true);
    parts_[c]->setTexture(picture(row.partPattern, row.fileCategory, *row.remembered));
  }
  const auto kept = table_.items->kept;
  for (size_t i = 0; i < kept.size() && i < keptParts_.size(); ++i) {
    if (!kept[i].remembered || *kept[i].remembered <= 0) continue;
    keptParts_[i]->setVisible(true);
    // The number goes in as the second value, so a pattern with a single %d receives it and the 0
    // is dropped.
    keptParts_[i]->setTexture(picture(kept[i].partPattern, 0, *kept[i].remembered));
  }
}

bool ItemPanels::checkCompletion() {
  // The test is for equality on purpose. With a usedCount of 12, the twelfth flag passes; the
  // latch then makes the count 13, so later calls return false and the final burst and reveal do
  // not repeat.
  if (usedCount() != table_.completion.usedCount) return false;
  used_[kCompletionLatch] = true;
  setParticle(&scene_, {0.0f, 0.0f}, true);
  const NextReveal& how = table_.completion.next;
  // Completion still holds without a next button; there is just nothing to reveal.
  if (!nextButton_) return true;
  if (how.byOpacity)
    nextButton_->setOpacity(255);
  else
    nextButton_->runAction(pulseForever(how.peak, how.halfSeconds));
  return true;
}
