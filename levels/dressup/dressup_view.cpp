#include "levels/dressup/dressup_view.h"

#include <iterator>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "places/makeup.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// clang-format off
// The tool strip, in a layer of its own: its board standing on y 236, the next arrow (pointing
// down) at its foot and the previous one (pointing up) at its head, two tools a page.
// The portrait layer is not squeezed in width, so there the strip stands 34 further right and
// its tools (180 wide) show whole inside the left edge.
constexpr PanelPicture kStrip[] = {{.file = "DV_panel.png", .at = placeBy(76, 110, 236), .anchorBottom = true}};
constexpr ToolRow kTools[DressupView::kCategories] = {
    {"MV_panel_tools_1.png", placeBy(65, 99, 700)},  {"DV_Panel_item_2.png", placeBy(65, 99, 411)},
    {"MV_panel_tools_2.png", placeBy(65, 99, 700)},  {"MV_panel_tools_4.png", placeBy(65, 99, 411)},
    {"MV_panel_tools_9.png", placeBy(65, 99, 700)},  {"MV_panel_tools_12.png", placeBy(65, 99, 411)},
};
constexpr ToolPage kPages[] = {{1, 2}, {3, 4}, {5, 6}};

// Five categories share the makeup level's thumbnails, parts and globals (makeup categories 1, 2,
// 4, 9 and 12); the dress is this level's own. Each small burst plays where its part shows.
constexpr ItemCategory kCategoryRows[DressupView::kCategories] = {
    {.itemPattern = "MV_panelItem_%d_%d.png", .fileCategory = 1, .partPattern = "MV_Hair%d.png",
     .remembered = &WhichHairTouch, .burst = {388, 906}},
    {.itemPattern = "DV_SidePanel%d_Item%d.png", .fileCategory = 2, .partPattern = "DV_Dress%d.png",
     .remembered = &WhichDressTouch, .burst = {389, 545}},
    {.itemPattern = "MV_panelItem_2_%d.png", .partPattern = "MV_Nosering%d.png",
     .remembered = &WhichNoseRingTouch, .burst = {396, 882}},
    {.itemPattern = "MV_panelItem_4_%d.png", .partPattern = "MV_Earing%d.png",
     .remembered = &WhichEaringTouch, .burst = {397, 888}},
    {.itemPattern = "MV_panelItem_9_%d.png", .partPattern = "MV_Necklace%d.png",
     .remembered = &WhichNecklaceTouch, .burst = {396, 829}},
    {.itemPattern = "MV_panelItem_12_%d.png", .partPattern = "MV_Tika%d.png",
     .remembered = &WhichTikaTouch, .burst = {397, 958}},
};
// What the makeup level chose that has no tool here still shows on the small head.
constexpr KeptLook kKept[] = {
    {"MV_Mukoot%d.png", &WhichCrownTouch},     {"MV_Bindi%d.png", &WhichBindiTouch},
    {"MV_UseItem_2_%d.png", &WhichBlushTouch},   {"MV_EyeBallUsed%d.png", &WhichEyeBallTouch},
    {"MV_UseItem_4_%d.png", &WhichEyeLashTouch}, {"MV_UseItem_3_%d.png", &WhichEyeShadowTouch},
    {"MV_UseItem_5_%d.png", &WhichLipstickTouch},
};
constexpr DressupView::HeadPiece kKeptPieces[] = {
    DressupView::kCrown, DressupView::kBindi, DressupView::kBlush, DressupView::kEyes,
    DressupView::kEyelashes, DressupView::kEyeshadow, DressupView::kLipstick,
};
static_assert(std::size(kKept) == std::size(kKeptPieces));

// The item panel waits off screen to the left and, once a tool is chosen, takes the strip's
// place; its close button sends it further left and brings the strip back.
constexpr PanelSwap kSwap{
    .toolsAwayX = -1000,
    .close = {.file = "Setting_Close.png", .at = place(173, 900)},
    .closedX = -1500,
    .closeSeconds = 0.5,
    .closePeriod = 0.5f,
};
constexpr ItemPanelTable kItems{
    .lockScene = &rows::DressupView,
    .parkedX = -1300,
    .board = {.file = "DV_panel.png", .at = place(76, 536)},
    .up = {.file = "Next.png", .at = place(74, 860), .rotation = -90, .startsEnabled = false},
    .down = {.file = "Next.png", .at = place(74, 200), .rotation = 90},
    .slots = {Vec2{74, 737}, Vec2{74, 527}, Vec2{74, 337}},
    .reveal = {.ease = Ease::ElasticOut, .period = 0.8f, .scale = 1.0f, .seconds = 0.8},
    .categories = kCategoryRows,
    .kept = kKept,
    .swap = &kSwap,
    .logItemPage = true,
};
constexpr WardrobeTable kPanels{
    .tools = {.ownLayer = true,
              .pictures = kStrip,
              .previous = {.file = "Next.png", .at = placeBy(66, 100, 881), .mirrored = true, .rotation = 90,
                           .startsEnabled = false},
              .next = {.file = "Next.png", .at = placeBy(66, 100, 270), .rotation = 90},
              .tools = kTools,
              .pages = kPages,
              .reveal = {.ease = Ease::ElasticIn, .period = 0.2f, .scale = 1.0f, .seconds = 0.2}},
    .items = kItems,
    .completion = {.usedCount = DressupView::kCategories, .praise = Praise::None,
                   .next = {.peak = 1.1f, .halfSeconds = 1.0}},
};

// The small head: the makeup level's head pictures (places/makeup.h, all but her body) in a layer
// that shrinks them about the design centre and shifts them onto the neck, one for each head
// piece in its order. The crown, the blush and the necklace sit a little apart from their places
// on the large head.
using places::makeup::BridePart;
constexpr BridePart kHeadParts[DressupView::kHeadPieces] = {
    BridePart::Head,   BridePart::Eyes,  BridePart::Neckline, BridePart::Shadow,   BridePart::Crown,
    BridePart::Lashes, BridePart::Lips,  BridePart::Blush,    BridePart::Earrings, BridePart::Necklace,
    BridePart::NoseRing, BridePart::Bindi, BridePart::Hair,   BridePart::Tika,
};
struct HeadPlace {
  BridePart part;
  Vec2 at;
};
constexpr HeadPlace kOwnHeadPlaces[] = {
    {BridePart::Crown, {335, 1025}}, {BridePart::Blush, {375, 602}}, {BridePart::Necklace, {376, 259}}};
// clang-format on

constexpr Vec2 kCarpet{421, 91};  // y - T
constexpr Vec2 kLowerBody{431, 779};
constexpr Vec2 kDress{404, 437};
constexpr int kLowerBodyZ = 1;
constexpr int kDressZ = 3;
constexpr Vec2 kHeadAt{41, 330};
constexpr int kHeadZ = 3;
// On tall screens the bride stands larger: her layer at (-15, 50 - T), scaled 1.2.
constexpr Vec2 kTallCharacterAt{-15, 50};
constexpr float kTallCharacterScale = 1.2f;

}  // namespace

DressupView::DressupView()
    : LevelFrame(rows::DressupView), panels_(*this, kPanels, background_, nextButton_) {}

std::unique_ptr<engine::Scene> DressupView::createScene() { return createSceneHolding<DressupView>(); }

bool DressupView::createLevel() {
  createBackground("DV_Bg.jpg");
  carpet_ = createSprite(this, "DV_Carpet.png", {kCarpet.x, kCarpet.y - tallOffset()}, 0, 1.0f, 1.0f);
  CreateCharacter();
  panels_.CreateBottomPanel();
  panels_.CreateSidePanel();
  panels_.setCharacterParts(
      {head_[kHair], dress_, head_[kNoseRing], head_[kEarrings], head_[kNecklace], head_[kTika]});
  std::vector<engine::Sprite*> kept;
  for (HeadPiece piece : kKeptPieces) kept.push_back(head_[piece]);
  panels_.setKeptParts(std::move(kept));
  panels_.InitMaintain();
  return true;
}

void DressupView::CreateCharacter() {
  characterLayer_ = addChild(engine::Layer::create());
  if (isIphone5) {
    characterLayer_->setPosition({kTallCharacterAt.x, kTallCharacterAt.y - tallOffset()});
    characterLayer_->setScale(kTallCharacterScale);
  }
  lowerBody_ = createSprite(characterLayer_, "DV_bodyLower.png", kLowerBody, kLowerBodyZ, 1.0f, 1.0f);
  dress_ = createSprite(characterLayer_, "DV_Dress0.png", kDress, kDressZ, 1.0f, 1.0f);
  headLayer_ = characterLayer_->addChild(engine::Layer::create(), kHeadZ);
  headLayer_->setPosition(kHeadAt);
  headLayer_->setScale(kHeadScale);
  for (size_t i = 0; i < head_.size(); ++i) {
    const places::makeup::BridePicture& row = places::makeup::bridePicture(kHeadParts[i]);
    Vec2 at = row.at;
    for (const HeadPlace& own : kOwnHeadPlaces)
      if (own.part == row.part) at = own.at;
    const std::string picture = row.design < 0 ? row.picture : numberedPicture(row.picture, row.design);
    head_[i] = createSprite(headLayer_, picture, at, row.z, 1.0f, 1.0f);
    head_[i]->setVisible(row.visible);
  }
}

void DressupView::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  if (panels_.itemsAnswer()) {  // the strip is away and the item panel in place
    if (panels_.itemTouch(point) > 0) panels_.ChangeCharacterItem();
    if (!panels_.arrowTouch(point)) panels_.closeTouch(point);
    return;
  }
  if (panels_.toolTouch(point) < 0) panels_.arrowTouch(point);
}

