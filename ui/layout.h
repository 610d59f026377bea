// Where things go on the screen: the design space's orientation and centre, values chosen by
// orientation, the tall-screen fit every scene applies to its layer, the tall-screen stretch of
// backgrounds, the parking place, and the hit test of a point on a node.
#pragma once

#include "engine/base/math.h"

namespace engine {
class Node;
}  // namespace engine

// A sprite not in use (a carried copy between carries, a button a scene does not use) waits here,
// far outside the design space, and comes back by being placed again.
inline constexpr engine::Vec2 kParkingPlace{100000.0f, 100000.0f};

// True when the design space is taller than wide (768 x 1024).
bool isPortraitDesign();
// The centre of the design space: (512, 384) landscape, (384, 512) portrait.
engine::Vec2 designCentre();
// `landscape` or `portrait`, by the design space.
engine::Vec2 byOrientation(engine::Vec2 landscape, engine::Vec2 portrait);
float byOrientation(float landscape, float portrait);

// With `isIphone5`, scales `layer` by 0.8 along the design width in landscape, along the height
// in portrait, and returns the tall-screen offset T = 130; without it, leaves the layer and
// returns 0.
float applyTallScreenFit(engine::Node& layer);

// With `isIphone5`, backgrounds and full-screen pictures get this vertical scale, so that they
// still fill the design height the layer's 0.8 fit leaves them.
inline constexpr float kTallScaleY = 1.27f;

// `point` (in `layer`'s space) lies in `node`'s box, the point taken into the node's parent's
// space (a node on a panel, a popup or a plate is hit where it is drawn).
bool touches(const engine::Node& layer, const engine::Node& node, engine::Vec2 point);
