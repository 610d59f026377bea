/*
 * Feeds the leg level to MehandiScene as one constant table, adding no play of its own. Its
 * switches turn on the saree and let the nail tool answer even while an action runs on it, without
 * a tap sound.
 */
#include "levels/care/leg_mehandi.h"

#include <iterator>

#include "engine/scene/scene.h"
#include "places/mehandi.h"

namespace {

constexpr const places::mehandi::LimbPictures& kPictures = places::mehandi::kLeg;

// The scene makes one drop and one bubble per point and compares its wash counts with kPointCount,
// so the list must have exactly that length.
static_assert(std::size(places::mehandi::kLegPoints) == MehandiScene::kPointCount);

// clang-format off
const MehandiTable kTable{
    .row = &rows::LegMehandi,
    .background = "LM_bg.jpg",
    .limb = kPictures.limb, .limbPlace = kPictures.limbAt,
    .panelY = -150, .panelTallScale = true,
    .designPlace = kPictures.designAt,
    .mask = kPictures.mask, .maskPlace = kPictures.maskAt,
    .nailsPlace = kPictures.nailsAt,
    .dust = kPictures.dust, .dustPlace = kPictures.dustAt,
    .leaves = {{{226, 190}, {566, 190}}},
    .saree = true,
    .designFormat = kPictures.designFormat,
    .stainFormat = kPictures.stainFormat,
    .nailFormat = kPictures.nailFormat,
    .designThumbFormat = "LM_MehandiThumb%d.png",
    .nailThumbFormat = "LM_NailArtThumb%d.png",
    .paint = {.layerZ = 7, .brushScale = 0.8f, .markerZ = 100},
    .markerThreshold = 57,
    .sprayOffsetX = -35,
    .rubTouchEnd = RubTouchEnd::StopSound,
    .nailToolTaps = false,
    .points = places::mehandi::kLegPoints,
};
// clang-format on

}  // namespace

LegMehandi::LegMehandi() : MehandiScene(kTable) {}

std::unique_ptr<engine::Scene> LegMehandi::createScene() { return createSceneHolding<LegMehandi>(); }

const MehandiTable& LegMehandi::levelTable() { return kTable; }
