// Where the wedding level (Wedding) shows its ornaments' popup, in the layer's units: the bride
// with her ornaments' outlines ("WP_Popup1.png") and where each of the eleven ornaments is worn.
// The scene places its popup from these and the painter (art/wedding.cpp) draws each outline on
// the board where the ornament will sit.
#pragma once

#include "engine/base/math.h"

namespace places::wedding {

// The centre of "WP_Popup1.png", the bride on her board (also under the sindoor popup).
inline constexpr engine::Vec2 kBrideBoard{379, 629};

// Where ornament k + 1 ("WP_UseItem<k + 1>.png") is worn: the waist belt, the long necklace, the
// choker, the garland, the nose ring, the sandal dots, the bindi, the flower for her hair, the
// crown, the forehead pendant, the ear ornaments.
inline constexpr engine::Vec2 kOrnamentsWorn[11] = {{377, 393}, {366, 534}, {373, 636}, {386, 526},
                                                    {465, 713}, {391, 707}, {373, 729}, {303, 758},
                                                    {377, 782}, {386, 778}, {393, 722}};

}  // namespace places::wedding
