#include "levels/ceremony/bor_bhran.h"

#include <array>
#include <string>

#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "levels/kit/carry.h"
#include "ui/layout.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;

// The stand stays where it is until the last offering is laid, then leaves by (1000, 0). Its
// pictures are given where they show on the screen's layer; the offerings blink at 200 on the
// plate while carried, a copy that meets the drop area shrinks away, one let go flies back to the
// stand in 0.5 s.
constexpr StandLook kStandLook{.start = {711.0f, 229.0f},
                               .z = 1,
                               .standPlacesInLayer = true,
                               .copyZ = 10,
                               .ghostOpacity = 200,
                               .ghostFadeSeconds = 0.2,
                               .ghostPauseSeconds = 0.1,
                               .dropArea = {320, 201, 50, 50},
                               .shrinkCopyOnSetDown = true,
                               .letGoToStand = true,
                               .letGo = kBackToHome};
constexpr StandMove kStandLeaves{.delay = 0.0, .by = {1000.0f, 0.0f}, .tFactor = 0.0f};

// The plate shows on the table (T lower); the offerings lie on it, in its own space.
constexpr Vec2 kPlateOnTable{256.0f, 132.0f};
// The portrait screen is 256 narrower and the layer squeezed in height only: there the stand and
// its pictures stand 80 further left, so that the plate on it (240 wide at half size) ends inside
// the right edge, and the plate on the table rests 78 higher, its rim 6 above the bottom edge.
constexpr float kPortraitStandShiftX = -80.0f;
constexpr float kPortraitPlateOnTableY = 80.0f;
constexpr StandItem kItems[BorBhran::kItemCount] = {
    {.picture = "BB_PoojaThali.png",
     .place = kPlateOnTable,
     .standPlace = {715, 227},
     .standScale = {0.5f, 0.5f},
     .placedZ = 0,
     .offeredAtStart = true},
    {.picture = "BB_PanelItem1.png",
     .place = {255, 274},
     .standPlace = {700, 267},
     .copyPicture = "BB_useItem1.png",
     .placedPicture = "BB_useItem1.png",
     .placedZ = 0,
     .placedOn = 0},
    {.picture = "BB_PanelItem2.png",
     .place = {361, 228},
     .standPlace = {700, 247},
     .copyPicture = "BB_useItem2.png",
     .placedPicture = "BB_useItem2.png",
     .placedZ = 0,
     .placedOn = 0},
    {.picture = "BB_PanelItem3.png",
     .place = {328, 282},
     .standPlace = {700, 237},
     .copyPicture = "BB_useItem3.png",
     .placedPicture = "BB_useItem3.png",
     .placedZ = 0,
     .placedOn = 0},
    {.picture = "BB_PanelItem4.png",
     .place = {248, 219},
     .standPlace = {700, 247},
     .copyPicture = "BB_useItem4.png",
     .placedPicture = "BB_useItem4.png",
     .placedZ = 0,
     .placedOn = 0},
    {.picture = "BB_PanelItem5.png",
     .place = {298, 220},
     .standPlace = {680, 237},
     .copyPicture = "BB_useItem5.png",
     .placedPicture = "BB_useItem5.png",
     .placedZ = 0,
     .placedOn = 0},
};

// The hand rests T below (378, 106) and goes back there in 0.2 s; it pulses when taken, and is
// taken only once the opened bowl has shown it, and not while it moves. The forehead is T/2
// below (373, 799).
constexpr TilakLook kTilakLook{.handRest = {378.0f, 106.0f},
                               .handRestTFactor = -1.0f,
                               .handZ = 3,
                               .mark = {373.0f, 799.0f},
                               .markTFactor = -0.5f,
                               .bowlRestScale = 1.0f,
                               .handTakenOnlyShown = true,
                               .handTakenOnlyIdle = true,
                               .pulseOnTake = true,
                               .handBackSeconds = 0.2};

constexpr FlowerFallLook kFlowerLook{.z = 11, .totalParticles = 60};
constexpr float kFlowerSeconds = 1.2f;

constexpr WaveLook kWaveLook{.path = {{352.0f, 389.0f}, {-72.0f, 530.0f}, {672.0f, 530.0f}},
                             .startAtFirstControl = true};
// The plate is 480 wide at scale 1, so on the portrait screen its middle must keep within
// [240, 528]: a narrower loop round the groom, from x 255 at its far left to 500 at its end.
constexpr WaveLook kPortraitWaveLook{.path = {{300.0f, 389.0f}, {130.0f, 530.0f}, {500.0f, 530.0f}},
                                     .startAtFirstControl = true};
const WaveLook& waveLook() { return isPortraitDesign() ? kPortraitWaveLook : kWaveLook; }

// The stand's look and rows for this orientation (the rows must outlive the stand).
StandLook standLook() {
  StandLook look = kStandLook;
  look.start.x += byOrientation(0.0f, kPortraitStandShiftX);
  return look;
}
std::span<const StandItem> standItems() {
  static const std::array<StandItem, BorBhran::kItemCount> portrait = [] {
    std::array<StandItem, BorBhran::kItemCount> rows;
    for (int i = 0; i < BorBhran::kItemCount; ++i) {
      rows[i] = kItems[i];
      rows[i].standPlace.x += kPortraitStandShiftX;
    }
    return rows;
  }();
  if (isPortraitDesign()) return portrait;
  return kItems;
}

constexpr const char* kLitPlate = "BB_PoojaThali1.png";

// Idle: the groom blinks every 3 to 7 s, the relatives every 2 or 3 s.
constexpr double kBlinkFrameSeconds = 0.1;
const char* const kSideCharacterBlink = "SideCharacterEb";

}  // namespace

BorBhran::BorBhran() : LevelFrame(rows::BorBhran) {}

std::unique_ptr<engine::Scene> BorBhran::createScene() { return createSceneHolding<BorBhran>(); }

engine::Rect BorBhran::dropArea() { return kStandLook.dropArea; }

Vec2 BorBhran::waveStart() { return waveLook().path.controlPoint1; }

bool BorBhran::createLevel() {
  complete_ = false;
  // Switched to later: the opened bowl, the lit plate, the side characters' two blinks.
  preloadTextures({kTilakLook.openBowlPicture, kLitPlate});
  for (int blink = 0; blink < 2; ++blink) preloadTexture(sideCharacterBlink(blink));
  createBackground("BB_BG.jpg");
  const Vec2 centre = designCentre();
  createSprite(this, "BB_Decoration.png", {centre.x, T_ + centre.y}, 0, 1.0f, 1.0f);
  sideCharacters_ = createSprite(this, "BB_SideCharacter1.png", {centre.x, centre.y - T_ / 2}, 0, 1.0f, 1.0f);
  groom_ = createSprite(this, "BB_Character1.png", {centre.x, centre.y - T_ / 2}, 0, 1.0f, 1.0f);
  createPanel();
  startIdleAnimations();
  return true;
}

void BorBhran::createPanel() {
  tilak_.build(*this, kTilakLook, T_);
  stand_.build(*this, standLook(), standItems(), T_);
  stand_.onStand(0)->setFlippedX(true);
  plate()->setPosition(plateOnTable());
  flowers_.build(*this, kFlowerLook, T_);
}

Vec2 BorBhran::plateOnTable() const {
  return {kPlateOnTable.x, byOrientation(kPlateOnTable.y - T_, kPortraitPlateOnTableY)};
}

void BorBhran::startIdleAnimations() {
  const double groomPause = 3.0 + 4.0 * engine::random01();
  blinkForever(groom_, "BB_Character2.png", "BB_Character1.png", kBlinkFrameSeconds, groomPause, true);
  const float every = 2.0f + static_cast<float>(engine::random32() & 1u);
  schedule([this](float) { SideCharacterEb(); }, every, kSideCharacterBlink);
}

std::string BorBhran::sideCharacterBlink(int which) {
  return numberedPicture("BB_SideCharacter", 2 + which);
}

void BorBhran::SideCharacterEb() {
  const std::string blink = sideCharacterBlink(static_cast<int>(engine::random32() & 1u));
  sideCharacters_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.0), engine::Animate::create(engine::Animation::create(
                                          {blink, "BB_SideCharacter1.png"}, kBlinkFrameSeconds))));
}

void BorBhran::levelTouchBegan(Vec2 point, Chrome /*chrome*/) {
  if (stand_.selection() < 0) {
    for (int i = 0; i < kItemCount; ++i) {
      if (!stand_.isOffered(i, point) || stand_.onStand(i)->getOpacity() != 255) continue;
      TapButtonSound();
      if (i == 0) {
        stand_.setDown(0);  // the plate shows on the table
        stand_.offerOnly(1);
      } else {
        stand_.startCarry(i, point);
      }
      break;
    }
  }
  if (tilak_.openBowl(offering(kBowl), point)) {
  } else if (answerAwaitedTouch(*this, offering(kFlowers), point, 1.0f)) {
    flowers_.fall(kFlowerSeconds);
    plate()->setTexture(kLitPlate);
    awaitTouch(plate());
  } else if (takeAwaitedTouch(*this, plate(), point)) {
    wavePlate(plate(), waveLook(), [this] {
      // The lit plate comes back to rest on the table, so that the last picture shows the
      // welcome done; its tag stays 2, so touching it waves nothing more.
      plate()->setPosition(plateOnTable());
      setParticle(this, {}, true);
      nextButton_->setScale(1.0f);
      complete_ = true;
    });
  }
  tilak_.take(point);
}

void BorBhran::levelTouchMoved(Vec2 point) {
  if (stand_.selection() >= 0) {
    const int laid = stand_.carry(point);
    if (laid >= 0) onLaid(laid);
    return;
  }
  if (tilak_.drag(point)) awaitTouch(offering(kFlowers));
}

void BorBhran::onLaid(int i) {
  if (i < kBowl) {
    stand_.offer(i + 1);
    return;
  }
  stand_.run(kStandLeaves);
  awaitTouch(offering(kBowl));
}

void BorBhran::levelTouchEnded(Vec2 /*point*/) { toolTouchEnd(); }

void BorBhran::toolTouchEnd() {
  StopSFX();
  if (stand_.selection() >= 0)
    stand_.letGo();
  else
    tilak_.release();
}
