#include "screens/menu_layer.h"

#include "game/scene_helpers.h"
#include "screens/loading_screen.h"

namespace {

// Leaving takes 8 s and a 1 s fade; the gate is set to reopen only after that.
constexpr float kLeavingGateSeconds = 9.0f;

}  // namespace

MenuLayer::MenuLayer() : TouchLayer(TouchGate::Dispatcher) {
  LoadingScreen::preload(*this);
  preloadParticles(this);
}

void MenuLayer::startLeaving() {
  HoldTouchOFF(kLeavingGateSeconds);
  addChild(LoadingScreen::create(), kLoadingOverlayZ, kLoadingOverlayTag);
}
