// Where the two haldi scenes (Haldi, GirlHaldi) put the bride and the paste laid over her, in the
// layer's units. The scenes place the sprites from these pictures and the painters
// (art/haldi_girls.cpp) draw the girl about the centre the picture has on the tall screen the
// game runs on, so that the paste lies on her.
#pragma once

#include "engine/base/math.h"

namespace places::haldi {

// The tall-screen offset T the game always runs with (a scene takes `tShare` T from y).
inline constexpr float kTallOffset = 130;

struct Picture {
  const char* file;
  engine::Vec2 place;  // before the tall-screen offset
  float tShare;        // the share of T taken from place.y
  int z;
  bool inCover = false;  // drawn into the cover (scenery under the girl)
};

// The centre where the scene shows a picture on the tall screen.
constexpr engine::Vec2 shownAt(const Picture& picture) {
  return {picture.place.x, picture.place.y - picture.tShare * kTallOffset};
}

// Haldi: she stands.
inline constexpr Picture kStandingGirl{"H_girl.png", {375, 500}, 0, 0};
inline constexpr Picture kStandingPaste{"H_haldi.png", {387, 525}, 0, 0};
// GirlHaldi: she sits on a chair.
inline constexpr Picture kSeatedGirl{"GH_girl.png", {341, 582}, 0.5f, 0};
inline constexpr Picture kSeatedPaste{"H_GirlHaldi.png", {385, 559}, 0.5f, 0};

}  // namespace places::haldi
