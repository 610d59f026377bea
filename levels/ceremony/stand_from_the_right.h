// The stand of the wedding and the wedding night: "SD_Stand.png" waits right of the screen,
// anchored at its bottom middle, and after 0.5 s moves in 1 s to rest with its bottom edge at
// (650, -100 - T); its copies wait at z 3 and the first move of a carry hides the picture on the
// stand. kStandOutRight takes it away by (1000, 0) in 1 s.
#pragma once

#include "levels/kit/item_stand.h"

inline constexpr StandLook kStandFromTheRight{.picture = "SD_Stand.png",
                                              .start = {1800.0f, 200.0f},
                                              .anchor = {0.5f, 0.0f},
                                              .entry = {.by = {650.0f, -100.0f}, .absolute = true},
                                              .copyZ = 3,
                                              .hideOnPick = false};
inline constexpr StandMove kStandOutRight{.delay = 0.0, .by = {1000.0f, 0.0f}, .tFactor = 0.0f};
