/*
 * Runs a level in which touching a tool on a paged panel unlocks the one after it, through opacity
 * and a used-up tag. createLevel builds the card, the hidden figures and the panel in that order;
 * afterwards a touch goes from levelTouchBegan to ChangeCharacterItem, which shows a part, reveals
 * the figures, starts the petals or arms the scissors. While scissorsArmed_ is set,
 * levelTouchMoved drags the scissors and calls cutRibbon on contact, and levelTouchEnded sends
 * them back if nothing was cut. CardPanels holds the tools, parts and progress that these steps
 * share.
 */
#include "levels/dressup/barat_swagat.h"

#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "ui/layout.h"
#include "levels/kit/carry.h"
#include "levels/kit/rite.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// clang-format off
// Two side tables with a plate each; the right plate holds the scissors on page 2. The arrows
// stand 50 above the first table's top edge.
constexpr PanelPicture kTables[] = {
    {.file = "BaratSwagat_Tool-Table.png", .at = place(100, -130, -1), .anchorBottom = true},
    {.file = "BaratSwagat_Tool-Table.png", .at = placeBy(924, 668, -130, -1), .anchorBottom = true},
    {.file = "Barat_Tool-Plate.png", .at = place(120, 125, -1)},
    {.file = "Barat_Tool-Plate.png", .at = place(639, 125, -1), .swapPage = 2, .swapFile = "Barat_Scissor-plate.png"},
};
constexpr ToolRow kToolRows[BaratSwagat::kTools] = {
    {"Barat_PanelTool1.png", place(140, 185, -1)}, {"Barat_PanelTool2.png", place(630, 185, -1)},
    {"Barat_PanelTool3.png", place(140, 185, -1)}, {"Barat_PanelTool4.png", place(630, 185, -1)},
    {"Barat_PanelTool5.png", place(140, 185, -1)}, {"Barat_PanelTool6.png", place(630, 145, -1)},
    {"Barat_PanelTool7.png", place(140, 155, -1)},
};
// First and last tool of a page, counted from 1 and both included, so {7, 7} is a page with a
// single tool. Code that indexes tools from 0 has to subtract one.
constexpr ToolPage kPages[] = {{1, 2}, {3, 4}, {5, 6}, {7, 7}};

// The decorations; part 5 stands in for tool 5 out of sight, so that its burst is only heard.
constexpr CardPart kParts[] = {
    {.startPicture = "Ribbon_Use_1_Item_1.png", .at = placeBy(512, 384, 512), .z = 2, .startDesign = 1},
    {.startPicture = "Ribbon_Use_2_Item_10.png", .at = place(384, 432), .z = 3},
    {.startPicture = "Ribbon_Use_3_Item_1.png", .at = place(384, 512), .z = 3},
    {.startPicture = "Ribbon_Use_4_Item_1.png", .at = place(384, 449), .z = 6, .designs = 5},
    {.startPicture = "Ribbon_Use_3_Item_1.png", .at = place(kParkingPlace.x, kParkingPlace.y), .z = 3},
};
constexpr CardPanelTable kPanels{
    .tools = {.ownLayer = true,
              .pictures = kTables,
              .previous = {.file = "setting_next.png", .at = {50, 50, 50, -1, 1}, .z = 8, .mirrored = true,
                           .startsEnabled = false},
              .next = {.file = "setting_next.png", .at = {974, 718, 50, -1, 1}, .z = 8},
              .arrowPulse = ArrowPulse::ToOnePointOne,
              .arrowsWaitForActions = false,
              .tools = kToolRows,
              .pages = kPages,
              .reveal = {.ease = Ease::ElasticIn, .period = 0.2f, .scale = 1.0f, .seconds = 0.2},
              .toolMinScale = 0.5f,
              .dimmedToolsDeaf = true},
    .partPattern = "Ribbon_Use_%d_Item_%d.png",
    .parts = kParts,
    .completion = {.usedCount = BaratSwagat::kTools, .praise = Praise::TimerAndVoice},
};
// clang-format on

constexpr int kFigureZ = 5;
constexpr int kFlowerFallZ = 10;
constexpr float kFlowerFallSeconds = 1.2f;
constexpr double kScissorsBackSeconds = 0.2;
constexpr double kGroomCutFrameSeconds = 0.2;
constexpr double kRibbonCutFrameSeconds = 0.1;
constexpr double kRibbonFallSeconds = 1.0;
// An offset for MoveBy, not a target height, so the ribbon drops 1000 from wherever its part
// stands.
constexpr float kRibbonFall = -1000.0f;
constexpr double kBlinkSeconds = 0.2;
constexpr double kPartyBlinkFrameSeconds = 0.1;
const char* const kGroom = "Barat_MainCharacter.png";
const char* const kParty = "baraat-Character.png";
const char* const kRibbonCut = "Ribbon_Use_4_Item_%d_Cut%d.png";  // (design, frame)
const char* const kCharacterEbKey = "CharacterEb";
// The party's two blinks, the groom cutting the ribbon, and ribbon design k falling cut.
std::string partyBlink(int which) { return numberedPicture("Baraat-character-eb", which); }
constexpr const char* kGroomCut[] = {"Groom-Cut-Ribbon1.png", "Groom-Cut-Ribbon2.png"};
// Design 3, frame 2 gives Ribbon_Use_4_Item_3_Cut2.png.
std::string ribbonCut(int design, int frame) { return pictureFromPattern(kRibbonCut, design, frame); }

}  // namespace

// The base is constructed before panels_, so background_ and nextButton_ can already be passed on
// here, although the background picture is created later in createLevel.
BaratSwagat::BaratSwagat()
    : LevelFrame(rows::BaratSwagat), panels_(*this, kPanels, background_, nextButton_) {}

std::unique_ptr<engine::Scene> BaratSwagat::createScene() { return createSceneHolding<BaratSwagat>(); }

// The height 145 repeats the sixth row of kToolRows, while x is read from that row. If the row's
// height changes, this number must change with it, or the scissors return to a different spot from
// where they started.
Vec2 BaratSwagat::scissorsHome() const { return {kToolRows[kScissorsTool].home.xLandscape, 145.0f - T_}; }

bool BaratSwagat::createLevel() {
  for (int which = 1; which <= 2; ++which) preloadTexture(partyBlink(which));
  for (const char* frame : kGroomCut) preloadTexture(frame);
  // Designs count from 1, so five designs with two frames each make ten pictures, loaded ahead
  // because the cut plays each frame for just 0.1 s.
  for (int design = 1; design <= kParts[kRibbonPart].designs; ++design)
    for (int frame = 1; frame <= 2; ++frame) preloadTexture(ribbonCut(design, frame));
  createBackground("Barat_Bg.jpg");
  gate_ =
      createSprite(this, "Barat_Bg-Gate.png", byOrientation(Vec2{512, 484}, Vec2{384, 612}), 0, 1.0f, 1.0f);
  // Must come before the figures are created, since party_ and groom_ become children of the card
  // layer it builds.
  CreateCard();

  engine::Node* card = panels_.cardLayer();
  party_ = createSprite(card, kParty, designCentre(), kFigureZ, 1.0f, 1.0f);
  groom_ = createSprite(card, kGroom, designCentre(), kFigureZ, 1.0f, 1.0f);
  blink_ = createSprite(this, "Barat_Eb.png", {378.0f, 753.0f}, 0, 1.0f, 1.0f);
  // Closed eyes show for 0.2 s, then stay hidden for the pause. blinkPause() is called once, while
  // the sequence is built, so every repeat uses the same pause.
  blink_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::FadeIn::create(0.0), engine::DelayTime::create(kBlinkSeconds), engine::FadeOut::create(0.0),
      engine::DelayTime::create(blinkPause()))));
  // The random part of the interval is drawn once here, not again for each blink. The timer also
  // runs while the party is still at scale 0.
  schedule([this](float) { CharacterEb(); }, 2.0f + engine::random01(), kCharacterEbKey);
  // Scale 0 hides the figures and also records that they have not come in yet: ChangeCharacterItem
  // tests the scale of blink_ before showing them.
  for (engine::Sprite* figure : {party_, groom_, blink_}) figure->setScale(0.0f);

  panels_.CreateBottomPanel();
  // Opacity is the lock: every tool starts dimmed and tool 0 alone is enabled, and levelTouchBegan
  // enables the rest one by one.
  for (int i = 0; i < kTools; ++i) panels_.tools().tool(i)->setOpacity(PagedPanel::kDisabled);
  panels_.tools().tool(0)->setOpacity(PagedPanel::kEnabled);
  panels_.tools().setPage(0);
  BPNextPreviousManage();
  if (isIphone5) {
    panels_.part(0)->setScaleY(kTallScaleY);
    panels_.part(2)->setScaleY(kTallScaleY);
  }
  return true;
}

void BaratSwagat::CreateCard() {
  panels_.CreateCard();
  auto fall = engine::ParticleSystem::create("flowerFall_Main.plist");
  // The raw pointer is taken before the move, because fall is empty once addChild has received it.
  flowerFall_ = fall.get();
  addChild(std::move(fall), kFlowerFallZ);
  flowerFall_->setAutoRemoveOnFinish(false);  // it falls again at every use of tool 7
  flowerFall_->setScaleY(-1.0f);
  flowerFall_->setPosition(byOrientation(512.0f, 384.0f), byOrientation(768.0f, 1024.0f) + T_);
  flowerFall_->setDuration(kFlowerFallSeconds);
  // Stopped here so that no petals fall during the earlier tools; resetSystem in
  // ChangeCharacterItem starts them.
  flowerFall_->stopSystem();
}

void BaratSwagat::BPNextPreviousManage() {
  panels_.BPNextPreviousManage();
  logShownTools();
}

void BaratSwagat::logShownTools() const {
  const ToolPage page = kPages[static_cast<size_t>(panels_.tools().page())];
  // Logs indices from 0, so page {5, 6} writes 4 and 5.
  for (int number = page.first; number <= page.last; ++number) engine::log("%d", number - 1);
}

void BaratSwagat::CharacterEb() {
  const std::string closed = partyBlink(static_cast<int>(engine::random32() % 2) + 1);
  // The open-eyed picture comes last, so the party is left with its eyes open when the animation
  // ends.
  party_->runAction(
      engine::Animate::create(engine::Animation::create({closed, kParty}, kPartyBlinkFrameSeconds)));
}

void BaratSwagat::levelTouchBegan(Vec2 point, Chrome chrome) {
  if (chrome == Chrome::None && panels_.arrowTouch(point)) logShownTools();
  const int i = panels_.toolTouch(point);
  if (i < 0) return;
  // The first test keeps i + 1 inside the tool array. The tag test keeps a finished tool dimmed:
  // touching the ribbon tool again for another design, after the groom has come in, must not
  // enable the groom's tool a second time.
  if (i != kTools - 1 && panels_.tools().tool(i + 1)->getTag() != kUsedUp)
    panels_.tools().tool(i + 1)->setOpacity(PagedPanel::kEnabled);
  ChangeCharacterItem();
}

void BaratSwagat::ChangeCharacterItem() {
  const int i = panels_.currentPart();
  engine::log("bottom %d", i);
  panels_.progress().markUsed(i);
  panels_.progress().checkCompletion();
  // The flower and scissors tools, 6 and 5, have no entry in kParts, which ends at index 4. Both
  // branches must return before showPart is reached.
  if (i == kFlowerTool) {
    flowerFall_->resetSystem();
    return;
  }
  if (i == kScissorsTool) {
    scissorsArmed_ = true;
    return;
  }
  // The groom's tool works once, so it is tagged as well as dimmed; the tag stops levelTouchBegan
  // from enabling it again.
  if (i == kGroomTool) {
    panels_.tools().tool(i)->setTag(kUsedUp);
    panels_.tools().tool(i)->setOpacity(PagedPanel::kDisabled);
    if (blink_->getScaleX() == 0.0f)
      for (engine::Sprite* figure : {blink_, groom_, party_}) figure->setScale(1.0f);
  }
  panels_.progress().praise();
  panels_.showPart(i);
}

void BaratSwagat::levelTouchMoved(Vec2 point) {
  if (!scissorsArmed_) return;
  engine::Sprite* scissors = panels_.tools().tool(kScissorsTool);
  // The scissors are positioned in the tool layer's space, so the touch goes through world space
  // into that layer first. Their box is then compared with kCutRect in the same coordinates, x 313
  // to 363 and y 390 to 440.
  const Vec2 onPanel = panels_.tools().layer()->convertToNodeSpace(convertToWorldSpace(point));
  scissors->setPosition(carriedPoint(onPanel));
  const engine::Rect box = scissors->getBoundingBox();
  if (box.intersectsRect(kCutRect) && scissors->getOpacity() == PagedPanel::kEnabled) cutRibbon();
}

void BaratSwagat::cutRibbon() {
  engine::Sprite* scissors = panels_.tools().tool(kScissorsTool);
  // Index 3 names both the ribbon's tool and its part. The tool is used up along with the
  // scissors, so no other design can be chosen once the ribbon is cut.
  engine::Sprite* ribbonTool = panels_.tools().tool(kRibbonPart);
  scissors->setTag(kUsedUp);
  panels_.progress().markUsed(kScissorsTool);
  scissors->setOpacity(PagedPanel::kDisabled);
  ribbonTool->setTag(kUsedUp);
  ribbonTool->setOpacity(PagedPanel::kDisabled);
  scissors->runAction(engine::MoveTo::create(kScissorsBackSeconds, scissorsHome()));
  groom_->runAction(engine::Animate::create(engine::Animation::create(
      {kGroomCut[0], kGroomCut[1], kGroom}, kGroomCutFrameSeconds)));
  // Disarming makes later moves of the same touch return at once, and keeps levelTouchEnded from
  // starting a second move home.
  scissorsArmed_ = false;
  setParticle(this, designCentre(), false);
  // The ribbon of the design shown, cut in two frames, then falling.
  const int design = panels_.design(kRibbonPart);
  // The design is read at the moment of the cut, so the frames match the ribbon on show. They take
  // 0.2 s together, and the fall follows in sequence.
  const std::vector<std::string> cut{ribbonCut(design, 1), ribbonCut(design, 2)};
  panels_.part(kRibbonPart)
      ->runAction(engine::Sequence::create(
          engine::Animate::create(engine::Animation::create(cut, kRibbonCutFrameSeconds)),
          engine::MoveBy::create(kRibbonFallSeconds, {0.0f, kRibbonFall})));
}

void BaratSwagat::levelTouchEnded(Vec2 /*point*/) {
  // Checked on every release, before the early return, so touches that never armed the scissors
  // and those that ended in a cut are covered too.
  panels_.progress().checkCompletion();
  if (!scissorsArmed_) return;
  // Releasing without a cut leaves the scissors enabled and untagged, so they can be picked up
  // again.
  scissorsArmed_ = false;
  engine::Sprite* scissors = panels_.tools().tool(kScissorsTool);
  scissors->runAction(engine::MoveTo::create(kScissorsBackSeconds, scissorsHome()));
}
