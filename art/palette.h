// The painters' shared colours: the skin tones of the wedding's people, each with its shades.
// The tones differ by a few units from picture to picture; each picture keeps its own, so a
// tone is named for how it reads rather than for who wears it.
#pragma once

#include "engine/base/math.h"

namespace art {

// The makeup level's bride (bride_face.cpp, bride_jewels.cpp, bride_panel.cpp) and the dress-up
// level's bride below her head (bride_dress.cpp).
inline constexpr engine::Color4B kSkinFair{234, 186, 150, 255};
inline constexpr engine::Color4B kSkinFairShade{214, 160, 124, 255};
inline constexpr engine::Color4B kSkinFairDeep{176, 118, 90, 255};

// The groom and the wedding's couple (groom.cpp, wardrobe.cpp, wedding.cpp).
inline constexpr engine::Color4B kSkinHoney{196, 142, 100, 255};
// The shade under the wedding's skin and the menus' women's (wedding.cpp, people.cpp).
inline constexpr engine::Color4B kSkinBrownShade{160, 108, 74, 255};

// The menus' figures and the worship's people (menus.cpp, worship.cpp, offerings.cpp).
inline constexpr engine::Color4B kSkinSand{196, 142, 102, 255};
inline constexpr engine::Color4B kSkinSandShade{168, 114, 80, 255};      // the menus' necks
inline constexpr engine::Color4B kSkinSandShadeDeep{164, 112, 78, 255};  // the worship's shaded limbs

// The wedding night's couple (bridal_room.cpp).
inline constexpr engine::Color4B kSkinTan{194, 140, 100, 255};

// The Subho drishti's bride and groom, and the women in saris (drishti.cpp, people.cpp).
inline constexpr engine::Color4B kSkinBronze{192, 138, 98, 255};

// The haldi scenes' girls (haldi_girls.cpp).
inline constexpr engine::Color4B kSkinRosy{196, 142, 104, 255};

// The mehandi levels' hand and leg (mehandi.cpp), lighter for the henna to show.
inline constexpr engine::Color4B kSkinHenna{204, 146, 106, 255};
inline constexpr engine::Color4B kSkinHennaShade{170, 112, 78, 255};

// The spa levels' faces (spa.cpp): the groom's, and the bride's, a touch lighter than her
// makeup-level self.
inline constexpr engine::Color4B kSkinSpaGroom{214, 160, 120, 255};
inline constexpr engine::Color4B kSkinSpaBride{236, 186, 150, 255};

}  // namespace art
