#include "levels/care/men_spa.h"

#include "engine/scene/scene.h"

namespace {

// clang-format off
const SpaTable kTable{
    .row = &rows::MenSpa,
    .background = "MSV_bg.jpg",
    .face = {"MSV_Characr0.png", {379, 433}},
    .hair = {"MSV_Characr1.png", {387, 848}},
    .closedEyes = {"MSV_EBblink.png", {374, 676}},
    .openEyes = {},
    .dust = {"MSV_dust.png", {385, 635}},
    .blackDots = {"MSV_blackDot.png", {376, 596}},
    .rings = {{{281, 648}, {464, 651}}},
    .eyebrows = {{{351, 694}, {324, 702}, {298, 709}, {266, 686}, {513, 685}, {504, 714}, {483, 713}, {458, 697}}},
    .pimples = {{{324, 739}, {400, 757}, {280, 587}, {342, 587}, {271, 532}, {417, 611}, {504, 589}, {485, 506}}},
    .maskStem = "MSV_FaceMask", .maskPlace = {376, 613},
    .points = {{{313, 758}, {368, 734}, {454, 765}, {375, 650}, {378, 591}, {255, 593}, {326, 590}, {276, 538},
                {350, 473}, {447, 484}, {442, 615}}},
    .panelDrop = 30, .panelBacking = true,
    .brushScale = 0.9f,
    .steamSeconds = 2.0,
    .blinkOpenSeconds = 2.0, .blinkExtraSeconds = 3,
};
// clang-format on

}  // namespace

MenSpa::MenSpa() : SpaScene(kTable) {}

std::unique_ptr<engine::Scene> MenSpa::createScene() { return createLevelScene<MenSpa>(); }

const SpaTable& MenSpa::levelTable() { return kTable; }
