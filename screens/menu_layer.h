// What the menu screens share: the touch layer of the kit with the dispatcher gate (while it is
// off, no listener of any node gets a touch or a key), and the first step of leaving (the loading
// overlay). The layout helpers are in ui/layout.h.
#pragma once

#include "ui/layout.h"
#include "ui/touch_layer.h"

// Child tag of the loading overlay on a screen that is being left.
inline constexpr int kLoadingOverlayTag = 1;
inline constexpr int kLoadingOverlayZ = 100;

class MenuLayer : public TouchLayer {
 public:
  // Holds the pictures of the loading overlay and of the bursts, which open while it runs.
  MenuLayer();

 protected:
  // The first step of leaving: dispatcher off with EnableTouch 9 s away (the scene is gone by
  // then), and a LoadingScreen overlay added at z 100 with tag 1.
  void startLeaving();
};
