/*
 * Builds the bride's makeup level out of constant tables and leaves paging, item choice and
 * completion to the shared wardrobe panels. Setup creates the background, then the bride's
 * sprites, then the two panels, and hands the panels her part sprites in category order. A touch
 * goes to the panels, and one that lands on an item comes back through ChangeCharacterItem to
 * change her look. Tools, item rows and part sprites are matched by the same category number, from
 * 1 to 12, so their order must agree.
 */
#include "levels/dressup/makeup_view.h"

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "places/makeup.h"
#include "ui/layout.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// clang-format off
// The tool panel along the bottom (anchored at its bottom edge), its arrows at the two ends and
// twelve tools, two a page, the first two shown from the start.
constexpr PanelPicture kBoard[] = {
    {.file = "panel.png", .at = placeBy(512, 384, -220, -1), .z = 4, .anchorBottom = true},
};
// Odd tools stand on the left and even ones on the right, except on the last page: tool 11 is at x
// 527 and tool 12 at x 221, so that page reads 12, 11 from left to right.
constexpr ToolRow kTools[MakeupView::kCategories] = {
    {"MV_panel_tools_1.png", place(213, 250, -1)},  {"MV_panel_tools_2.png", place(501, 190, -1)},
    {"MV_panel_tools_3.png", place(245, 212, -1)},  {"MV_panel_tools_4.png", place(508, 240, -1)},
    {"MV_panel_tools_5.png", place(219, 200, -1)},  {"MV_panel_tools_6.png", place(504, 234, -1)},
    {"MV_panel_tools_7.png", place(221, 215, -1)},  {"MV_panel_tools_8.png", place(527, 249, -1)},
    {"MV_panel_tools_9.png", place(221, 249, -1)},  {"MV_panel_tools_10.png", place(527, 219, -1)},
    {"MV_panel_tools_11.png", place(527, 229, -1)}, {"MV_panel_tools_12.png", place(221, 199, -1)},
};
// Each pair is the first and last tool of a page, counted from 1 and both included.
constexpr ToolPage kPages[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};

// Category c shows "MV_panelItem_<c>_<k>.png" on the item panel and puts its pattern filled
// with k on the bride; every choice bursts beside her face, the eyes a second time at the eyes.
constexpr Vec2 kBurst{399, 581};
constexpr Vec2 kEyesBurst{454, 627};
// Row c - 1 belongs to category c, so the rows must keep the order of the Category enum. The
// number in a part's file name need not be the category: item 3 of category 7 has the thumbnail
// "MV_panelItem_7_3.png" but the part "MV_UseItem_3_3.png". The crown row sets its own item count,
// 9.
constexpr ItemCategory kCategories[MakeupView::kCategories] = {
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 1, .partPattern = "MV_Hair%d.png", .remembered = &WhichHairTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 2, .partPattern = "MV_Nosering%d.png", .remembered = &WhichNoseRingTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 3, .partPattern = "MV_UseItem_2_%d.png", .remembered = &WhichBlushTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 4, .partPattern = "MV_Earing%d.png", .remembered = &WhichEaringTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 5, .partPattern = "MV_EyeBallUsed%d.png", .remembered = &WhichEyeBallTouch, .burst = kBurst, .burst2 = kEyesBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 6, .partPattern = "MV_UseItem_4_%d.png", .remembered = &WhichEyeLashTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 7, .partPattern = "MV_UseItem_3_%d.png", .remembered = &WhichEyeShadowTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 8, .partPattern = "MV_UseItem_5_%d.png", .remembered = &WhichLipstickTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 9, .partPattern = "MV_Necklace%d.png", .remembered = &WhichNecklaceTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 10, .partPattern = "MV_Bindi%d.png", .remembered = &WhichBindiTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 11, .items = 9, .partPattern = "MV_Mukoot%d.png", .remembered = &WhichCrownTouch, .burst = kBurst},
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 12, .partPattern = "MV_Tika%d.png", .remembered = &WhichTikaTouch, .burst = kBurst},
};
// The item panel waits off screen to the left; items 1, 4, 7, 10 take the top slot. It stands
// with its down arrow just clear of the tool board's top edge (y 260), which is drawn over it.
constexpr ItemPanelTable kItems{
    .lockScene = &rows::MakeupView,
    .parkedX = -1300,
    .board = {.file = "SP_panel.png", .at = place(676, 621), .mirrored = true},
    .up = {.file = "Next.png", .at = place(674, 945), .rotation = -90, .startsEnabled = false},
    .down = {.file = "Next.png", .at = place(674, 300), .rotation = 90},
    .slots = {Vec2{674, 832}, Vec2{674, 622}, Vec2{674, 412}},
    .reveal = {.ease = Ease::ElasticOut, .period = 0.8f, .scale = 0.8f, .seconds = 0.8},
    .categories = kCategories,
};
// The next button is set to appear by opacity because its pulse already runs from init; the
// completion entry therefore gives no peak or duration.
constexpr WardrobeTable kPanels{
    .tools = {.pictures = kBoard,
              .previous = {.file = "Next.png", .at = place(49, 280, -1), .z = 4, .mirrored = true, .startsEnabled = false},
              .next = {.file = "Next.png", .at = place(718, 280, -1), .z = 4},
              .tools = kTools,
              .toolZ = 4,
              .pages = kPages,
              .reveal = {.ease = Ease::ElasticIn, .period = 0.2f, .scale = 1.1f, .seconds = 0.2}},
    .items = kItems,
    .completion = {.usedCount = MakeupView::kCategories, .praise = Praise::TimerOnly, .next = {.byOpacity = true}},
};

// clang-format on

// The next button waits unseen, pulsing, until the level completes.
constexpr float kNextPeak = 1.1f;
constexpr double kNextHalfSeconds = 1.0;

}  // namespace

MakeupView::MakeupView() : LevelFrame(rows::MakeupView), panels_(*this, kPanels, background_, nextButton_) {}

std::unique_ptr<engine::Scene> MakeupView::createScene() { return createSceneHolding<MakeupView>(); }

// The frame's init must succeed before nextButton_ is used; on failure the pulse is never started.
bool MakeupView::init() {
  if (!LevelFrame::init()) return false;
  nextButton_->runAction(pulseForever(kNextPeak, kNextHalfSeconds));
  return true;
}

bool MakeupView::createLevel() {
  createBackground("Makeup bg.jpg");
  CreateCharacter();
  panels_.CreateBottomPanel();
  panels_.CreateSidePanel();
  // parts_ is filled by CreateCharacter, so this has to follow it; earlier, the list would hold
  // null pointers.
  panels_.setCharacterParts({parts_.begin(), parts_.end()});
  // Picture 0 is the board, the single entry of kBoard; on tall screens it is stretched in height
  // alone.
  if (isIphone5) panels_.tools().picture(0)->setScaleY(kTallScaleY);
  panels_.InitMaintain();
  return true;
}

void MakeupView::CreateCharacter() {
  characterLayer_ = addChild(engine::Node::create());
  for (const places::makeup::BridePicture& row : places::makeup::kBride) {
    // A negative design marks a row whose picture is already a complete file name; from 0 up, the
    // name is made from the picture and that number.
    const std::string picture = row.design < 0 ? row.picture : numberedPicture(row.picture, row.design);
    engine::Sprite* sprite = createSprite(characterLayer_, picture, row.at, row.z, 1.0f, 1.0f);
    sprite->setVisible(row.visible);
    // Categories count from 1 and slots from 0, so the tika, category 12, goes to slot 11. Rows
    // with category 0 or below are drawn but get no slot. A category above 12 would write past the
    // array.
    if (row.category > 0) parts_[static_cast<size_t>(row.category - 1)] = sprite;
  }
}

// Arrows, tools and items are all offered every touch, with no early return, and the results of
// the first two are ignored. A result above 0 from itemTouch means an item was chosen.
void MakeupView::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  panels_.arrowTouch(point);
  panels_.toolTouch(point);
  if (panels_.itemTouch(point) > 0) ChangeCharacterItem();
}

void MakeupView::ChangeCharacterItem() {
  // Hair is the one category whose item number is logged, before the panels apply the choice.
  if (panels_.currentCategory() == kHair) engine::log("%d", panels_.currentItem());
  panels_.ChangeCharacterItem();
}
