#include "screens/menu_layer.h"

#include "screens/loading_screen.h"

namespace {

// Leaving takes 8 s and a 1 s fade; the gate is set to reopen only after that.
constexpr float kLeavingGateSeconds = 9.0f;

}  // namespace

void MenuLayer::startLeaving() {
  HoldTouchOFF(kLeavingGateSeconds);
  addChild(LoadingScreen::create(), kLoadingOverlayZ, kLoadingOverlayTag);
}
