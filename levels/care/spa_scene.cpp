/*
 * Runs the facial as a set of pages whose tools are dragged from a panel over the face.
 * createLevel builds the sprites and setPanel lays out the page that pages_ holds. A touch takes a
 * tool in pickTool, moves go to the handler for the held tool's role, and a release or a finished
 * step passes through toolTouchEnd, which sends the tool home and counts done_. The opacity of the
 * panel sprites decides what can be picked up, while marker tags and opacities carry progress from
 * brush to shower to towel.
 */
#include "levels/care/spa_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "places/spa.h"
#include "ui/layout.h"
#include "ui/picture_names.h"

namespace {

using engine::Sprite;
using engine::Vec2;

// Tools that behave alike, such as the four showers, share one handler and differ by their row in
// kTools. A new value needs its own case in levelTouchMoved, whose switch has no default.
enum class Role { Brush, Shower, Towel, Steamer, Pimples, Tweezer, Cucumber, Powder, Shiner };

// The eighteen tools: what each does, its panel sprite and place (in the panel), its dragged
// sprite, and the mask (0 to 2) a brush paints or a shower washes off (-1: none).
struct ToolRow {
  // A row's index is the tool number, and done_, panelTools_ and dragTools_ use the same index.
  // The rows must therefore keep the order of SpaScene::Tool, with a mask's shower and towel right
  // after its brush.
  Role role;
  const char* panelPicture;
  Vec2 panelPlace;
  const char* dragPicture;
  int mask;
};
// clang-format off
constexpr ToolRow kTools[SpaScene::kToolCount] = {
    {Role::Brush,    "MSV_SpaBrush1_Panel.png",     places::spa::kToolPlaces[0], "MSV_SpaBrush1_Panel.png", 0},
    {Role::Shower,   "MSV_PanelShower.png",         places::spa::kToolPlaces[1], "MSV_UseShower.png", 0},
    {Role::Towel,    "MSV_PanelTowel.png",          places::spa::kToolPlaces[2], "MSV_UseTowel.png", -1},
    {Role::Brush,    "MSV_SpaBrush2_Panel.png",     places::spa::kToolPlaces[3], "MSV_SpaBrush2_Panel.png", 1},
    {Role::Shower,   "MSV_PanelShower.png",         places::spa::kToolPlaces[4], "MSV_UseShower.png", 1},
    {Role::Towel,    "MSV_PanelTowel.png",          places::spa::kToolPlaces[5], "MSV_UseTowel.png", -1},
    {Role::Steamer,  "MSV_PanelStimmer.png",        places::spa::kToolPlaces[6], "MSV_UseStimmer.png", -1},
    {Role::Pimples,  "MSV_panelPimplerRemover.png", places::spa::kToolPlaces[7], "MSV_usePimpleRemover.png", -1},
    {Role::Tweezer,  "MSV_PanelEyebrow.png",        places::spa::kToolPlaces[8], "MSV_tweezerUse_1.png", -1},
    {Role::Brush,    "MSV_SpaBrush3_Panel.png",     places::spa::kToolPlaces[9], "MSV_SpaBrush3_Panel.png", 2},
    {Role::Shower,   "MSV_PanelShower.png",         places::spa::kToolPlaces[10], "MSV_UseShower.png", 2},
    {Role::Towel,    "MSV_PanelTowel.png",          places::spa::kToolPlaces[11], "MSV_UseTowel.png", -1},
    {Role::Cucumber, "MSV_cucumberPlate.png",       places::spa::kToolPlaces[12], "MSV_cucumberUSe.png", -1},
    {Role::Cucumber, "MSV_cucumberPlate.png",       places::spa::kToolPlaces[13], "MSV_cucumberUSe.png", -1},
    {Role::Shower,   "MSV_PanelShower.png",         places::spa::kToolPlaces[14], "MSV_UseShower.png", -1},
    {Role::Towel,    "MSV_PanelTowel.png",          places::spa::kToolPlaces[15], "MSV_UseTowel.png", -1},
    {Role::Powder,   "MSV_PowderPanelUsed.png",     places::spa::kToolPlaces[16], "MSV_PowderPanelUsed.png", -1},
    {Role::Shiner,   "MSV_ShinerUsed.png",          places::spa::kToolPlaces[17], "MSV_ShinerUsed.png", -1},
};
// clang-format on
constexpr SpaPicture kBases[4] = {{"MSV_MaskBottle1.png", {150, 404}},
                                  {"MSV_MaskBottle2.png", {137, 386}},
                                  {"MSV_MaskBottle3.png", {100, 380}},
                                  {"SV_panel_plate.png", {129, 366}}};

// The pages: the panel sprites shown with their opacity (-1: left as it is) and the base shown.
struct PageItem {
  int tool;
  int opacity;
};
struct PageRow {
  PageItem items[4];
  // setPanel reads just this many items. The unused ones are zero-filled and would otherwise be
  // taken for tool 0; the powder page, for example, uses two of the four.
  int count;
  int base;  // -1: none
};
using enum SpaScene::Tool;
// A mask page starts with its brush at 255 and its shower and towel at 100. pickTool accepts 255
// alone, so the shower waits for the brush and the towel for the shower. The -1 items keep the
// opacity they had when the page was last left.
constexpr PageRow kPages[SpaScene::kPageCount] = {
    {{{kBrush1, 255}, {kShower1, 100}, {kTowel1, 100}}, 3, 0},
    {{{kBrush2, 255}, {kShower2, 100}, {kTowel2, 100}}, 3, 1},
    {{{kBrush3, 255}, {kShower3, 100}, {kTowel3, 100}}, 3, 2},
    {{{kSteamer, 255}, {kPimpleRemover, 255}, {kTweezer, 255}}, 3, -1},
    {{{kCucumber1, -1}, {kCucumber2, -1}, {kShower4, 100}, {kTowel4, 100}}, 4, 3},
    {{{kPowder, -1}, {kShiner, -1}}, 2, -1},
};

// What finishing each towel does: the done flags it sets, what its wipes fade, and the panel
// sprites it makes usable after the step.
struct TowelRow {
  int tool;
  int firstFlag, lastFlag;
  int brushAfter;  // made usable after the step (-1: the cucumbers)
};
// The arrows turn the pages round, and answer again while they still pulse.
constexpr PagedPanelRow kPaging{.pages = SpaScene::kPageCount,
                                .wraps = true,
                                .pulse = ArrowPulse::ToOnePointOne,
                                .arrowsWaitForActions = false};

// The first row sets the three flags kBrush1 to kTowel1 and makes kBrush1 usable again. The last
// row sets four, kCucumber1 to kTowel4, because the cucumbers and the last shower set no flag
// themselves.
constexpr TowelRow kTowels[4] = {{kTowel1, kBrush1, kTowel1, kBrush1},
                                  {kTowel2, kBrush2, kTowel2, kBrush2},
                                  {kTowel3, kBrush3, kTowel3, kBrush3},
                                  {kTowel4, kCucumber1, kTowel4, -1}};

// Drawing order in the scene, from back to front: the painted layer, the markers, the hair and
// eyes, the panel, the lights, the dragged tool and the spray.
constexpr int kBrushZ = 3;
constexpr int kMarkerZ = 5;
constexpr int kFaceTopZ = 7;
constexpr int kPanelZ = 8;
constexpr int kLightZ = 9;
constexpr int kDragZ = 10;
constexpr int kSprayZ = 11;
// A slice laid on an eye goes from kDragZ (10) down to this, above the eyes at 7 but below the
// other tools being dragged.
constexpr int kCucumberOnEyeZ = 8;
// Opacity doubles as the state of a panel tool: 255 can be picked up, while kDimmed, or the 0 of a
// tool in the hand, cannot.
constexpr uint8_t kUsable = 255;
constexpr uint8_t kDimmed = 100;
// Indexed by ring and not by slice, since either slice may go on either eye.
const Vec2 kCucumberOnRing[2] = {{5, 25}, {-10, 25}};
constexpr float kTweezerRotation = -30.0f;
constexpr int kTweezerPicks = 6;
// Taken off the mask for each marker washed. From 255, forty markers bring it to 15, which is
// below kMaskGone, and the next one sets it to 0. The threshold also keeps the subtraction from
// wrapping below zero in a uint8_t.
constexpr int kMaskWashStep = 6;
constexpr int kMaskGone = 16;
// Must be longer than the 0.49 s after which toolTouchEnd puts the returned tool's panel sprite
// back to 255. With a shorter wait that restore would undo the dimming.
constexpr double kAfterStepSeconds = 0.6;
// The pimple bursting, the tweezer's pick, and the drops the washed markers turn into.
constexpr const char* kPimpleBurst[] = {"SV_PimpleDot1.png", "SV_PimpleDot2.png", "SV_PimpleDot3.png",
                                        "SV_PimpleDot4.png"};
constexpr const char* kTweezerPick[] = {"MSV_tweezerUse_2.png", "MSV_tweezerUse_1.png"};
constexpr const char* kWashedMarker = "Drop.png";

// The action holds a bare pointer, so it is run on the same sprite it changes and cannot outlive
// it there.
std::unique_ptr<engine::CallFunc> setOpacityAction(Sprite* sprite, uint8_t opacity) {
  return engine::CallFunc::create([sprite, opacity] { sprite->setOpacity(opacity); });
}

engine::Rect boxAt(Vec2 origin, float w, float h) { return {origin.x, origin.y, w, h}; }

}  // namespace

// The frame is built from *table.row, so a table must set row.
SpaScene::SpaScene(const SpaTable& table) : LevelFrame(*table.row), table_(table), pages_(*this, kPaging) {}

// --- Creation --------------------------------------------------------------------------------------

bool SpaScene::createLevel() {
  // These pictures are swapped in during a touch, so they are loaded now to spare the first burst,
  // pick or wash a wait.
  for (const char* frame : kPimpleBurst) preloadTexture(frame);
  for (const char* frame : kTweezerPick) preloadTexture(frame);
  preloadTexture(kWashedMarker);
  // Made before throttle_, which is handed the pointer. The sprite stays at kParkingPlace, and
  // levelTouchBegan and pickTool stop its actions when a new touch or tool begins.
  throttleSprite_ = createSprite(this, table_.background, kParkingPlace, 0, 1.0f, 1.0f);
  createBackground(table_.background);
  throttle_ = RubThrottle(throttleSprite_, RubTouchEnd::StopSound);
  createCharacter();
  createPanel();
  paint_.create(this, {.layerZ = kBrushZ, .brushScale = table_.brushScale, .markerPicture = "bubbleSpa.png",
                       .markerZ = kMarkerZ});
  // Holds plain pointers to sprites that createCharacter has made, so it can be filled only after
  // that call.
  std::vector<engine::Node*> cover{face_, hair_, dust_, blackDots_, rings_[0], rings_[1]};
  cover.insert(cover.end(), eyebrows_.begin(), eyebrows_.end());
  cover.insert(cover.end(), pimples_.begin(), pimples_.end());
  paint_.setCover(std::move(cover));
  paint_.createMarkers(table_.points);
  // Comes last because it resets the masks, markers, tools and bases created above and reads the
  // page that createPanel chose.
  setPanel();
  return true;
}

void SpaScene::createCharacter() {
  face_ = createSprite(this, table_.face.file, table_.face.place, 0, 1.0f, 1.0f);
  hair_ = createSprite(this, table_.hair.file, table_.hair.place, kFaceTopZ, 1.0f, 1.0f);
  closedEyes_ = createSprite(this, table_.closedEyes.file, table_.closedEyes.place, kFaceTopZ, 1.0f, 1.0f);
  // Optional: a table without this picture gets no such sprite, and the blink methods then work
  // closedEyes_ alone.
  if (table_.openEyes.file)
    openEyes_ = createSprite(this, table_.openEyes.file, table_.openEyes.place, kFaceTopZ, 1.0f, 1.0f);
  dust_ = createSprite(this, table_.dust.file, table_.dust.place, 0, 1.0f, 1.0f);
  blackDots_ = createSprite(this, table_.blackDots.file, table_.blackDots.place, 0, 1.0f, 1.0f);
  for (int i = 0; i < 2; ++i)
    rings_[static_cast<size_t>(i)] = createSprite(this, numberedPicture("SV_eyeDarkPart_", i + 1),
                                                  table_.rings[static_cast<size_t>(i)], 0, 1.0f, 1.0f);
  for (size_t i = 0; i < eyebrows_.size(); ++i) {
    eyebrows_[i] = createSprite(this, numberedPicture("SV_Eyebrow", static_cast<int>(i) + 1),
                                table_.eyebrows[i], 0, 1.0f, 1.0f);
    // The anchor is the lower right corner, so the spin in tweezerMove turns the hair about that
    // point.
    eyebrows_[i]->setAnchorPoint({1.0f, 0.0f});
  }
  for (size_t i = 0; i < pimples_.size(); ++i)
    pimples_[i] = createSprite(this, "SV_pimple.png", table_.pimples[i], 0, 1.0f, 1.0f);
  for (int i = 0; i < 3; ++i) {
    Sprite* mask =
        createSprite(this, numberedPicture(table_.maskStem, i + 1), table_.maskPlace, 0, 1.0f, 1.0f);
    // Unseen until pickTool raises it to 255 for the matching brush; showerMove then washes it
    // down again.
    mask->setOpacity(0);
    masks_[static_cast<size_t>(i)] = mask;
  }
  startEyeBlink();
}

void SpaScene::createPanel() {
  const float x = byOrientation(512.0f, 384.0f);
  if (table_.panelBacking) createSprite(this, "panel.png", {x, -135.0f}, kFaceTopZ, 1.0f, -1.0f);
  // Hung by its bottom middle, 80 + T_ below the scene's origin. The arrows, bases and panel tools
  // are its children, so their places count from the panel and not from the scene.
  panel_ = createSprite(this, "panel.png", {x, -80.0f - T_}, kPanelZ, 1.0f, 1.0f);
  panel_->setAnchorPoint({0.5f, 0.0f});
  const engine::Size size = panel_->getContentSize();
  pageBack_ = createSprite(panel_, "Next.png", {50.0f, size.height + 50.0f}, kPanelZ, 1.0f, 1.0f);
  pageBack_->setFlippedX(true);
  pageForward_ = createSprite(panel_, "Next.png", {size.width - 50.0f, size.height + 50.0f}, kPanelZ, 1.0f, 1.0f);
  pages_.setArrows(pageBack_, pageForward_);
  // Moves bases and tools together, so they stay lined up whatever the table asks for. A panelDrop
  // of 20 would put the first base at y 384 instead of 404.
  const Vec2 drop{0.0f, -table_.panelDrop};
  for (size_t i = 0; i < bases_.size(); ++i)
    bases_[i] = createSprite(panel_, kBases[i].file, kBases[i].place + drop, 0, 1.0f, 1.0f);
  for (size_t i = 0; i < kToolCount; ++i) {
    panelTools_[i] = createSprite(panel_, kTools[i].panelPicture, kTools[i].panelPlace + drop, kPanelZ, 1.0f, 1.0f);
    // A second sprite for the same tool, child of the scene, follows the finger while the panel
    // one stays in place and is hidden by its opacity.
    dragTools_[i] = createSprite(this, kTools[i].dragPicture, kParkingPlace, kDragZ, 1.0f, 1.0f);
  }
  dragTools_[kTweezer]->setRotation(kTweezerRotation);

  auto water = engine::ParticleSystem::create("water1.plist");
  water->setStartSize(10.0f);
  water->setAngleVar(70.0f);
  water->setSpeedVar(100.0f);
  water->setGravity({-500.0f, -500.0f});
  water->setPosVar({1.0f, 0.0f});
  // Each is kept and started again at every use: none removes itself when it stops.
  water->setAutoRemoveOnFinish(false);
  // Stopped at once so that no water shows before pickTool calls resetSystem.
  water->stopSystem();
  water_ = addChild(std::move(water), kSprayZ);
  auto made = [this](const char* file, int z) {
    auto system = engine::ParticleSystem::create(file);
    system->setAutoRemoveOnFinish(false);
    system->stopSystem();
    return addChild(std::move(system), z);
  };
  steam_ = made("steam.plist", kSprayZ);
  yellowLight_ = made("yellowlight1.plist", kLightZ);
  pinkLight_ = made("pinklight1.plist", kLightZ);
  // setPanel looks up pages_.page(), so the page has to be chosen before createLevel calls it.
  pages_.setPage(0);
}

// --- Pages -------------------------------------------------------------------------------------------

void SpaScene::setPanel() {
  // Puts the current page into its starting state, both at creation and after an arrow. Unfinished
  // mask work is dropped, as strokes, mask opacities and marker tags go back to the start, but
  // done_ is left alone, so finished steps still count.
  HoldTouchOFF(1.0f);
  paint_.clear();
  for (Sprite* mask : masks_) mask->setOpacity(0);
  // True when at least one slice lies on an eye. cucumberMove leaves such a slice there with its
  // panel sprite at 0, and the page's -1 would not bring that back, so both slices are parked and
  // made usable here.
  if (rings_[0]->getTag() == kDrop || rings_[1]->getTag() == kDrop) {
    startEyeBlink();
    for (Sprite* ring : rings_) ring->setTag(kFresh);
    for (int tool : {kCucumber1, kCucumber2}) {
      dragTools_[static_cast<size_t>(tool)]->stopAllActions();
      dragTools_[static_cast<size_t>(tool)]->setPosition(kParkingPlace);
      dragTools_[static_cast<size_t>(tool)]->setLocalZOrder(kDragZ);
      panelTools_[static_cast<size_t>(tool)]->setOpacity(kUsable);
    }
  }
  paint_.resetMarkers(MarkerField::Tag, kFresh);
  dropLogCount_ = 0;
  for (size_t i = 0; i < markers().size(); ++i) {
    Sprite* marker = markers()[i];
    // A washed marker has the drop picture, a shifted place and an endless fall. All of this is
    // undone before the pulse starts; without the stop, two endless actions would fight over the
    // scale.
    marker->stopAllActions();
    marker->setTexture("bubbleSpa.png");
    marker->setPosition(table_.points[i]);
    marker->setOpacity(0);
    marker->setScale(1.0f);
    // Even markers pulse in 0.9 s and odd ones in 1.5 s, so neighbours do not beat together.
    const bool even = i % 2 == 0;
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(even ? 0.3 : 0.6, 0.95f), engine::ScaleTo::create(even ? 0.6 : 0.9, 1.0f))));
  }
  // Scale hides what is not on the page, which leaves opacity free to say whether a tool is
  // usable. Everything is shrunk first and the page's own items are then scaled back.
  for (Sprite* tool : panelTools_) tool->setScale(0.0f);
  for (Sprite* base : bases_) {
    base->setScale(0.0f);
    base->setOpacity(255);
  }
  const PageRow& page = kPages[pages_.page()];
  for (int i = 0; i < page.count; ++i) {
    Sprite* tool = panelTools_[static_cast<size_t>(page.items[i].tool)];
    tool->setScale(1.0f);
    if (page.items[i].opacity >= 0) tool->setOpacity(static_cast<uint8_t>(page.items[i].opacity));
  }
  if (page.base >= 0) bases_[static_cast<size_t>(page.base)]->setScale(1.0f);
}

Vec2 SpaScene::panelToolPoint(int tool) const {
  // Panel tools are placed in panel coordinates but their dragged copies live in the scene, so the
  // point goes through world space. toolTouchEnd uses it as the end of the flight home.
  return convertToNodeSpace(panel_->convertToWorldSpace(panelTools_[static_cast<size_t>(tool)]->getPosition()));
}

Vec2 SpaScene::arrowPoint(bool forward) const {
  return convertToNodeSpace(panel_->convertToWorldSpace((forward ? pageForward_ : pageBack_)->getPosition()));
}

// --- Eyes ----------------------------------------------------------------------------------------------

void SpaScene::startEyeBlink() {
  // May be called while the eyes already blink, so the old loops are stopped before new ones
  // start.
  closedEyes_->stopAllActions();
  closedEyes_->setOpacity(0);
  // Picked once per call and kept for the whole loop. With 2.0 and an extra of 3, random32() % 4
  // gives 0 to 3, so the eyes stay open for 2 to 5 s and then shut for 0.2 s.
  const double open = table_.blinkOpenSeconds +
                      (table_.blinkExtraSeconds > 0
                           ? static_cast<double>(engine::random32() % static_cast<uint32_t>(table_.blinkExtraSeconds + 1))
                           : 0.0);
  auto blink = [open](Sprite* sprite, uint8_t during, uint8_t between) {
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(setOpacityAction(sprite, during), engine::DelayTime::create(open),
                                 setOpacityAction(sprite, between), engine::DelayTime::create(0.2))));
  };
  // Both sprites get the same timing with opposite opacities, so one shows while the other is
  // hidden.
  blink(closedEyes_, 0, 255);
  if (openEyes_) {
    openEyes_->stopAllActions();
    openEyes_->setOpacity(255);
    blink(openEyes_, 255, 0);
  }
}

void SpaScene::stopEyeBlink(bool open) {
  // The loops keep writing opacity, so they must stop before the eyes can be fixed open or shut.
  closedEyes_->stopAllActions();
  closedEyes_->setOpacity(open ? 0 : 255);
  if (openEyes_) {
    openEyes_->stopAllActions();
    openEyes_->setOpacity(open ? 255 : 0);
  }
}

// --- The painting surface -------------------------------------------------------------------------------

void SpaScene::drawTexture(Vec2 current, Vec2 previous, Vec2 tipOffset) {
  paint_.drawTexture(current, previous, tipOffset);
}

void SpaScene::reSetDraw() { paint_.reSetDraw(); }

// --- Touch began ------------------------------------------------------------------------------------------

Vec2 SpaScene::activeSize() const {
  const engine::Size size = active()->getContentSize();
  return {size.width, size.height};
}

Vec2 SpaScene::adjustPosition() const {
  // Gives the place of the held sprite relative to the finger, shifted so that its working end is
  // not under the finger. A 200 by 100 shower with T_ at 90 gets (-100, 80). activeTool_ must be
  // set before the call, or the answer is zero.
  if (activeTool_ == kNoTool) return {};
  const Vec2 size = activeSize();
  const float third = T_ / 3.0f;
  switch (activeTool_) {
    case kBrush1: case kShower1: case kBrush2: case kShower2: case kPimpleRemover: case kShower3: case kShower4:
      return {-size.x / 2, size.y / 2 + third};
    case kTweezer:
      return {-size.x / 2, size.y / 2 + 30.0f + third};
    case kPowder: case kShiner:
      return {0.0f, 100.0f + third};
    default:
      return {0.0f, third};
  }
}

void SpaScene::levelTouchBegan(Vec2 point, Chrome chrome) {
  lastPoint_ = point;
  throttleSprite_->stopAllActions();
  if (chrome != Chrome::None) return;
  // A non-zero answer means the page has changed, so it is laid out at once and this touch picks
  // up no tool.
  if (pages_.turnAt(point) != 0) {
    setPanel();
    return;
  }
  if (activeTool_ == kNoTool) pickTool(point);
}

void SpaScene::playRemembered(const char* file, bool loop) {
  // The two kinds of sound are stopped in different ways by toolTouchEnd: a loop through
  // blowerPlaying_ and StopSFX, a single sound through its handle in lastSound_. SFX is read right
  // after PlaySound, before another sound can replace it.
  if (loop) {
    SFX = engine::Director::getInstance()->getAudio().playEffect(file, true);
    blowerPlaying_ = true;
  } else {
    PlaySound(file);
    lastSound_ = SFX;
  }
}

void SpaScene::pickTool(Vec2 point) {
  // Takes the first usable tool under the point, in tool order, and starts its sound and
  // particles. If none is hit, activeTool_ stays kNoTool and the moves that follow do nothing but
  // update lastPoint_.
  for (int i = 0; i < kToolCount; ++i) {
    Sprite* panelTool = panelTools_[static_cast<size_t>(i)];
    if (panelTool->getOpacity() != kUsable || !touches(*this, *panelTool, point)) continue;
    TapButtonSound();
    // Hides the panel copy and also keeps the tool from being picked again until toolTouchEnd
    // restores it.
    panelTool->setOpacity(0);
    activeTool_ = i;
    Sprite* dragged = active();
    // Ends what is left of an earlier action, such as the 0.5 s flight home, which would pull the
    // sprite away from the finger.
    dragged->stopAllActions();
    dragged->setPosition(point + adjustPosition());
    dragged->setLocalZOrder(kDragZ);
    throttleSprite_->stopAllActions();
    const ToolRow& row = kTools[i];
    switch (row.role) {
      case Role::Brush: {
        Sprite* mask = masks_[static_cast<size_t>(row.mask)];
        // A mask already at 255 means this coat was begun before, so reSetDraw is skipped when the
        // same brush is taken up again.
        if (mask->getOpacity() != 255) {
          mask->setOpacity(255);
          reSetDraw();
        }
        break;
      }
      case Role::Shower:
        playRemembered("Shower.mp3");
        water_->setPosition(dragged->getPosition() + Vec2{-25.0f, 75.0f});
        water_->resetSystem();
        break;
      case Role::Steamer:
        playRemembered("blower.mp3", true);
        steam_->setPosition(dragged->getPosition());
        steam_->resetSystem();
        break;
      case Role::Powder:
        playRemembered("Sparkle86.mp3");
        pinkLight_->setPosition(dragged->getPosition());
        pinkLight_->resetSystem();
        break;
      case Role::Shiner:
        playRemembered("Sparkle101.mp3");
        yellowLight_->setPosition(dragged->getPosition());
        yellowLight_->resetSystem();
        break;
      default:
        break;
    }
    return;
  }
}

// --- Touch moved ------------------------------------------------------------------------------------------

void SpaScene::levelTouchMoved(Vec2 point) {
  if (activeTool_ != kNoTool) {
    // Moved before the handler runs, because the handlers measure their working area from the
    // sprite's position.
    active()->setPosition(point + adjustPosition());
    active()->setLocalZOrder(kDragZ);
    switch (kTools[activeTool_].role) {
      case Role::Brush: brushMove(point); break;
      case Role::Shower: showerMove(point); break;
      case Role::Towel: towelMove(); break;
      case Role::Steamer: holdMove(kSteamer, table_.steamSeconds, steam_, {0.0f, 30.0f}); break;
      case Role::Pimples: pimpleMove(); break;
      case Role::Tweezer: tweezerMove(); break;
      case Role::Cucumber: cucumberMove(); break;
      // The powder and the shiner set each other's flag; the level needs both.
      case Role::Powder: holdMove(kShiner, 2.0, pinkLight_, {}); break;
      case Role::Shiner: holdMove(kPowder, 2.0, yellowLight_, {}); break;
    }
  }
  // Updated after the handler, since brushMove draws its stroke from the old lastPoint_ to the new
  // point.
  lastPoint_ = point;
}

void SpaScene::finishStep(int dim, int next, int dim2) {
  // Ends a shower or towel step: dims the tools named by dim and dim2 and opens next, or both
  // cucumbers when next is negative. Flags must be set before the call, as toolTouchEnd counts
  // them.
  AppriciationSound(this);
  setParticle(this, designCentre(), false);
  toolTouchEnd();
  HoldTouchOFF(1.0f);
  // Runs on background_ because toolTouchEnd stops the actions of the dragged tool. The arguments
  // are copied into the callback, since activeTool_ is already kNoTool when it fires.
  background_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kAfterStepSeconds), engine::CallFunc::create([this, dim, next, dim2] {
        panelTools_[static_cast<size_t>(dim)]->setOpacity(kDimmed);
        if (dim2 >= 0) panelTools_[static_cast<size_t>(dim2)]->setOpacity(kDimmed);
        if (next >= 0) {
          panelTools_[static_cast<size_t>(next)]->setOpacity(kUsable);
        } else {
          panelTools_[kCucumber1]->setOpacity(kUsable);
          panelTools_[kCucumber2]->setOpacity(kUsable);
        }
      })));
}

void SpaScene::brushMove(Vec2 point) {
  const Vec2 size = activeSize();
  const float tipX = activeTool_ == kBrush2 ? 35.0f : 25.0f;
  // The offset is measured from the finger, so adjustPosition is added to the tip's place in the
  // sprite. For a 200 by 100 kBrush1 with T_ at 0, the sprite sits at (-100, 50) and the tip at
  // (-175, 75), which is 25 in from the left and top edges.
  drawTexture(point, lastPoint_, Vec2{tipX - size.x / 2, size.y / 2 - 25.0f} + adjustPosition());
  const MarkerVisit visit =
      paint_.visitMarkers({.field = MarkerField::Tag, .from = kFresh, .to = kPainted, .threshold = kMarkerCount});
  if (visit.newlyVisited > 0) throttle_.rub("wax liquid rub.mp3", activeTool_ == kBrush1 ? 1.1 : 0.87);
  if (!visit.completed) return;
  // Kept because toolTouchEnd clears activeTool_ before the callback needs it. There, brush + 1 is
  // the brush's shower by the order of the tools.
  const int brush = activeTool_;
  AppriciationSound(this);
  setParticle(this, designCentre(), false);
  toolTouchEnd();
  paint_.clear();
  HoldTouchOFF(1.0f);
  background_->runAction(engine::Sequence::create(
      engine::DelayTime::create(kAfterStepSeconds), engine::CallFunc::create([this, brush] {
        panelTools_[static_cast<size_t>(brush)]->setOpacity(kDimmed);
        panelTools_[static_cast<size_t>(brush + 1)]->setOpacity(kUsable);
      })));
}

void SpaScene::showerMove(Vec2 point) {
  const Vec2 at = active()->getPosition();
  water_->setPosition(at + Vec2{-35.0f, 55.0f});
  // The water acts in a 50 by 50 square to the left of the sprite: x from -125 to -75 and y from
  // -50 to 0, measured from its position.
  const engine::Rect square = boxAt(at + Vec2{-125.0f, -50.0f}, 50.0f, 50.0f);
  const int maskIndex = kTools[activeTool_].mask;
  Sprite* mask = maskIndex >= 0 ? masks_[static_cast<size_t>(maskIndex)] : nullptr;
  bool maskLeft = false;
  bool allDrops = true;
  for (size_t i = 0; i < markers().size(); ++i) {
    Sprite* marker = markers()[i];
    // The kDrop tag lets a marker be washed just once, so it lowers the mask by a single step
    // however long the water stays on it.
    if (marker->getTag() != kDrop && square.intersectsRect(marker->getBoundingBox())) {
      marker->stopAllActions();
      marker->setTexture(kWashedMarker);
      marker->setTag(kDrop);
      marker->setPosition(table_.points[i]);
      // Full opacity is what towelMove takes as wet.
      marker->setOpacity(255);
      marker->setScale(1.0f);
      // The two falls of 5 and the instant rise of 10 cancel out, so the drop repeats in place.
      // Without the rise it would creep down the face.
      marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::Spawn::create(engine::ScaleTo::create(1.0, 1.0f), engine::MoveBy::create(1.0, {0, -5})),
          engine::Spawn::create(engine::ScaleTo::create(1.0, 0.0f), engine::MoveBy::create(1.0, {0, -5})),
          engine::MoveBy::create(0.0, {0, 10}))));
      if (mask) {
        if (mask->getOpacity() >= kMaskGone)
          mask->setOpacity(static_cast<uint8_t>(mask->getOpacity() - kMaskWashStep));
        else
          mask->setOpacity(0);
        if (mask->getOpacity() >= kMaskGone) maskLeft = true;
      }
    }
    if (marker->getTag() != kDrop) allDrops = false;
  }
  // The last shower has no mask to wash and also finishes once the finger comes within 50 of
  // maskPlace, even if some markers are not drops yet.
  const bool shortcut = activeTool_ == kShower4 && point.distance(table_.maskPlace) < 50.0f;
  if (!(allDrops && !maskLeft) && !shortcut) return;
  const int shower = activeTool_;
  for (Sprite* m : masks_) m->setOpacity(0);
  if (shower == kShower4) {
    // With the rings no longer tagged kDrop, setPanel does not take the slices to be on the eyes.
    // The eyes blink again while the slices fall away.
    for (Sprite* ring : rings_) ring->setTag(kReset);
    for (Sprite* marker : markers()) marker->setTag(kReset);
    startEyeBlink();
    for (int tool : {kCucumber1, kCucumber2})
      dragTools_[static_cast<size_t>(tool)]->runAction(engine::MoveBy::create(0.7, {0.0f, -1500.0f}));
  }
  finishStep(shower, shower + 1);
}

void SpaScene::setFlags(int from, int to) {
  // Both ends are included: kBrush1 to kTowel1 sets three flags. This relies on the tools of one
  // step being numbered in a row.
  for (int f = from; f <= to; ++f) done_[static_cast<size_t>(f)] = true;
}

void SpaScene::resetAllMarkers() {
  // Lets the page be played again: cucumberMove and showerMove pass over what is tagged kDrop, so
  // any other tag opens it to them.
  for (Sprite* ring : rings_) ring->setTag(kReset);
  for (Sprite* marker : markers()) marker->setTag(kReset);
}

void SpaScene::towelMove() {
  // The step ends when no marker is left at opacity 255. Wiping sets a drop to 0, so it is wiped
  // once, and takes 2 off the dust or the black dots, for example from 255 to 253.
  const Vec2 at = active()->getPosition();
  const engine::Rect cloth = boxAt(at - Vec2{30.0f, 30.0f}, 60.0f, 70.0f);
  Sprite* fades = activeTool_ == kTowel1 ? dust_ : activeTool_ == kTowel2 ? blackDots_ : nullptr;
  bool wet = false;
  for (Sprite* marker : markers()) {
    if (marker->getOpacity() == 255 && cloth.intersectsRect(marker->getBoundingBox())) {
      marker->setOpacity(0);
      throttle_.rub("towel RUB.mp3", 0.79);
      if (fades && fades->getOpacity() > 0) fades->setOpacity(static_cast<uint8_t>(std::max(0, fades->getOpacity() - 2)));
    }
    if (marker->getOpacity() == 255) wet = true;
  }
  if (wet) return;
  for (const TowelRow& towel : kTowels) {
    if (towel.tool != activeTool_) continue;
    // The wipes alone may not bring the dust or dots to zero, so the rest is cleared when the step
    // ends.
    if (fades) fades->setOpacity(0);
    if (towel.tool == kTowel4) resetAllMarkers();
    // Comes before finishStep, whose toolTouchEnd counts the flags; set later, the level's last
    // step would not be noticed there.
    setFlags(towel.firstFlag, towel.lastFlag);
    finishStep(towel.tool, towel.brushAfter, towel.tool == kTowel4 ? kShower4 : -1);
    return;
  }
}

// Times the hold with an action on the tool itself. A delay starts when the area meets a marker
// and is stopped by a move that meets none or by a release, so leaving after 1.5 of 2.0 s starts
// again from zero. The test runs on touch moves, so a finger held still lets the time run on.
void SpaScene::holdMove(int flag, double seconds, engine::ParticleSystem* light, Vec2 lightOffset) {
  Sprite* tool = active();
  const Vec2 at = tool->getPosition();
  light->setPosition(at + lightOffset);
  const Vec2 size = activeSize();
  // Steam acts from the upper half of the steamer sprite, the powder and shiner with their whole
  // box.
  const engine::Rect area = kTools[activeTool_].role == Role::Steamer ? boxAt({at.x - size.x / 2, at.y}, size.x, size.y / 2)
                                                                      : tool->getBoundingBox();
  bool meets = false;
  for (Sprite* marker : markers()) meets = meets || area.intersectsRect(marker->getBoundingBox());
  if (!meets) {
    tool->stopAllActions();
    return;
  }
  // A running action is the delay already under way; starting another on each move would end the
  // step several times.
  if (tool->getNumberOfRunningActions() > 0) return;
  const bool steamer = kTools[activeTool_].role == Role::Steamer;
  tool->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this, flag, steamer] {
    if (steamer && blowerPlaying_) {
      StopSFX();
      blowerPlaying_ = false;
    }
    AppriciationSound(this);
    done_[static_cast<size_t>(flag)] = true;
    setParticle(this, designCentre(), false);
    toolTouchEnd();
  })));
}

void SpaScene::pimpleMove() {
  // The remover becomes usable again after its step, so it can still be carried about, but then it
  // has nothing left to do.
  if (done_[kPimpleRemover]) return;
  const Vec2 size = activeSize();
  // The working point is the upper left corner of the sprite.
  const Vec2 tip = active()->getPosition() + Vec2{-size.x / 2, size.y / 2};
  bool left = false;
  for (Sprite* pimple : pimples_) {
    if (pimple->getOpacity() == 255 && pimple->getBoundingBox().containsPoint(tip)) {
      PlaySound("Pimple push.mp3");
      // 254 looks like 255 but marks the pimple as burst, so it is not pushed again or counted as
      // left during its 0.2 s of frames and the fade.
      pimple->setOpacity(254);
      pimple->runAction(engine::Sequence::create(
          engine::Animate::create(
              engine::Animation::create({std::begin(kPimpleBurst), std::end(kPimpleBurst)}, 0.05)),
          engine::FadeTo::create(0.3, 0)));
    }
    if (pimple->getOpacity() == 255) left = true;
  }
  if (left) return;
  done_[kPimpleRemover] = true;
  setParticle(this, designCentre(), false);
  toolTouchEnd();
}

void SpaScene::tweezerMove() {
  if (done_[kTweezer]) return;
  Sprite* tweezer = active();
  const Vec2 size = activeSize();
  const Vec2 tip = tweezer->getPosition() + Vec2{-size.x / 2 - 20.0f, size.y / 2};
  // At most one hair goes per move. The pick animation (two frames of 0.1 s) leaves the tweezer
  // with a running action, and until it ends no other hair is taken.
  for (Sprite* hair : eyebrows_) {
    if (hair->getOpacity() != 255 || tweezer->getNumberOfRunningActions() > 0 ||
        !hair->getBoundingBox().containsPoint(tip))
      continue;
    PlaySound("Eye brow hair pick.mp3");
    tweezer->runAction(engine::Animate::create(
        engine::Animation::create({std::begin(kTweezerPick), std::end(kTweezerPick)}, 0.1)));
    hair->setOpacity(254);
    hair->runAction(engine::Spawn::create(
        engine::RotateTo::create(1.0, 360.0f),
        engine::Sequence::create(engine::MoveBy::create(0.9, {0.0f, -200.0f}), engine::FadeTo::create(0.2, 0))));
    ++tweezerCount_;
  }
  // Picks add up over several tries, as the count is not reset on release. At the sixth, the hairs
  // still in place or falling are simply hidden.
  if (tweezerCount_ < kTweezerPicks) return;
  for (Sprite* hair : eyebrows_) {
    hair->stopAllActions();
    hair->setOpacity(0);
  }
  done_[kTweezer] = true;
  setParticle(this, designCentre(), false);
  AppriciationSound(this);
  toolTouchEnd();
}

void SpaScene::cucumberMove() {
  Sprite* slice = active();
  for (size_t r = 0; r < rings_.size(); ++r) {
    Sprite* ring = rings_[r];
    // A ring tagged kDrop already has its slice, so the second one must go on the other eye.
    if (ring->getTag() == kDrop || !ring->getBoundingBox().containsPoint(slice->getPosition())) continue;
    PlaySound("Color fill tap.mp3");
    stopEyeBlink(false);
    ring->setTag(kDrop);
    slice->setLocalZOrder(kCucumberOnEyeZ);
    slice->setPosition(ring->getPosition() + kCucumberOnRing[r]);
    // The slice is let go without toolTouchEnd, which would fly it back to the panel. Its panel
    // copy stays at 0, so it cannot be picked again while it lies there.
    activeTool_ = kNoTool;
    break;
  }
  // Goes on only when both eyes are covered. No flags are set here, as finishing kTowel4 sets
  // those of the cucumbers too; this just opens kShower4.
  if (rings_[0]->getTag() != kDrop || rings_[1]->getTag() != kDrop) return;
  for (Sprite* marker : markers()) marker->setTag(kReset);
  for (Sprite* ring : rings_) ring->setOpacity(0);
  AppriciationSound(this);
  HoldTouchOFF(1.0f);
  setParticle(this, designCentre(), false);
  panelTools_[kShower4]->setOpacity(kUsable);
}

// --- Touch ended ------------------------------------------------------------------------------------------

int SpaScene::doneCount() const {
  // Reaches eighteen from nine flags for the three masks, three for the steamer, pimple remover
  // and tweezer, four for the cucumber page and two for the powder and shiner.
  int count = 0;
  for (int f = 0; f < kToolCount; ++f) count += done_[static_cast<size_t>(f)] ? 1 : 0;
  return count;
}

void SpaScene::toolTouchEnd() {
  // Serves both a release and a finished step, so it must do no harm when run twice: sounds are
  // forgotten once stopped, and the part that returns a tool is skipped when none is held.
  if (lastSound_ != 0) engine::Director::getInstance()->getAudio().stopEffect(lastSound_);
  lastSound_ = 0;
  if (blowerPlaying_) {
    StopSFX();
    blowerPlaying_ = false;
  }
  const int count = doneCount();
  engine::log("%d", count);
  // kFinishedFlag lets the celebration and the button's pulse start once, though later releases
  // still find the full count.
  if (count == kToolCount && !done_[kFinishedFlag]) {
    done_[kFinishedFlag] = true;
    setParticle(this, {}, true);
    nextButton_->setScale(1.0f);
    nextButton_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2, 0.9f), engine::ScaleTo::create(0.2, 1.0f))));
  }
  // Reached by the release that follows a finished step or a slice laid on an eye, when there is
  // no tool to send back.
  if (activeTool_ == kNoTool) return;
  HoldTouchOFF(0.5f);
  Sprite* dragged = active();
  Sprite* panelTool = panelTools_[static_cast<size_t>(activeTool_)];
  dragged->stopAllActions();
  // The panel copy reappears 0.01 s before the dragged one arrives and is parked, so the tool does
  // not blink out between the two.
  panelTool->runAction(engine::Sequence::create(engine::DelayTime::create(0.49), setOpacityAction(panelTool, kUsable)));
  dragged->runAction(engine::Sequence::create(engine::MoveTo::create(0.5, panelToolPoint(activeTool_)),
                                              engine::Place::create(kParkingPlace)));
  switch (kTools[activeTool_].role) {
    case Role::Shower: water_->stopSystem(); break;
    case Role::Steamer: steam_->stopSystem(); break;
    case Role::Powder: pinkLight_->stopSystem(); break;
    case Role::Shiner: yellowLight_->stopSystem(); break;
    default: break;
  }
  // Cleared last, because the lines above find the sprites and the role through it.
  activeTool_ = kNoTool;
}

void SpaScene::levelTouchEnded(Vec2 point) {
  throttle_.touchEnded();
  StopSFX();
  // StopSFX has just been called, so the flag is cleared to keep toolTouchEnd from calling it a
  // second time.
  blowerPlaying_ = false;
  toolTouchEnd();
  engine::log("posDrop[%d]=Vec2(%0.2f,%0.2f);", dropLogCount_, point.x, point.y);
  ++dropLogCount_;
}
