/*
 * Supplies the data that turns the shared HaldiScene into this level: marker points, scenery and
 * tool placements gathered in one constant table. The constructor hands that table to the base
 * class, and no touch or drawing logic is added here.
 */
#include "levels/care/girl_haldi.h"

#include "engine/scene/scene.h"
#include "places/haldi.h"

namespace {

using engine::Vec2;

// Face, the left arm, the right arm, the feet, the hands; fixed whatever T is.
constexpr Vec2 kPoints[HaldiScene::kMarkerCount] = {
    {352, 933}, {324, 851}, {401, 847}, {311, 753}, {312, 732}, {262, 727}, {263, 684}, {265, 646},
    {272, 601}, {276, 564}, {352, 558}, {479, 701}, {488, 668}, {496, 633}, {498, 608}, {505, 571},
    {470, 556}, {427, 542}, {307, 272}, {306, 240}, {307, 199}, {413, 289}, {397, 262}, {403, 226},
    {397, 205}, {406, 542}, {457, 548}, {495, 563}, {283, 559}, {268, 630}, {313, 194}};

// clang-format off
constexpr HaldiPicture kScenery[] = {
    {"GH_chair.png", {363, 630}, 1, 0, true},
};

// The named fields must keep the order in which HaldiTable declares them, or the table does not
// compile. A scale written 1 / 1.5f is a float division, about 0.67.
const HaldiTable kTable{
    .row = &rows::GirlHaldi,
    .background = "H_bg.jpg",
    .scenery = kScenery,
    .bowl = {"Haldi_PHaldi.png", {669, 273}, 1 / 1.5f, 8},
    .leaf = {"H_lefe.png", {688, 420}, 1, 9},
    .remover = {"H_haldiremover.png", {1688, 250}, 1, 9},
    .girl = places::haldi::kSeatedGirl,
    .blink = {"H_Eb.png", {364, 891}, 0.5f, 9},
    .haldiLayer = places::haldi::kSeatedPaste,
    .leafInHand = {"H_useLeaf.png", {393, 549}, 0, 6},
    .blinkScale = {0.73f, 1.1f},
    .blinkShownSeconds = 0.1,
    .removerReadyY = 250,
    .flowerTool = {"GH_FlowerTool.png", {74, 212}, 1 / 1.5f, 8},
    .flower = {"GH_Flower(2).png", {357, 630}, 0.5f, 8},
    .points = kPoints,
};
// clang-format on

}  // namespace

GirlHaldi::GirlHaldi() : HaldiScene(kTable) {}

std::unique_ptr<engine::Scene> GirlHaldi::createScene() { return createSceneHolding<GirlHaldi>(); }

// The table has static storage, so the returned reference stays valid without any GirlHaldi
// existing.
const HaldiTable& GirlHaldi::levelTable() { return kTable; }
