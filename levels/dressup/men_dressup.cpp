#include "levels/dressup/men_dressup.h"

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;

// clang-format off
// The four tools stand one above the other at the left edge, every one on the only page.
constexpr ToolRow kTools[MenDressup::kParts] = {
    {"MDV_Panel_item_1.png", place(74, 787)}, {"MDV_Panel_item_2.png", place(74, 617)},
    {"MDV_Panel_item_3.png", place(74, 447)}, {"MDV_Panel_item_4.png", place(74, 277)},
};
constexpr ToolPage kPages[] = {{1, MenDressup::kParts}};

// Thumbnail k of category c is "MDV_Panel<c>_Thumb<k>.png" and dresses part c in
// "MDV_Panel<c>_UI<k>.png"; no choice outlives the visit.
constexpr Vec2 kBurst{382, 759};
constexpr ItemCategory kCategories[MenDressup::kParts] = {
    {.itemPattern = "MDV_Panel%d_Thumb%d.png", .fileCategory = 1, .partPattern = "MDV_Panel%d_UI%d.png", .burst = kBurst},
    {.itemPattern = "MDV_Panel%d_Thumb%d.png", .fileCategory = 2, .partPattern = "MDV_Panel%d_UI%d.png", .burst = kBurst},
    {.itemPattern = "MDV_Panel%d_Thumb%d.png", .fileCategory = 3, .partPattern = "MDV_Panel%d_UI%d.png", .burst = kBurst},
    {.itemPattern = "MDV_Panel%d_Thumb%d.png", .fileCategory = 4, .partPattern = "MDV_Panel%d_UI%d.png", .burst = kBurst},
};
// The item panel waits off screen to the right; items 1, 4, 7, 10 take the top slot. An item's
// touch makes no click (the burst and the groom's new clothes answer it).
constexpr ItemPanelTable kItems{
    .lockScene = &rows::MenDressup,
    .parkedX = 1300,
    .up = {.file = "Next.png", .at = place(683, 845), .rotation = -90, .startsEnabled = false},
    .down = {.file = "Next.png", .at = place(683, 199), .rotation = 90},
    .slots = {Vec2{683, 702}, Vec2{683, 522}, Vec2{683, 342}},
    .backing = "MD_thamb.png",
    .reveal = {.ease = Ease::ElasticOut, .period = 0.8f, .scale = 1.0f, .seconds = 0.8},
    .categories = kCategories,
    .itemClicks = false,
};
constexpr WardrobeTable kPanels{
    .tools = {.ownLayer = true, .tools = kTools, .backing = "MD_thamb.png", .pages = kPages},
    .items = kItems,
    .completion = {.usedCount = MenDressup::kParts, .praise = Praise::None, .next = {.peak = 0.9f}},
};

// The groom, in his layer: the face, then the parts at their places.
struct GroomPart {
  const char* picture;
  Vec2 at;
  bool visible;
};
constexpr GroomPart kGroom[MenDressup::kParts] = {
    {"MDV_Panel1_UI0.png", {389, 395}, true},
    {"MDV_Panel2_UI1.png", {397, 651}, false},
    {"MDV_Panel3_UI1.png", {402, 937}, false},
    {"MDV_Panel4_UI1.png", {389, 952}, false},
};
// clang-format on
constexpr Vec2 kFace{394, 829};
constexpr int kFaceZ = 2;
constexpr int kPartZ = 3;
constexpr Vec2 kTallGroomAt{50, 0};
constexpr float kTallGroomScale = 1.2f;

}  // namespace

MenDressup::MenDressup()
    : LevelFrame(rows::MenDressup), panels_(*this, kPanels, background_, nextButton_) {}

std::unique_ptr<engine::Scene> MenDressup::createScene() { return createSceneHolding<MenDressup>(); }

bool MenDressup::createLevel() {
  createBackground("MD_Bg.jpg");
  // A layer of the screen's size: its tall-screen scale grows the groom about the screen's centre.
  groomLayer_ = addChild(engine::Layer::create());
  if (isIphone5) {
    groomLayer_->setPosition(kTallGroomAt);
    groomLayer_->setScale(kTallGroomScale);
  }
  engine::log("tavrin1");
  face_ = createSprite(groomLayer_, "MD_Face.png", kFace, kFaceZ, 1.0f, 1.0f);
  engine::log("tavrin2");
  for (int c = 1; c <= kParts; ++c) {
    const GroomPart& row = kGroom[c - 1];
    engine::Sprite* sprite = createSprite(groomLayer_, row.picture, kParkingPlace, kPartZ, 1.0f, 1.0f);
    sprite->setPosition(row.at);
    sprite->setVisible(row.visible);
    parts_[static_cast<size_t>(c - 1)] = sprite;
  }
  engine::log("tavrin3");
  panels_.CreateBottomPanel();
  engine::log("tavrin3.3");
  panels_.CreateSidePanel();
  engine::log("tavrin3.5");  // the side panel's arrows and buttons made, then its items
  engine::log("tavrin3.6");
  engine::log("tavrin3.7");
  panels_.setCharacterParts({parts_.begin(), parts_.end()});
  engine::log("tavrin4");
  return true;
}

void MenDressup::levelTouchBegan(Vec2 point, Chrome chrome) {
  if (panels_.toolTouch(point) >= 0) return;
  if (panels_.itemTouch(point) > 0) {
    ChangeCharacterItem();
    return;
  }
  if (chrome == Chrome::None) panels_.arrowTouch(point);
}

void MenDressup::ChangeCharacterItem() {
  const int c = panels_.currentCategory();
  part(c)->setOpacity(kChosen);
  // One headwear at a time; the hidden one still counts as chosen.
  if (c == kTopor) part(kPagri)->setVisible(false);
  if (c == kPagri) part(kTopor)->setVisible(false);
  panels_.ChangeCharacterItem();
}
