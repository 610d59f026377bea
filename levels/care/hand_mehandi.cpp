/*
 * Supplies the hand level as data: one constant table of pictures, places, thresholds and
 * switches, which the constructor hands to MehandiScene, where the play itself runs.
 */
#include "levels/care/hand_mehandi.h"

#include <iterator>

#include "engine/scene/scene.h"
#include "places/mehandi.h"

namespace {

constexpr const places::mehandi::LimbPictures& kPictures = places::mehandi::kHand;

// The soap and towel steps end when kPointCount bubbles or dry points are counted, so a shorter
// list could never finish them.
static_assert(std::size(places::mehandi::kHandPoints) == MehandiScene::kPointCount);

// clang-format off
const MehandiTable kTable{
    .row = &rows::HandMehandi,
    .background = "HM_Bg1.jpg",
    .limb = kPictures.limb, .limbPlace = kPictures.limbAt,
    .panelY = -200, .panelTallScale = true,
    .designPlace = kPictures.designAt,
    .mask = kPictures.mask, .maskPlace = kPictures.maskAt,
    .nailsPlace = kPictures.nailsAt,
    .dust = kPictures.dust, .dustPlace = kPictures.dustAt,
    .leaves = {{{226, 191}, {566, 194}}},
    .saree = false,
    .designFormat = kPictures.designFormat,
    .stainFormat = kPictures.stainFormat,
    .nailFormat = kPictures.nailFormat,
    .designThumbFormat = "HM_MehandiThumb%d.png",
    .nailThumbFormat = "HM_NailArtThumb%d.png",
    .paint = {.layerZ = 7, .brushScale = 1.0f, .markerZ = 100},
    .markerThreshold = 54,
    .sprayOffsetX = -65,
    .rubTouchEnd = RubTouchEnd::StopThrottleAndSound,
    .nailToolTaps = true,
    .points = places::mehandi::kHandPoints,
};
// clang-format on

}  // namespace

// The table is a constant at namespace scope, so it outlives the scenes built on it.
HandMehandi::HandMehandi() : MehandiScene(kTable) {}

std::unique_ptr<engine::Scene> HandMehandi::createScene() { return createSceneHolding<HandMehandi>(); }

const MehandiTable& HandMehandi::levelTable() { return kTable; }
