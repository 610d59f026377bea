#include "levels/care/leg_mehandi.h"

#include "engine/scene/scene.h"

namespace {

using engine::Vec2;

// The 57 points on the leg and the foot's upper side where the visit markers, the drops and the bubbles lie.
constexpr Vec2 kPoints[MehandiScene::kPointCount] = {
    {257, 988}, {332, 998}, {407, 998}, {474, 1006}, {550, 1006}, {607, 992}, {263, 918}, {254, 862},
    {236, 803}, {228, 739}, {222, 661}, {214, 596},  {211, 531},  {218, 466}, {320, 933}, {331, 864},
    {337, 795}, {343, 725}, {345, 654}, {341, 570},  {334, 485},  {333, 403}, {388, 938}, {460, 932},
    {525, 941}, {596, 928}, {396, 876}, {406, 820},  {404, 752},  {408, 685}, {405, 613}, {405, 535},
    {438, 474}, {439, 427}, {294, 807}, {283, 743},  {284, 685},  {283, 613}, {275, 558}, {463, 871},
    {469, 802}, {465, 732}, {475, 662}, {474, 595},  {455, 547},  {529, 881}, {585, 865}, {523, 816},
    {585, 806}, {528, 746}, {536, 684}, {536, 619},  {532, 565},  {529, 524}, {599, 746}, {605, 689},
    {610, 627}};

// clang-format off
const MehandiTable kTable{
    .row = &rows::LegMehandi,
    .background = "LM_bg.jpg",
    .limb = "LM_Leg.png", .limbPlace = {414, 733},
    .panelY = -150, .panelTallScale = true,
    .designPlace = {408, 790},
    .mask = "LM_Mask.png", .maskPlace = {408, 759},
    .nailsPlace = {385, 423},
    .dust = "LM_legDust.png", .dustPlace = {414, 733},
    .leaves = {{{226, 190}, {566, 190}}},
    .saree = true,
    .designFormat = "LM_mehandi%d.png",
    .stainFormat = "LM_RedMehandi%d.png",
    .nailFormat = "LM_Nail%d.png",
    .designThumbFormat = "LM_MehandiThumb%d.png",
    .nailThumbFormat = "LM_NailArtThumb%d.png",
    .paint = {.layerZ = 7, .brushScale = 0.8f, .markerZ = 100},
    .markerThreshold = 57,
    .sprayOffsetX = -35,
    .rubTouchEnd = RubTouchEnd::StopSound,
    .nailToolTaps = false,
    .points = kPoints,
};
// clang-format on

}  // namespace

LegMehandi::LegMehandi() : MehandiScene(kTable) {}

std::unique_ptr<engine::Scene> LegMehandi::createScene() { return createLevelScene<LegMehandi>(); }

const MehandiTable& LegMehandi::levelTable() { return kTable; }
