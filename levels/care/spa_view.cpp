#include "levels/care/spa_view.h"

#include "engine/scene/scene.h"

namespace {

// clang-format off
const SpaTable kTable{
    .row = &rows::SpaView,
    .background = "GSV_bg.jpg",
    .face = {"GSV_Character1.png", {379, 433}},
    .hair = {"GSV_Character2.png", {394, 856}},
    .closedEyes = {"GSV_EBblink.png", {379, 685}},
    .openEyes = {"GSV_Character4.png", {379, 699}},
    .dust = {"GSV_Dust.png", {379, 681}},
    .blackDots = {"MSV_blackDot.png", {372, 601}},
    .rings = {{{297, 666}, {461, 668}}},
    .eyebrows = {{{352, 710}, {327, 722}, {287, 732}, {258, 705}, {522, 705}, {466, 716}, {497, 729}, {520, 731}}},
    .pimples = {{{495, 624}, {319, 783}, {371, 741}, {429, 801}, {278, 629}, {331, 613}, {295, 560}, {418, 636}}},
    .maskStem = "GSV_Mask", .maskPlace = {377, 650},
    .points = {{{321, 766}, {399, 783}, {375, 685}, {270, 612}, {323, 619}, {297, 557}, {428, 629}, {497, 629},
                {434, 571}, {326, 518}, {423, 516}}},
    .panelDrop = 0, .panelBacking = false,
    .brushScale = 1.0f,
    .steamSeconds = 1.0,
    .blinkOpenSeconds = 3.5, .blinkExtraSeconds = 0,
};
// clang-format on

}  // namespace

SpaView::SpaView() : SpaScene(kTable) {}

std::unique_ptr<engine::Scene> SpaView::createScene() { return createLevelScene<SpaView>(); }

const SpaTable& SpaView::levelTable() { return kTable; }
