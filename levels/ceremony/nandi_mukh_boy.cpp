#include "levels/ceremony/nandi_mukh_boy.h"

#include <string>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// What differs between the bride's worship (level 9) and the groom's (level 10).
struct Variant {
  const char* background;
  const char* character;
  const char* blink;
  const char* carpet;
  Vec2 forehead;
};
constexpr Variant kBride{"NMG_Bg.jpg", "NMG_Girl1.png", "NMG_Girl2.png", "NMG-Carpet.png", {477, 828}};
constexpr Variant kGroom{
    "NMB_Bg.jpg", "NMB_Character1.png", "NMB_Character2.png", "NMB_Carpet.png", {485, 858}};
constexpr int kGroomVariant = 1;
constexpr int kBrideVariant = 2;
constexpr int kGroomLevel = 10;

constexpr Vec2 kCharacterAt{481.0f, 647.0f};
constexpr Vec2 kPriestAt{33.0f, 479.0f};
// The portrait layer is not squeezed in width, so the priest (300 wide) sits further right there,
// his left side on the screen.
constexpr float kPriestPortraitX = 152.0f;
// The carpets lie under the figures (their children, behind them), below their centres.
constexpr Vec2 kCharacterCarpetOffset{0.0f, -220.0f};
constexpr Vec2 kPriestCarpetOffset{60.0f, -260.0f};
constexpr double kBlinkFrameSeconds = 0.2;

// The stand waits off screen at T/2 above (-915, 120) and comes in by (1000, -T) after 0.5 s.
constexpr StandLook kStandLook{
    .start = {-915.0f, 120.0f}, .startTFactor = 0.5f, .entry = {.by = {1000.0f, 0.0f}}};

// The worship items, in the order they are laid. Items 8 to 19 are four sets of a banana leaf
// with a heap of rice and a lamp on it.
constexpr StandItem kItems[NandiMukhBoy::kItemCount] = {
    {.picture = "NMB_panelItem1.png",
     .place = {466, 296},
     .standPlace = {100, 120},
     .placedZ = 1,
     .offeredAtStart = true},
    {.picture = "BB_useItem5.png", .place = {479, 254}, .placedZ = 4, .placedScale = 0.7f},
    {.picture = "NMB_panelItem3.png", .place = {450, 266}},
    {.picture = "NMB_panelItem4.png", .place = {430, 301}},
    {.picture = "NMB_panelItem5.png", .place = {528, 285}},
    {.picture = "NMB_panelItem6.png", .place = {528, 335}, .standPlace = {100, 100}, .placedZ = 2},
    {.picture = "NMB_panelItem7.png", .place = {485, 308}},
    {.picture = "NMB_panelItem8.png", .place = {326, 195}},
    {.picture = "NMB_panelItem9.png", .place = {616, 298}},
    {.picture = "NMB_panelItem10.png", .place = {613, 298}},
    {.picture = "NMB_panelItem11.png", .place = {643, 278}, .standPlace = {130, 50}},
    {.picture = "NMB_panelItem9.png", .place = {700, 298}},
    {.picture = "NMB_panelItem10.png", .place = {701, 294}},
    {.picture = "NMB_panelItem11.png", .place = {738, 278}, .standPlace = {130, 50}},
    {.picture = "NMB_panelItem9.png", .place = {613, 186}},
    {.picture = "NMB_panelItem10.png", .place = {612, 184}},
    {.picture = "NMB_panelItem11.png", .place = {643, 176}, .standPlace = {130, 50}},
    {.picture = "NMB_panelItem9.png", .place = {712, 184}},
    {.picture = "NMB_panelItem10.png", .place = {709, 187}},
    {.picture = "NMB_panelItem11.png", .place = {742, 172}, .standPlace = {130, 50}},
    {.picture = "NMB_panelItem12.png", .place = {423, 149}},
    {.picture = "NMB_panelItem13.png", .place = {520, 149}, .standPlace = {100, 120}},
    {.picture = "NMB_panelItem14.png", .place = {268, 276}},
    {.picture = "NMB_panelItem15.png", .place = {341, 193}, .standPlace = {100, 150}},
    {.picture = "NMB_panelItem16.png", .place = {341, 193}},
};
// The tilak turns these into the arranged plate (item 0 with its other picture).
constexpr int kLastOnPlate = 7;
constexpr const char* kArrangedPlate = "NMB_PanelItem1_1.png";

// The hand waits on the floor by the fire; it is taken only once it shows, and a hand let go is
// back at once.
constexpr TilakLook kTilakLook{.handRest = {531.0f, 165.0f}, .handZ = 20, .handTakenOnlyShown = true};

constexpr Vec2 kFireAt{424.0f, 153.0f};
constexpr int kFireZ = 4;
constexpr int kFireFrames = 7;
constexpr double kFireFrameSeconds = 0.1;

constexpr WaveLook kWaveLook{.path = {{496.0f, 600.0f}, {196.0f, 800.0f}, {796.0f, 800.0f}}};
// On the narrower portrait screen the loops end at x 640, the plate (190 wide) inside the right edge.
constexpr WaveLook kPortraitWaveLook{.path = {{496.0f, 600.0f}, {196.0f, 800.0f}, {640.0f, 800.0f}}};

constexpr FlowerFallLook kFlowerLook{.z = 20};
constexpr float kFlowerSeconds = 0.9f;
constexpr float kFlowerHoldSeconds = 2.0f;

engine::Sprite* withCarpet(engine::Sprite* figure, const char* carpet, Vec2 offset) {
  const engine::Size size = figure->getContentSize();
  // A child's place counts from its parent's corner, so half the size leads to the centre first.
  // For a figure of 300 by 600 and the offset (0, -220) the carpet stands at (150, 80).
  return createSprite(figure, carpet, {size.width * 0.5f + offset.x, size.height * 0.5f + offset.y}, -1, 1.0f,
                      1.0f);
}

}  // namespace

NandiMukhBoy::NandiMukhBoy() : LevelFrame(rows::NandiMukhBoy) {}

std::unique_ptr<engine::Scene> NandiMukhBoy::createScene() { return createSceneHolding<NandiMukhBoy>(); }

void NandiMukhBoy::chooseWorship(int level) {
  NandiMukhBoyOrGirl = level == kGroomLevel ? kGroomVariant : kBrideVariant;
}

// The table's own place, without any shift by T; i must lie in 0 to kItemCount - 1.
Vec2 NandiMukhBoy::place(int i) { return kItems[i].place; }

bool NandiMukhBoy::createLevel() {
  // The global is read once, before anything is built, and groom_ then serves both the background
  // and createAll. It must therefore be set before the level is created.
  groom_ = NandiMukhBoyOrGirl == kGroomVariant;
  itemsLaid_ = 0;
  complete_ = false;
  // Switched to later: the opened bowl, the arranged plate.
  preloadTextures({kTilakLook.openBowlPicture, kArrangedPlate});
  createBackground((groom_ ? kGroom : kBride).background);
  createAll();
  // Comes after createAll, which builds the stand that slides in.
  stand_.slideIn();
  return true;
}

void NandiMukhBoy::createAll() {
  const Variant& variant = groom_ ? kGroom : kBride;
  character_ = createSprite(this, variant.character, kCharacterAt, 0, 1.0f, 1.0f);
  characterCarpet_ = withCarpet(character_, variant.carpet, kCharacterCarpetOffset);
  TilakLook tilak = kTilakLook;
  tilak.mark = variant.forehead;
  tilak_.build(*this, tilak, T_);
  priest_ = createSprite(this, "NMB_Pandit1.png", {byOrientation(kPriestAt.x, kPriestPortraitX), kPriestAt.y}, 0,
                         1.0f, 1.0f);
  withCarpet(priest_, "NMB_Carpet1.png", kPriestCarpetOffset);
  stand_.build(*this, kStandLook, kItems, T_);
  fire_ = createSprite(this, "NMB_Fire1.png", kFireAt, kFireZ, 1.0f, 1.0f);
  fire_->setOpacity(0);
  flowers_.build(*this, kFlowerLook, T_);  // they fall when the flowers on the stand are touched

  blinkForever(character_, variant.blink, variant.character, kBlinkFrameSeconds, blinkPause(), false);
  blinkForever(priest_, "NMB_Pandit2.png", "NMB_Pandit1.png", kBlinkFrameSeconds, blinkPause(), false);
  fire_->runAction(engine::RepeatForever::create(engine::Animate::create(
      engine::Animation::create(numberedPictures("NMB_Fire", kFireFrames), kFireFrameSeconds))));
}

void NandiMukhBoy::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  for (int i = 0; i < kItemCount; ++i) {
    if (!stand_.isOffered(i, point)) continue;
    TapButtonSound();
    if (i == kFlowers)
      scatterFlowers();
    else
      stand_.startCarry(i, point);
  }
  if (tilak_.openBowl(placed(kBowl), point)) return;
  if (answerAwaitedTouch(*this, placed(kFirePit), point)) {
    fire_->setOpacity(255);
    setParticle(this, placed(kFirePit)->getPosition(), false);
    awaitTouch(placed(kPlate));
    return;
  }
  if (takeAwaitedTouch(*this, placed(kPlate), point)) {
    wavePlate(placed(kPlate), isPortraitDesign() ? kPortraitWaveLook : kWaveLook, [this] {
      placed(kPlate)->setPosition(place(kPlate));
      stand_.offer(kFlowers);
    });
    return;
  }
  tilak_.take(point);
}

void NandiMukhBoy::scatterFlowers() {
  stand_.stand()->setScale(0.0f);
  stand_.onStand(kFlowers)->setScale(0.0f);
  flowers_.fall(kFlowerSeconds);
  PlaySound("Sparkle101.mp3");
  // The hold of 2.0 s outlasts the 0.9 s given to the fall. The level counts as complete as soon
  // as the fall starts, not after it.
  HoldTouchOFF(kFlowerHoldSeconds);
  nextButton_->runAction(pulseForever());
  complete_ = true;
}

void NandiMukhBoy::levelTouchMoved(Vec2 point) {
  // A carried item takes the whole move, so the hand cannot be dragged along with it. A result of
  // 0 or more is the index of the item just laid.
  if (stand_.selection() >= 0) {
    const int laid = stand_.carry(point);
    if (laid >= 0) onLaid(laid);
    return;
  }
  if (tilak_.drag(point)) arrangePlate();
}

// Items are laid in table order, each offering its successor: laying item 3 brings the count to 4
// and offers item 4. At kItemsToLay nothing more is offered and the bowl takes over.
void NandiMukhBoy::onLaid(int i) {
  ++itemsLaid_;
  engine::log("itemcount%d", itemsLaid_);
  if (itemsLaid_ >= kItemsToLay)
    awaitTouch(placed(kBowl));
  else
    stand_.offer(i + 1);
}

void NandiMukhBoy::arrangePlate() {
  awaitTouch(placed(kFirePit));
  for (int i = 0; i <= kLastOnPlate; ++i) {
    // Stopped first, so that no running action can change the opacity again after it is cleared.
    placed(i)->stopAllActions();
    placed(i)->setOpacity(0);
  }
  // Must follow the loop, which clears item 0, the plate, along with the seven items the new
  // picture stands for.
  placed(kPlate)->setOpacity(255);
  placed(kPlate)->setTexture(kArrangedPlate);
}

// Both calls run at each touch end, whichever was held, so they are also reached after a plain tap
// with nothing in hand.
void NandiMukhBoy::levelTouchEnded(Vec2 /*point*/) {
  stand_.letGo();
  tilak_.release();
}
