/*
 * Fills one constant table with the groom's pictures, places and timings and hands it to SpaScene,
 * which reads the rest of the level from it. The constructor and levelTable use the same kTable,
 * so a change to the table reaches both.
 */
#include "levels/care/men_spa.h"

#include "engine/scene/scene.h"
#include "places/spa.h"

namespace {

constexpr const places::spa::FacePlaces& kFace = places::spa::kGroom;

// clang-format off
const SpaTable kTable{
    .row = &rows::MenSpa,
    .background = "MSV_bg.jpg",
    .face = kFace.face, .hair = kFace.hair, .closedEyes = kFace.closedEyes, .openEyes = kFace.openEyes,
    .dust = kFace.dust, .blackDots = kFace.blackDots,
    .rings = kFace.rings, .eyebrows = kFace.eyebrows, .pimples = kFace.pimples,
    .maskStem = kFace.maskStem, .maskPlace = kFace.maskPlace,
    .points = kFace.points,
    .panelDrop = kFace.panelDrop, .panelBacking = true,
    .brushScale = 0.9f,
    .steamSeconds = 2.0,
    .blinkOpenSeconds = 2.0, .blinkExtraSeconds = 3,
};
// clang-format on

}  // namespace

MenSpa::MenSpa() : SpaScene(kTable) {}

std::unique_ptr<engine::Scene> MenSpa::createScene() { return createSceneHolding<MenSpa>(); }

const SpaTable& MenSpa::levelTable() { return kTable; }
