// Where the makeup level (MakeupView) puts the bride's pictures in her layer. The scene builds
// her from this table and the painters (art/bride_face.cpp) draw each picture about the centre
// given here, so that every part lies on the features of the head under it.
#pragma once

#include "engine/base/math.h"

namespace places::makeup {

// Which of the bride's pictures a row is: her body, head and neckline, then the parts the
// player chooses, one for each category of the item panel.
enum class BridePart {
  Body,
  Head,
  Neckline,
  Hair,
  NoseRing,
  Blush,
  Earrings,
  Eyes,
  Lashes,
  Shadow,
  Lips,
  Necklace,
  Bindi,
  Crown,
  Tika
};

struct BridePicture {
  const char* picture;  // the file name, or, with a design, the name before the design's number
  int design;           // the design shown at the start ("<picture><design>.png"), -1 for a whole name
  engine::Vec2 at;      // the picture's centre in the bride's layer
  int z;
  bool visible;  // shown from the start
  int category;  // the item panel's category (1..12) whose part this is, 0 for none
  BridePart part;
};

// In drawing order (a later picture of the same z draws on top).
// clang-format off
inline constexpr BridePicture kBride[] = {
    {"MV_Character1.png", -1, {429, 338},  1, true,  0,  BridePart::Body},
    {"SV_Character2.png", -1, {372, 682},  1, true,  0,  BridePart::Head},
    {"MV_EyeBallUsed",     0, {373, 679},  1, true,  5,  BridePart::Eyes},
    {"SV_Character5.png", -1, {429, 338},  1, true,  0,  BridePart::Neckline},  // over the neck
    {"MV_UseItem_3_",      1, {374, 695},  1, false, 7,  BridePart::Shadow},
    {"MV_Mukoot",          1, {335, 1045}, 3, false, 11, BridePart::Crown},
    {"MV_UseItem_4_",      0, {373, 689},  1, true,  6,  BridePart::Lashes},
    {"MV_UseItem_5_",      0, {372, 541},  1, true,  8,  BridePart::Lips},
    {"MV_UseItem_2_",      8, {369, 599},  1, false, 3,  BridePart::Blush},
    {"MV_Earing",          1, {370, 582},  3, false, 4,  BridePart::Earrings},
    {"MV_Necklace",        1, {374, 249},  2, false, 9,  BridePart::Necklace},
    {"MV_Nosering",        1, {450, 600},  2, false, 2,  BridePart::NoseRing},
    {"MV_Bindi",           1, {374, 730},  2, false, 10, BridePart::Bindi},
    {"MV_Hair",            0, {365, 559},  2, true,  1,  BridePart::Hair},
    {"MV_Tika",            1, {373, 880},  2, false, 12, BridePart::Tika},
};
// clang-format on

// The row of `part` (every part has one).
constexpr const BridePicture& bridePicture(BridePart part) {
  for (const BridePicture& row : kBride)
    if (row.part == part) return row;
  return kBride[0];
}

}  // namespace places::makeup
