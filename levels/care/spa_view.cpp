/*
 * Binds the bride's face places and a few fixed settings into one constant table and hands it to
 * SpaScene, whose code does all the playing.
 */
#include "levels/care/spa_view.h"

#include "engine/scene/scene.h"
#include "places/spa.h"

namespace {

constexpr const places::spa::FacePlaces& kFace = places::spa::kBride;

// clang-format off
const SpaTable kTable{
    .row = &rows::SpaView,
    .background = "GSV_bg.jpg",
    .face = kFace.face, .hair = kFace.hair, .closedEyes = kFace.closedEyes, .openEyes = kFace.openEyes,
    .dust = kFace.dust, .blackDots = kFace.blackDots,
    .rings = kFace.rings, .eyebrows = kFace.eyebrows, .pimples = kFace.pimples,
    .maskStem = kFace.maskStem, .maskPlace = kFace.maskPlace,
    .points = kFace.points,
    .panelDrop = kFace.panelDrop, .panelBacking = false,
    .brushScale = 1.0f,
    .steamSeconds = 1.0,
    .blinkOpenSeconds = 3.5, .blinkExtraSeconds = 0,
};
// clang-format on

}  // namespace

// SpaScene keeps a reference to the table, not a copy, so the table must outlive the scene; kTable
// does, being a namespace-scope constant.
SpaView::SpaView() : SpaScene(kTable) {}

std::unique_ptr<engine::Scene> SpaView::createScene() { return createSceneHolding<SpaView>(); }

// The same object a SpaView's table() refers to, readable without building a scene.
const SpaTable& SpaView::levelTable() { return kTable; }
