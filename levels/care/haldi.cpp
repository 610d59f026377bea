#include "levels/care/haldi.h"

#include "engine/scene/scene.h"
#include "places/haldi.h"

namespace {

using engine::Vec2;

// Face, the left arm down to her hands in her lap, the right arm, her neck.
constexpr Vec2 kPoints[HaldiScene::kMarkerCount] = {
    {349, 856}, {375, 858}, {425, 853}, {324, 763}, {333, 736}, {435, 778}, {448, 782}, {273, 607},
    {244, 559}, {247, 522}, {231, 484}, {214, 441}, {244, 389}, {288, 336}, {333, 310}, {502, 626},
    {506, 588}, {531, 547}, {531, 502}, {551, 463}, {547, 418}, {529, 393}, {496, 368}, {473, 346},
    {438, 336}, {433, 314}, {532, 597}, {429, 642}, {373, 621}, {343, 665}, {369, 638}};

// clang-format off
constexpr HaldiPicture kScenery[] = {
    {"MH_stand.png", {644, 90}, 1, 0, true},  // 240 wide: its right end inside the edge
    {"H_Kalash.png", {379, 62}, 1, 8},  // its foot 4 above the bottom edge
    {"H_plate.png", {657, 125}, 1, 8, true},
};

const HaldiTable kTable{
    .row = &rows::Haldi,
    .background = "H_bg.jpg",
    .scenery = kScenery,
    .bowl = {"Haldi_PHaldi.png", {649, 183}, 1, 8},
    .leaf = {"H_lefe.png", {688, 330}, 1, 9},
    .remover = {"H_haldiremover.png", {1688, 200}, 1, 9},
    .girl = places::haldi::kStandingGirl,
    .blink = {"H_Eb.png", {380, 772}, 0, 9},
    .haldiLayer = places::haldi::kStandingPaste,
    .leafInHand = {"H_useLeaf.png", {393, 549}, 0, 6},
    .blinkScale = {1, 1},
    .blinkShownSeconds = 0.2,
    .removerReadyY = 150,
    .flowerTool = {},
    .flower = {},
    .points = kPoints,
};
// clang-format on

}  // namespace

Haldi::Haldi() : HaldiScene(kTable) {}

std::unique_ptr<engine::Scene> Haldi::createScene() { return createSceneHolding<Haldi>(); }

const HaldiTable& Haldi::levelTable() { return kTable; }
