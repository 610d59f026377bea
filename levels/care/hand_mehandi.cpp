#include "levels/care/hand_mehandi.h"

#include "engine/scene/scene.h"

namespace {

using engine::Vec2;

// The 57 points on the hand, fingers up, thumb to the left where the visit markers, the drops and the bubbles
// lie.
constexpr Vec2 kPoints[MehandiScene::kPointCount] = {
    {119, 723}, {139, 683}, {162, 644}, {184, 583}, {202, 527}, {219, 467}, {241, 407}, {254, 345},
    {282, 294}, {249, 878}, {255, 818}, {259, 751}, {267, 681}, {278, 598}, {291, 536}, {306, 463},
    {324, 397}, {334, 339}, {241, 555}, {260, 493}, {279, 435}, {296, 370}, {366, 896}, {370, 840},
    {364, 777}, {365, 714}, {365, 645}, {371, 582}, {383, 524}, {391, 461}, {395, 401}, {401, 341},
    {327, 597}, {335, 528}, {350, 463}, {362, 385}, {491, 836}, {485, 786}, {480, 736}, {469, 681},
    {460, 629}, {457, 563}, {457, 512}, {457, 454}, {460, 398}, {459, 352}, {414, 577}, {499, 441},
    {544, 423}, {521, 373}, {489, 327}, {594, 578}, {576, 535}, {561, 488}, {351, 293}, {424, 286},
    {454, 287}};

// clang-format off
const MehandiTable kTable{
    .row = &rows::HandMehandi,
    .background = "HM_Bg1.jpg",
    .limb = "HM_Hand.png", .limbPlace = {378, 547},
    .panelY = -200, .panelTallScale = true,
    .designPlace = {353, 588},
    .mask = "HM_mask.png", .maskPlace = {359, 566},
    .nailsPlace = {364, 821},
    .dust = "HV_Dust.png", .dustPlace = {369, 583},
    .leaves = {{{226, 191}, {566, 194}}},
    .saree = false,
    .designFormat = "HM_Mehandi%d.png",
    .stainFormat = "HM_RedMehandi%d.png",
    .nailFormat = "HM_Nail%d.png",
    .designThumbFormat = "HM_MehandiThumb%d.png",
    .nailThumbFormat = "HM_NailArtThumb%d.png",
    .paint = {.layerZ = 7, .brushScale = 1.0f, .markerZ = 100},
    .markerThreshold = 54,
    .sprayOffsetX = -65,
    .rubTouchEnd = RubTouchEnd::StopThrottleAndSound,
    .nailToolTaps = true,
    .points = kPoints,
};
// clang-format on

}  // namespace

HandMehandi::HandMehandi() : MehandiScene(kTable) {}

std::unique_ptr<engine::Scene> HandMehandi::createScene() { return createLevelScene<HandMehandi>(); }

const MehandiTable& HandMehandi::levelTable() { return kTable; }
