/*
 * Runs the mehandi level as a chain of tools, where finishing one step makes the next tool usable:
 * soap, shower and towel first, then mask, shower and towel, then cone, shower and towel, and nail
 * art last. A touch picks activeTool_, moves go to that tool's rub or stroke method, and the touch
 * end puts the tool back unless the finished step has already cleared activeTool_. Progress is
 * held in the opacity of the bubbles, drops, dust, mask, paste and stain, and in the paint
 * surface's markers. A table gives the pictures, places and thresholds of the limb.
 */
#include "levels/care/mehandi_scene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/memory.h"
#include "engine/scene/director.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "levels/kit/rewarded_lock.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"
#include "ui/picture_names.h"

namespace {

using engine::Sprite;
using engine::Vec2;

const Vec2 kRaised{0.0f, 1000.0f};  // dragged tools wait this far above their rest points
constexpr float kSareeTallScaleY = 1.4f;

constexpr int kLimbZ = 1;
constexpr int kUnderCoverZ = 5;  // the revealed design and the mask, under the paint layer
constexpr int kOverCoverZ = 9;   // the applied design, stain, nails, dust, drops, bubbles
constexpr int kPanelZ = 10;
constexpr int kSareeZ = 11;
constexpr int kDragToolZ = 15;
constexpr int kSprayZ = 19;
constexpr int kNailThumbsShownTag = 20;  // the layer's tag once the nail thumbnails are shown

// The opacity of a panel picture is also its state: at 255 it can be picked, at 150 it waits its
// turn, and the soap, shower and towel pictures go to 0 while their tool is dragged.
constexpr uint8_t kUsable = 255;
constexpr uint8_t kDimmed = 150;

// The tools: panel sprite, its place (T taken off y), whether it shows and is usable at the
// start; the dragged sprite, its rest point R and where it stands while dragged.
struct ToolRow {
  const char* panelPicture;
  Vec2 panelPlace;
  bool shown;
  uint8_t opacity;
  const char* dragPicture;
  Vec2 rest;
  bool restTakesT;  // R is (x, y - T) and not raised (the mask bottle)
  Vec2 dragOffset;
};
// clang-format off
constexpr ToolRow kTools[MehandiScene::kToolCount + 1] = {
    {},
    {"HM_PanelTool1.png", {173, 224}, false, kUsable, "HM_UseTool1.png", {382, 600}, false, {0, 0}},
    {"HM_PanelTool3.png", {439, 222}, false, kDimmed, "HM_UseTool3.png", {409, 934}, false, {0, 70}},
    {"HM_PanelTool2.png", {665, 220}, false, kDimmed, "HM_UseTool2.png", {638, 908}, false, {0, 100}},
    {"HM_SoapFull.png",   {173, 234}, true,  kUsable, "HM_UseTool4.png", {382, 600}, false, {0, 100}},
    {"HM_PanelTool3.png", {439, 222}, true,  kDimmed, "HM_UseTool3.png", {409, 934}, false, {0, 70}},
    {"HM_PanelTool2.png", {600, 220}, true,  kDimmed, "HM_UseTool2.png", {638, 908}, false, {0, 100}},
    {"HM_MaskBottle1.png", {173, 234}, false, kUsable, "HM_UseMaskBottle.png", {170, 250}, true, {0, 100}},
};
// clang-format on
constexpr float kConeRotation = -25.0f;
const Vec2 kMaskBottleMade{220.0f, 250.0f};  // T taken off y; made at scale 0
const Vec2 kConeTip{-90.0f, 40.0f};

// Rubs: the sound and the throttle delay (its length).
struct Rub {
  const char* sound;
  double seconds;
};
constexpr Rub kPaintRub{"wax liquid rub.mp3", 0.73};
constexpr Rub kSoapRub{"soap rub.mp3", 1.28};
constexpr Rub kShowerRub{"Shower.mp3", 0.4};
constexpr Rub kTowelRub{"towel RUB.mp3", 0.79};

// The design panel and the panel swap.
const Vec2 kThumbOdd{223.0f, 280.0f}, kThumbEven{570.0f, 280.0f};  // T taken off y
const Vec2 kPageForward{739.0f, 177.0f}, kPageBack{40.0f, 177.0f}, kClose{56.0f, 297.0f};
// The touch handlers compare the panels' y with exactly 0 to learn which one is open, so the shown
// place must keep that y.
const Vec2 kPanelShown{0.0f, 0.0f}, kPanelAway{0.0f, -1000.0f};
constexpr PagedPanelRow kDesignPages{.pages = MehandiScene::kPageCount};
constexpr double kPanelMoveSeconds = 0.5;
constexpr float kPanelElasticPeriod = 0.5f;
constexpr double kConeMoveSeconds = 0.2;
constexpr double kConeAwaySeconds = 0.1;
constexpr double kThumbShowSeconds = 0.2;
constexpr float kThumbShowScale = 1.1f;
constexpr float kThumbElasticPeriod = 0.2f;
constexpr double kNailThumbFrameSeconds = 0.1;
const char* const kNailLockMarkName = "NailLockMark";

// Washing and drying.
constexpr float kBubblePulseScale = 1.1f;
// A bubble under the shower loses 20 a move and goes out when 29 or less would be left: 255 falls
// to 35 in eleven moves, and the twelfth, leaving 15, hides it.
constexpr int kBubbleWashStep = 20;
constexpr int kBubbleGoneAt = 29;
constexpr int kDustStep = 5;
// Dust fades only from 11 up, so a step of 5 cannot take it below 6 or wrap the byte.
constexpr int kDustLowest = 11;
constexpr int kPasteWashStep = 2;
// From 255 in steps of 2 the paste reads 15 after 120 moves and 13 after 121, when it counts as
// gone.
constexpr int kPasteGoneAt = 14;
constexpr int kMaskWashStep = 6;
// Each fresh drop takes 6 off the mask: forty of them bring 255 down to 15, and the next one ends
// the wash.
constexpr int kMaskGoneBelow = 16;
constexpr float kRinseDropScale = 0.3f;
constexpr float kWashDropScale = 0.7f;
constexpr double kDripSeconds = 1.0;
const Vec2 kSprayAbove{0.0f, 60.0f};
constexpr float kMaskWashSquare = 50.0f;
const Vec2 kMaskWashCorner{-125.0f, -50.0f};  // of the square, from the shower

// Completion bursts.
constexpr float kStepHoldSeconds = 1.0f;
const Vec2 kPaintBurst{384.0f, 260.0f};
const Vec2 kWashBurst{384.0f, 512.0f};
constexpr double kPanelGrowSeconds = 0.5;
constexpr double kPanelGrowFastSeconds = 0.2;
constexpr float kNextPulseScale = 1.1f;
constexpr double kNextPulseSeconds = 0.2;

// Refuses a tool that is dimmed, in use, shrunk to 0, still growing or bouncing from a tap. The
// scale is compared exactly, so whatever animates a panel picture must leave it at 1.
bool usable(const Sprite* sprite) {
  return sprite->getOpacity() == kUsable && sprite->getScaleX() == 1.0f && sprite->getScaleY() == 1.0f &&
         sprite->getNumberOfRunningActions() == 0;
}

std::unique_ptr<engine::ActionInterval> panelMove(Vec2 to) {
  return engine::EaseElasticOut::create(engine::MoveTo::create(kPanelMoveSeconds, to), kPanelElasticPeriod);
}

}  // namespace

MehandiScene::MehandiScene(const MehandiTable& table)
    : LevelFrame(*table.row), table_(table), pages_(*this, kDesignPages) {}

// Only the mask bottle's point takes T_ off its y. kRaised is not included; callers add it for a
// tool that waits out of reach.
Vec2 MehandiScene::restPoint(int tool) const {
  const ToolRow& row = kTools[tool];
  return row.restTakesT ? Vec2{row.rest.x, row.rest.y - T_} : row.rest;
}

// --- Creation ------------------------------------------------------------------------------------

bool MehandiScene::createLevel() {
  // The nail thumbnails the nail tool switches the panel to are small and held throughout. The
  // looks the panel can put on the limb (ten designs, their stains, ten nails) are large: the
  // scene holds those of the page shown (holdShownPage) and has the workers paint the others into
  // the disk cache meanwhile, from where a page's are read back in a few milliseconds when it
  // is turned to (its thumbnails take 0.2 s to grow before they answer).
  engine::TextureCache& cache = engine::Director::getInstance()->getTextureCache();
  // The largest pictures the creation itself shows (or keeps hidden until a tool asks for them)
  // are painted by the workers and this thread together: handed to the workers at once, in the
  // reverse of the order the sprites below are made in, so that this thread, making them in
  // order, takes over those no worker has started and meets the workers in the middle.
  std::vector<engine::TexturePtr> madeTogether;
  for (int n = kDesignCount; n >= 1; --n) madeTogether.push_back(cache.prepare(pictureFromPattern(table_.designThumbFormat, n)));
  for (const std::string& file : {std::string(table_.dust), pictureFromPattern(table_.stainFormat, 1),
                                  pictureFromPattern(table_.designFormat, 1), std::string(table_.mask),
                                  std::string(table_.limb)})
    madeTogether.push_back(cache.prepare(file));
  cache.startPrepared();
  createBackground(table_.background);
  createLimb();
  createPanels();
  createTools();
  createDesignPanel();
  createPointSprites();
  // Held until the sprites are made, so that no prepared picture is dropped before its sprite
  // takes it.
  madeTogether.clear();
  std::vector<std::string> looks;
  for (int n = 1; n <= kDesignCount; ++n) {
    preloadTexture(pictureFromPattern(table_.nailThumbFormat, n));
    for (const char* format : {table_.designFormat, table_.stainFormat, table_.nailFormat})
      looks.push_back(pictureFromPattern(format, n));
  }
  designsOnDisk_ = cache.keepOnDiskAhead(looks);
  holdShownPage();
  throttle_ = RubThrottle(background_, table_.rubTouchEnd);
  return true;
}

void MehandiScene::createLimb() {
  limb_ = createSprite(this, table_.limb, table_.limbPlace, kLimbZ, 1.0f, 1.0f);
  engine::Sprite* panel = createSprite(this, "panel.png", {385.0f, table_.panelY - T_}, kPanelZ, 1.0f, 1.0f);
  // Anchored at its bottom edge, the panel grows upward when it is stretched for a tall screen.
  panel->setAnchorPoint({0.5f, 0.0f});
  if (isIphone5 && table_.panelTallScale) panel->setScaleY(kTallScaleY);
  bottomPanel_ = panel;
  if (table_.saree) {
    engine::Sprite* saree =
        createSprite(this, "LM_Saree.png", {byOrientation(512.0f, 384.0f), 1080.0f}, kSareeZ, 1.0f, 1.0f);
    if (isIphone5) saree->setScaleY(kSareeTallScaleY);
    const engine::Size size = saree->getContentSize();
    // The same picture turned over, with its top edge 20 below the saree's own. The scale of -1
    // makes it run upward from there, so the cloth goes on above the picture. As a child it is
    // stretched along with the saree.
    engine::Sprite* lining =
        createSprite(saree, "LM_Saree.png", {size.width / 2, size.height - 20.0f}, kSareeZ, 1.0f, -1.0f);
    lining->setAnchorPoint({0.5f, 1.0f});
  }
  const std::string firstDesign = pictureFromPattern(table_.designFormat, 1);
  revealed_ = createSprite(this, firstDesign, table_.designPlace, kUnderCoverZ, 1.0f, 1.0f);
  revealed_->setOpacity(0);
  mask_ = createSprite(this, table_.mask, table_.maskPlace, kUnderCoverZ, 1.0f, 1.0f);
  mask_->setOpacity(0);
  applied_ = createSprite(this, firstDesign, table_.designPlace, kOverCoverZ, 1.0f, 1.0f);
  applied_->setOpacity(0);
  redStain_ = createSprite(this, pictureFromPattern(table_.stainFormat, 1), table_.designPlace, kOverCoverZ,
                           1.0f, 1.0f);
  redStain_->setOpacity(0);
  // Number 0 is the look of the nails before one is picked, which is why releaseUnshownLooks()
  // counts from 0.
  nails_ = createSprite(this, pictureFromPattern(table_.nailFormat, 0), table_.nailsPlace, kOverCoverZ, 1.0f,
                        1.0f);
  dust_ = createSprite(this, table_.dust, table_.dustPlace, kOverCoverZ, 1.0f, 1.0f);

  paint_.create(this, table_.paint);
  // The cover shows the same background and limb that lie below it, so a whole cover hides only
  // the mask or the design in between, and erasing it bares them.
  paint_.setCover({background_, limb_});
}

void MehandiScene::createPanels() {
  auto tools = engine::Layer::create();
  toolPanel_ = addChild(std::move(tools), kPanelZ);
  toolPanel_->setPosition(kPanelShown);
  auto designs = engine::Layer::create();
  designPanel_ = addChild(std::move(designs), kPanelZ);
  designPanel_->setPosition(kPanelAway);

  auto spray = engine::ParticleSystem::create("showerParticles.plist");
  spray->setStartSize(10.0f);
  spray->setAngleVar(70.0f);
  spray->setSpeedVar(100.0f);
  spray->setGravity({-500.0f, -500.0f});
  spray->setPosVar({1.0f, 0.0f});
  spray->setAutoRemoveOnFinish(false);  // kept, and started again at every rinse
  // Nothing sprays until showerRub() starts the system at the first move of a drag.
  spray->stopSystem();
  spray_ = addChild(std::move(spray), kSprayZ);
}

void MehandiScene::createTools() {
  // Tool numbers start at 1 and slot 0 stays empty, so the arrays are indexed by the tool itself.
  for (int i = 1; i <= kToolCount; ++i) {
    const ToolRow& row = kTools[i];
    Sprite* panel = createSprite(toolPanel_, row.panelPicture, designCentre(), 0, 1.0f, 1.0f);
    panel->setPosition(row.panelPlace.x, row.panelPlace.y - T_);
    // Hidden by scale rather than visibility, since later steps bring tools in by growing them to
    // 1, and usable() turns away anything smaller.
    if (!row.shown) panel->setScale(0.0f);
    panel->setOpacity(row.opacity);
    panelTools_[static_cast<size_t>(i)] = panel;
    // The bottle stays near its rest point at scale 0 and grows there later. The others wait
    // overhead: a rest point of (382, 600) gives (382, 1600).
    const Vec2 wait = i == kMask ? Vec2{kMaskBottleMade.x, kMaskBottleMade.y - T_} : restPoint(i) + kRaised;
    Sprite* dragged = createSprite(this, row.dragPicture, wait, kDragToolZ, 1.0f, 1.0f);
    if (i == kMask) dragged->setScale(0.0f);
    if (i == kCone) dragged->setRotation(kConeRotation);
    dragTools_[static_cast<size_t>(i)] = dragged;
  }
  // Made at scale 0; finishSecondTowel() grows it once the stain is full.
  nailArtTool_ = createSprite(toolPanel_, "HM_NailArtTool.png",
                              {byOrientation(512.0f, 384.0f), 170.0f - T_ / 2}, kDragToolZ, 0.0f, 0.0f);
}

void MehandiScene::createDesignPanel() {
  createSprite(designPanel_, "Thumb-Leaf.png", {table_.leaves[0].x, table_.leaves[0].y - T_}, 0, 1.0f, 1.0f);
  createSprite(designPanel_, "Thumb-Leaf.png", {table_.leaves[1].x, table_.leaves[1].y - T_}, 0, 1.0f, 1.0f);
  std::array<engine::Node*, kDesignCount> thumbs{};
  // The pages share two places, one for odd and one for even numbers, so the thumbnails lie on top
  // of one another and only their scale tells which page is open.
  for (int n = 1; n <= kDesignCount; ++n) {
    const Vec2 place = n % 2 == 1 ? kThumbOdd : kThumbEven;
    Sprite* thumb = createSprite(designPanel_, pictureFromPattern(table_.designThumbFormat, n),
                                 {place.x, place.y - T_}, 0, 1.0f, 1.0f);
    if (n >= 3) thumb->setScale(0.0f);
    addLockMark(thumb);
    // A thumbnail stands for a mehandi design first and for a nail design later, each with its own
    // lock, so it carries two marks; the second is told apart by its name.
    addLockMark(thumb, kLockMarkZ, kNailLockMarkName);
    thumbnails_[static_cast<size_t>(n)] = thumb;
    thumbs[static_cast<size_t>(n - 1)] = thumb;
  }
  showLockMarks(thumbs, *table_.row, kMehandiDesignCategory);
  pageForward_ = createSprite(designPanel_, "Next.png", kPageForward, 0, 1.0f, 1.0f);
  pageBack_ = createSprite(designPanel_, "Next.png", kPageBack, 0, 1.0f, 1.0f);
  pageBack_->setFlippedX(true);
  pageBack_->setOpacity(kDimmed);
  pages_.setArrows(pageBack_, pageForward_);
  close_ = createSprite(designPanel_, "Setting_Close.png", kClose, 0, 1.0f, 1.0f);
}

void MehandiScene::createPointSprites() {
  paint_.createMarkers(table_.points);
  // The drops and bubbles are made once and then shown and hidden by opacity alone, so the counts
  // in the wash steps run over the same set each time.
  for (const Vec2 point : table_.points) {
    Sprite* drop = createSprite(this, "Drop.png", point, kOverCoverZ, 1.0f, 1.0f);
    drop->setOpacity(0);
    drops_.push_back(drop);
    Sprite* bubble = createSprite(this, "Bubble.png", point, kOverCoverZ, 1.0f, 1.0f);
    bubble->setOpacity(0);
    // A random time of 0.2 to 0.8 s keeps the bubbles from pulsing in step. They pulse from the
    // start, though still unseen.
    bubble->runAction(pulseForever(kBubblePulseScale, 0.2 + engine::random01() * 0.6));
    bubbles_.push_back(bubble);
  }
}

// --- The painting surface -------------------------------------------------------------------------

void MehandiScene::drawTexture(Vec2 current, Vec2 previous, Vec2 tipOffset) {
  paint_.drawTexture(current, previous, tipOffset);
}

void MehandiScene::reSetDraw() {
  // With the cone in hand, the design below must be the chosen one before the cover closes over
  // it. The mask pass leaves that texture alone.
  if (activeTool_ == kCone) revealed_->setTexture(pictureFromPattern(table_.designFormat, chosenDesign_));
  paint_.reSetDraw();
}

// --- Touch began -----------------------------------------------------------------------------------

void MehandiScene::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  lastPoint_ = point;
  // The design panel gets the touch only when it stands at 0 and the tool panel has left it. In
  // every other state the touch goes to the tools.
  if (toolPanel_->getPosition().y != 0.0f && designPanel_->getPosition().y == 0.0f)
    designPanelTouch(point);
  else
    toolPanelTouch(point);

  // Closing the design panel puts the cone out of reach at once, though it takes 0.2 s to fly
  // away: it answers again once a design is picked.
  Sprite* cone = dragTools_[kCone];
  if (chosenDesign_ != kNoDesign && cone->getBoundingBox().containsPoint(point)) {
    activeTool_ = kCone;
    painting_ = true;
    // The cover closes here only at the first grip for a newly chosen design. Later grips find the
    // two numbers equal and go on with the holes already made, so the painting can take several
    // strokes.
    if (armedDesign_ != chosenDesign_) {
      armedDesign_ = chosenDesign_;
      revealed_->setOpacity(255);
      reSetDraw();
    }
  }
}

void MehandiScene::designPanelTouch(Vec2 point) {
  if (close_->getNumberOfRunningActions() == 0 && touches(*this, *close_, point)) {
    ScaleInOutEffectOnce(close_);
    TapButtonSound();
    swapPanels(false);
    dragTools_[kCone]->runAction(engine::MoveTo::create(kConeMoveSeconds, restPoint(kCone) + kRaised));
    chosenDesign_ = kNoDesign;
  } else if (pages_.turnAt(point) != 0) {
    // The page number has already changed; this brings the looks and thumbnails in line with it.
    // The new thumbnails are still growing when the loop below runs, so the touch that turns the
    // page cannot also pick one.
    M_NextPreviousManage();
  }
  for (int n = 1; n <= kDesignCount; ++n) {
    Sprite* thumb = thumbnails_[static_cast<size_t>(n)];
    if (thumb->getScale() > 0.0f && thumb->getNumberOfRunningActions() == 0 &&
        touches(*this, *thumb, point))
      pickThumbnail(n);
  }
}

void MehandiScene::pickThumbnail(int n) {
  Sprite* thumb = thumbnails_[static_cast<size_t>(n)];
  if (panelMode_ == kNailMode) {
    useLockedItem(thumb, itemLockNumber(*table_.row, kNailDesignCategory, n), kNailLockMarkName);
    nails_->setTexture(pictureFromPattern(table_.nailFormat, n));
    // Called after the new texture is set, so that the nails just replaced are no longer shown and
    // can be freed.
    releaseUnshownLooks();
    // The first nail design picked ends the level and brings in the next button. Later picks
    // change the nails and give only a burst.
    if (levelDone_) {
      setParticle(this, designCentre(), false);
    } else {
      levelDone_ = true;
      nextButton_->setOpacity(255);
      nextButton_->runAction(pulseForever(kNextPulseScale, kNextPulseSeconds));
      setParticle(this, {}, true);
    }
    return;
  }
  chosenDesign_ = n;
  TapButtonSound();
  ScaleInOutEffectOnce(thumb);
  revealed_->setTexture(pictureFromPattern(table_.designFormat, n));
  useLockedItem(thumb, itemLockNumber(*table_.row, kMehandiDesignCategory, n));
  applied_->setTexture(pictureFromPattern(table_.designFormat, n));
  redStain_->setTexture(pictureFromPattern(table_.stainFormat, n));
  releaseUnshownLooks();
  // A new choice undoes the last painting: the cover closes, the paste and the stain disappear,
  // the markers go back to 0 and the drops are taken off. Picking the same design again does so
  // too.
  reSetDraw();
  applied_->setOpacity(0);
  redStain_->setOpacity(0);
  paint_.resetMarkers(MarkerField::Opacity, 0);
  for (Sprite* drop : drops_) {
    drop->stopAllActions();
    drop->setOpacity(0);
  }
  Sprite* cone = dragTools_[kCone];
  // After a close the cone waits overhead and has to fly in; if it already rests here, no move is
  // needed.
  if (cone->getPosition() != restPoint(kCone))
    cone->runAction(engine::MoveTo::create(kConeMoveSeconds, restPoint(kCone)));
}

// Makes the touched tool active. Soap, showers and towels do nothing more yet: their dragged
// sprite comes down and their work begins with the first move.
void MehandiScene::toolPanelTouch(Vec2 point) {
  for (int i = 1; i <= kToolCount; ++i) {
    Sprite* panel = panelTools_[static_cast<size_t>(i)];
    if (!usable(panel) || !touches(*this, *panel, point)) continue;
    activeTool_ = i;
    TapButtonSound();
    ScaleInOutEffectOnce(panel);
    if (i == kMask) {
      painting_ = true;
      // Only the first grip shows the mask and closes the cover over it. A bottle that is lifted
      // early and taken again finds the opacity at 255 and goes on with the same holes and
      // markers.
      if (mask_->getOpacity() != 255) {
        mask_->setOpacity(255);
        reSetDraw();
        engine::log("mask");
      }
    } else if (i == kCone) {
      openDesignPanel(0);
      // The cone comes with the panel only the first time; after that pickThumbnail() brings it
      // back.
      if (!conePlaced_) {
        conePlaced_ = true;
        dragTools_[kCone]->runAction(engine::MoveTo::create(kConeMoveSeconds, restPoint(kCone)));
      }
    }
  }
  // Where the table asks for taps, the tool waits for its running action, such as growing in, and
  // sounds when touched. Otherwise it answers at any time.
  const bool nailToolFree = !table_.nailToolTaps || nailArtTool_->getNumberOfRunningActions() == 0;
  if (nailToolFree && touches(*this, *nailArtTool_, point)) {
    if (table_.nailToolTaps) TapButtonSound();
    // Must come before the pictures are swapped: it stops all actions on the thumbnails, which
    // would cancel the animation started below.
    openDesignPanel(kNailMode);
    // The tag makes the change to nail pictures happen once, though the tool can open the panel
    // again after a close.
    if (getTag() != kNailThumbsShownTag) {
      setTag(kNailThumbsShownTag);
      std::array<engine::Node*, kDesignCount> thumbs{};
      for (int n = 1; n <= kDesignCount; ++n) {
        Sprite* thumb = thumbnails_[static_cast<size_t>(n)];
        thumb->runAction(engine::Animate::create(engine::Animation::create(
            {pictureFromPattern(table_.nailThumbFormat, n)}, kNailThumbFrameSeconds)));
        // The mehandi mark goes out because the nail marks, shown after the loop, take its place.
        lockMarkOf(thumb)->setOpacity(0);
        thumbs[static_cast<size_t>(n - 1)] = thumb;
      }
      showLockMarks(thumbs, *table_.row, kNailDesignCategory, kLockMarkZ, kNailLockMarkName);
    }
  }
}

void MehandiScene::openDesignPanel(int mode) {
  // Set before the page is shown, as holdShownPage() reads it to choose between nail looks and
  // design looks.
  panelMode_ = mode;
  swapPanels(true);
  pages_.setPage(0);
  M_NextPreviousManage();
}

void MehandiScene::swapPanels(bool showDesigns) {
  // A swap may begin while the last one is still moving, and the old moves would pull against the
  // new ones.
  toolPanel_->stopAllActions();
  designPanel_->stopAllActions();
  designPanel_->runAction(panelMove(showDesigns ? kPanelShown : kPanelAway));
  toolPanel_->runAction(panelMove(showDesigns ? kPanelAway : kPanelShown));
}

void MehandiScene::holdShownPage() {
  engine::TextureCache& cache = engine::Director::getInstance()->getTextureCache();
  std::vector<std::string> coming;
  // Two looks belong to a page: page 0 takes 1 and 2, page 4 takes 9 and 10. Nail mode holds one
  // picture for each, design mode two, the design and its stain.
  for (int n = 2 * pages_.page() + 1; n <= std::min(2 * pages_.page() + 2, kDesignCount); ++n) {
    if (panelMode_ == kNailMode) {
      coming.push_back(pictureFromPattern(table_.nailFormat, n));
    } else {
      coming.push_back(pictureFromPattern(table_.designFormat, n));
      coming.push_back(pictureFromPattern(table_.stainFormat, n));
    }
  }
  // The new page is held before the release below, so that a picture it needs is not freed first.
  shownPage_.hold(cache, coming);
  releaseUnshownLooks();
}

void MehandiScene::releaseUnshownLooks() {
  // A sprite still showing a look, or the shown page's hold, keeps it.
  engine::TextureCache& cache = engine::Director::getInstance()->getTextureCache();
  size_t freed = 0;
  for (int n = 0; n <= kDesignCount; ++n)
    for (const char* format : {table_.designFormat, table_.stainFormat, table_.nailFormat})
      freed += cache.release(pictureFromPattern(format, n));
  // A call that frees no picture skips handing memory back.
  if (freed > 0) engine::returnFreedMemory();
}

// Brings the panel in line with the page number, which the caller must have set already: it holds
// the page's looks, shrinks all thumbnails to 0 and grows the page's two.
void MehandiScene::M_NextPreviousManage() {
  const int page = pages_.page();
  engine::log("Mnextprevious%d", page);
  holdShownPage();
  for (int n = 1; n <= kDesignCount; ++n) {
    thumbnails_[static_cast<size_t>(n)]->stopAllActions();
    thumbnails_[static_cast<size_t>(n)]->setScale(0.0f);
  }
  pages_.showArrows();
  // Pages must be full, as both numbers are used unchecked: page 4 gives 9 and 10, the last of
  // ten. The thumbnails come to rest at 1.1, so the touch test asks for a scale above 0 and not
  // for 1.
  for (int n = 2 * page + 1; n <= 2 * page + 2; ++n)
    thumbnails_[static_cast<size_t>(n)]->runAction(engine::EaseElasticIn::create(
        engine::ScaleTo::create(kThumbShowSeconds, kThumbShowScale), kThumbElasticPeriod));
}

// --- Touch moved ------------------------------------------------------------------------------------

void MehandiScene::levelTouchMoved(Vec2 point) {
  // Kept before it is overwritten, because a stroke is drawn from the last point to this one.
  const Vec2 previous = lastPoint_;
  lastPoint_ = point;
  switch (activeTool_) {
    case kCone:
    case kMask:
      if (painting_) paintStroke(point, previous);
      break;
    case kSoap:
      soapRub(point);
      break;
    case kShower1:
    case kShower2:
      showerRub(activeTool_, point);
      break;
    case kTowel1:
    case kTowel2:
      towelRub(activeTool_, point);
      break;
    default:
      break;
  }
}

void MehandiScene::paintStroke(Vec2 point, Vec2 previous) {
  Sprite* tool = dragTools_[static_cast<size_t>(activeTool_)];
  if (activeTool_ == kCone) {
    tool->setPosition(point);
    drawTexture(point, previous, kConeTip);
  } else {
    tool->setPosition(point + kTools[kMask].dragOffset);
    const engine::Size size = tool->getContentSize();
    // The brush offset follows from the bottle's size: a width of 150 gives x = 25 - 75 = -50.
    drawTexture(point, previous, {25.0f - size.width / 2, size.height / 2 + 50.0f});
  }
  const MarkerVisit visit = paint_.visitMarkers({MarkerField::Opacity, 0, 1, table_.markerThreshold});
  // Logs one line per new marker, counting up to the present total: three new ones at a total of
  // 10 give 8, 9 and 10.
  for (int i = visit.newlyVisited; i > 0; --i) {
    throttle_.rub(kPaintRub.sound, kPaintRub.seconds);
    engine::log("conecount%d", paint_.count() - i + 1);
  }
  if (visit.completed) finishPainting();
}

void MehandiScene::finishPainting() {
  HoldTouchOFF(kStepHoldSeconds);
  setParticle(this, kPaintBurst, false);
  if (activeTool_ == kCone) {
    swapPanels(false);
    dragTools_[kCone]->runAction(engine::MoveTo::create(kConeAwaySeconds, restPoint(kCone) + kRaised));
    // The cover closes over the painted strokes and the whole design appears above it instead, so
    // spots the cone missed are filled in.
    reSetDraw();
    applied_->setOpacity(255);
  } else {
    panelTools_[kMask]->setOpacity(kDimmed);
    dragTools_[kMask]->setOpacity(kDimmed);
    dragTools_[kMask]->runAction(engine::MoveTo::create(kConeAwaySeconds, restPoint(kMask)));
    // The mask has no copy above the cover, so what is left of the cover is cleared to show it
    // whole.
    paint_.clear();
  }
  // The same shower washes off the mask and, later, the paste.
  panelTools_[kShower2]->setOpacity(kUsable);
  activeTool_ = kNoTool;
}

void MehandiScene::soapRub(Vec2 point) {
  Sprite* soap = dragTools_[kSoap];
  soap->setPosition(point + kTools[kSoap].dragOffset);
  panelTools_[kSoap]->setOpacity(0);
  const engine::Rect box = soap->getBoundingBox();
  // Counted afresh at each move from the bubbles themselves, so progress lasts when the soap is
  // lifted. Sound is asked for only at a new bubble.
  int shown = 0;
  for (Sprite* bubble : bubbles_) {
    if (bubble->getOpacity() == 255) {
      ++shown;
      continue;
    }
    if (!box.containsPoint(bubble->getPosition())) continue;
    bubble->setOpacity(255);
    ++shown;
    throttle_.rub(kSoapRub.sound, kSoapRub.seconds);
  }
  if (shown < kPointCount) return;
  retireTool(kSoap);
  panelTools_[kShower1]->setOpacity(kUsable);
  setParticle(this, kWashBurst, false);
  activeTool_ = kNoTool;
}

void MehandiScene::showerRub(int tool, Vec2 point) {
  // An opacity of 255 means this is the first move of the drag, so the picture is hidden and the
  // spray started only once. levelTouchEnded() sets 255 again for the next drag.
  if (panelTools_[static_cast<size_t>(tool)]->getOpacity() == kUsable) {
    panelTools_[static_cast<size_t>(tool)]->setOpacity(0);
    spray_->resetSystem();
  }
  Sprite* shower = dragTools_[static_cast<size_t>(tool)];
  shower->setPosition(point + kTools[tool].dragOffset);
  spray_->setPosition(shower->getPosition() + Vec2{table_.sprayOffsetX, kSprayAbove.y});
  // The first shower rinses the soap. The second washes the paste while it overlaps a visible
  // applied design. Off the design, or in the mask step, where the applied design is at 0, it goes
  // to washMask().
  if (tool == kShower1) {
    rinseBubbles();
  } else if (shower->getBoundingBox().intersectsRect(applied_->getBoundingBox()) &&
             applied_->getOpacity() != 0) {
    washPaste();
  } else {
    washMask();
  }
}

void MehandiScene::rinseBubbles() {
  throttle_.rub(kShowerRub.sound, kShowerRub.seconds);
  const engine::Rect box = dragTools_[kShower1]->getBoundingBox();
  for (Sprite* bubble : bubbles_) {
    if (bubble->getOpacity() == 0 || !box.containsPoint(bubble->getPosition())) continue;
    const int left = bubble->getOpacity() - kBubbleWashStep;
    if (left > kBubbleGoneAt) {
      bubble->setOpacity(static_cast<uint8_t>(left));
      continue;
    }
    // At 0 the bubble is skipped from now on, so the counter takes it once. Each bubble gone also
    // thins the dust by a step, and the rest of the dust goes when all are rinsed.
    bubble->setOpacity(0);
    ++bubbleCounter_;
    engine::log("bubble %d", bubbleCounter_);
    if (dust_->getOpacity() >= kDustLowest)
      dust_->setOpacity(static_cast<uint8_t>(dust_->getOpacity() - kDustStep));
  }
  if (bubbleCounter_ < kPointCount) return;
  dust_->setOpacity(0);
  // These drops are what the first towel has to wipe.
  showDrops(kRinseDropScale, false);
  spray_->stopSystem();
  setParticle(this, kWashBurst, false);
  retireTool(kShower1);
  panelTools_[kTowel1]->setOpacity(kUsable);
  setParticle(this, designCentre(), false);
  activeTool_ = kNoTool;
}

// Paste and stain cross over by 2 a move. When the paste is gone after 121 moves the stain stands
// at 242, so it is set to 255, the value by which finishSecondTowel() knows the mehandi is done.
void MehandiScene::washPaste() {
  throttle_.rub(kShowerRub.sound, kShowerRub.seconds);
  applied_->setOpacity(static_cast<uint8_t>(applied_->getOpacity() - kPasteWashStep));
  redStain_->setOpacity(static_cast<uint8_t>(std::min(255, redStain_->getOpacity() + kPasteWashStep)));
  if (applied_->getOpacity() > kPasteGoneAt) return;
  applied_->setOpacity(0);
  redStain_->setOpacity(255);
  showDrops(kWashDropScale, false);
  activeTool_ = kNoTool;
  retireTool(kShower2);
  spray_->stopSystem();
  panelTools_[kTowel2]->setOpacity(kUsable);
  setParticle(this, kWashBurst, false);
}

void MehandiScene::washMask() {
  const Vec2 shower = dragTools_[kShower2]->getPosition();
  // Only a square to one side of the shower washes: a shower at (400, 500) covers x from 275 to
  // 325 and y from 450 to 500.
  const engine::Rect square{shower + kMaskWashCorner, {kMaskWashSquare, kMaskWashSquare}};
  throttle_.rub(kShowerRub.sound, kShowerRub.seconds);
  for (Sprite* drop : drops_) {
    if (drop->getOpacity() != 0 || !drop->getBoundingBox().intersectsRect(square)) continue;
    drop->setOpacity(255);
    drop->setScale(kWashDropScale);
    startDrip(drop, engine::random32() % 2 == 0 ? kDripSeconds : 2 * kDripSeconds);
    // The mask fades by the number of drops that appear, not by time, so the player has to wash
    // many different points.
    if (mask_->getOpacity() >= kMaskGoneBelow) {
      mask_->setOpacity(static_cast<uint8_t>(mask_->getOpacity() - kMaskWashStep));
    } else if (!maskWashed_) {
      // The flag keeps this finish to a single time. In the later paste step the shower can still
      // come here when it is off the design, and then it only adds drops.
      maskWashed_ = true;
      activeTool_ = kNoTool;
      AppriciationSound(this);
      mask_->setOpacity(0);
      retireTool(kShower2);
      spray_->stopSystem();
      panelTools_[kTowel2]->setOpacity(kUsable);
      setParticle(this, designCentre(), false);
    }
  }
}

void MehandiScene::towelRub(int tool, Vec2 point) {
  Sprite* panel = panelTools_[static_cast<size_t>(tool)];
  if (panel->getOpacity() == kUsable) panel->setOpacity(0);
  Sprite* towel = dragTools_[static_cast<size_t>(tool)];
  towel->setPosition(point + kTools[tool].dragOffset);
  const engine::Rect box = towel->getBoundingBox();
  int wiped = 0;
  for (Sprite* drop : drops_) {
    if (drop->getOpacity() == 255) {
      // The first towel must cover a drop's position, while the second need only touch its box.
      const bool touched = tool == kTowel1 ? box.containsPoint(drop->getPosition())
                                           : box.intersectsRect(drop->getBoundingBox());
      if (!touched) continue;
      drop->stopAllActions();
      drop->setOpacity(0);
      throttle_.rub(kTowelRub.sound, kTowelRub.seconds);
    }
    // Points without a drop count as dry, so the second towel can finish even when the mask wash
    // left some points untouched.
    if (drop->getOpacity() == 0) ++wiped;
  }
  if (wiped < kPointCount) return;
  if (tool == kTowel1)
    finishFirstTowel();
  else
    finishSecondTowel();
}

void MehandiScene::finishFirstTowel() {
  dust_->setOpacity(0);
  retireTool(kTowel1);
  setParticle(this, designCentre(), false);
  // All pictures shrink first, because the next tools share places with the used ones: the mask
  // bottle stands where the soap was.
  for (int i = 1; i <= kToolCount; ++i) {
    panelTools_[static_cast<size_t>(i)]->stopAllActions();
    panelTools_[static_cast<size_t>(i)]->setScale(0.0f);
  }
  // The shower and the towel grow in still dimmed; finishPainting() and the wash make them usable
  // in turn.
  for (int i : {kTowel2, kShower2, kMask})
    panelTools_[static_cast<size_t>(i)]->runAction(engine::ScaleTo::create(kPanelGrowSeconds, 1.0f));
  // The dragged bottle was made at scale 0 too and would stay unseen if only its panel picture
  // grew.
  dragTools_[kMask]->runAction(engine::ScaleTo::create(kPanelGrowSeconds, 1.0f));
  activeTool_ = kNoTool;
}

void MehandiScene::finishSecondTowel() {
  for (int i = 1; i <= kToolCount; ++i) {
    panelTools_[static_cast<size_t>(i)]->stopAllActions();
    panelTools_[static_cast<size_t>(i)]->setScale(0.0f);
  }
  // This method ends two steps. After the mask wash the stain is still at 0, so the cone comes in,
  // with the towel and the shower dimmed until they are needed. After the paste wash it is 255,
  // and only the nail tool comes in.
  if (redStain_->getOpacity() == 255) {
    nailArtTool_->runAction(engine::ScaleTo::create(kPanelGrowFastSeconds, 1.0f));
    engine::log("nailarttool");
  } else {
    for (int i : {kCone, kTowel2, kShower2})
      panelTools_[static_cast<size_t>(i)]->runAction(engine::ScaleTo::create(kPanelGrowFastSeconds, 1.0f));
    panelTools_[kTowel2]->setOpacity(kDimmed);
    panelTools_[kShower2]->setOpacity(kDimmed);
  }
  Sprite* bottle = dragTools_[kMask];
  bottle->stopAllActions();
  bottle->setOpacity(0);
  bottle->setScale(0.0f);
  setParticle(this, designCentre(), false);
  dragTools_[kTowel2]->setPosition(kParkingPlace);
  activeTool_ = kNoTool;
}

// Dims a finished tool and moves its sprite away. Callers also clear activeTool_, or the touch end
// would make the picture usable again and bring the sprite back above its rest point.
void MehandiScene::retireTool(int tool) {
  panelTools_[static_cast<size_t>(tool)]->setOpacity(kDimmed);
  dragTools_[static_cast<size_t>(tool)]->setPosition(kParkingPlace);
}

void MehandiScene::showDrops(float scale, bool randomDuration) {
  for (Sprite* drop : drops_) {
    // A drip still running is stopped first, or two loops would move the same drop.
    drop->stopAllActions();
    drop->setOpacity(255);
    drop->setScale(scale);
    startDrip(drop, randomDuration && engine::random32() % 2 == 1 ? 2 * kDripSeconds : kDripSeconds);
  }
}

// One round sinks by 5 while scaling to 0.8, sinks by 5 again while shrinking to 0, then jumps up
// by 10. As -5 - 5 + 10 = 0, each full round ends where it began and the drop does not wander from
// its point.
void MehandiScene::startDrip(Sprite* drop, double seconds) {
  drop->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(seconds, 0.8f), engine::MoveBy::create(seconds, {0, -5})),
      engine::Spawn::create(engine::ScaleTo::create(seconds, 0.0f), engine::MoveBy::create(seconds, {0, -5})),
      engine::MoveBy::create(0.0, {0, 10}))));
}

// --- Touch ended --------------------------------------------------------------------------------------

void MehandiScene::levelTouchEnded(Vec2 point) {
  throttle_.touchEnded();
  switch (activeTool_) {
    case kCone:
      painting_ = false;
      // The cone stays at hand only while the design panel is open; otherwise it goes back out of
      // reach.
      dragTools_[kCone]->setPosition(designPanel_->getPosition().y == 0.0f ? restPoint(kCone)
                                                                           : restPoint(kCone) + kRaised);
      activeTool_ = kNoTool;
      break;
    case kMask:
      painting_ = false;
      dragTools_[kMask]->setPosition(restPoint(kMask));
      activeTool_ = kNoTool;
      break;
    // A finished step has already cleared activeTool_ and placed its tool, so nothing is put back
    // here.
    case kNoTool:
      break;
    default:
      // Soap, showers and towels end here when lifted early. The picture at 255 can be picked
      // again and tells showerRub() that a new drag begins, while bubbles and drops keep their
      // state.
      spray_->stopSystem();
      panelTools_[static_cast<size_t>(activeTool_)]->setOpacity(kUsable);
      dragTools_[static_cast<size_t>(activeTool_)]->setPosition(restPoint(activeTool_) + kRaised);
      activeTool_ = kNoTool;
      break;
  }
  engine::log("DumyPos[%d]=Vec2(%0.2f,%0.2f);", debugCounter_, point.x, point.y);
  ++debugCounter_;
}
