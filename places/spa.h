// Where the two spa levels (MenSpa: the groom, SpaView: the bride) put the face's pictures, the
// points the facial works on and the tools on the panel, in the layer's units. The scenes place
// their sprites from these tables, the painters (art/spa.cpp) paint each face picture about the
// centre given here, and tools/write_spa_replays.py reads the points and the tools' places from
// this file to aim its drags.
//
// tools/places.py parses this header: keep each value a brace list of numbers, one field or
// array a line or more, as below.
#pragma once

#include <array>

#include "engine/base/math.h"

namespace places::spa {

struct Picture {
  const char* file = nullptr;
  engine::Vec2 place;
};

struct FacePlaces {
  Picture face;
  Picture hair;
  Picture closedEyes;
  Picture openEyes;  // file nullptr: the closed eyes alone blink over the face
  Picture dust;
  Picture blackDots;
  const char* maskStem;  // the masks are <stem>1.png to <stem>3.png
  engine::Vec2 maskPlace;
  std::array<engine::Vec2, 2> rings;     // the dark rings under the eyes, where the cucumbers go
  std::array<engine::Vec2, 8> eyebrows;  // the stray hairs the tweezer picks
  std::array<engine::Vec2, 8> pimples;
  std::array<engine::Vec2, 11> points;  // the markers a brush, a shower or a towel passes over
  float panelDrop;                      // the panel's tools and bases stand this much lower in the panel
};

// clang-format off
inline constexpr FacePlaces kGroom{
    .face = {"MSV_Characr0.png", {379, 433}},
    .hair = {"MSV_Characr1.png", {387, 848}},
    .closedEyes = {"MSV_EBblink.png", {374, 676}},
    .openEyes = {},
    .dust = {"MSV_dust.png", {385, 635}},
    .blackDots = {"MSV_blackDot.png", {376, 596}},
    .maskStem = "MSV_FaceMask", .maskPlace = {376, 613},
    .rings = {{{281, 648}, {464, 651}}},
    .eyebrows = {{{351, 694}, {324, 702}, {298, 709}, {266, 686}, {513, 685}, {504, 714}, {483, 713}, {458, 697}}},
    .pimples = {{{324, 739}, {400, 757}, {280, 587}, {342, 587}, {271, 532}, {417, 611}, {504, 589}, {485, 506}}},
    .points = {{{313, 758}, {368, 734}, {454, 765}, {375, 650}, {378, 591}, {255, 593}, {326, 590}, {276, 538},
                {350, 473}, {447, 484}, {442, 615}}},
    .panelDrop = 30,
};

// The bride's black dots are the groom's picture, a few units higher and to the left.
inline constexpr FacePlaces kBride{
    .face = {"GSV_Character1.png", {379, 433}},
    .hair = {"GSV_Character2.png", {394, 856}},
    .closedEyes = {"GSV_EBblink.png", {379, 685}},
    .openEyes = {"GSV_Character4.png", {379, 699}},
    .dust = {"GSV_Dust.png", {379, 681}},
    .blackDots = {"MSV_blackDot.png", {372, 601}},
    .maskStem = "GSV_Mask", .maskPlace = {377, 650},
    .rings = {{{297, 666}, {461, 668}}},
    .eyebrows = {{{352, 710}, {327, 722}, {287, 732}, {258, 705}, {522, 705}, {466, 716}, {497, 729}, {520, 731}}},
    .pimples = {{{495, 624}, {319, 783}, {371, 741}, {429, 801}, {278, 629}, {331, 613}, {295, 560}, {418, 636}}},
    .points = {{{321, 766}, {399, 783}, {375, 685}, {270, 612}, {323, 619}, {297, 557}, {428, 629}, {497, 629},
                {434, 571}, {326, 518}, {423, 516}}},
    .panelDrop = 0,
};

// The eighteen tools' places in the panel (before the face's panelDrop), in the order the
// facial uses them.
inline constexpr engine::Vec2 kToolPlaces[18] = {
    {168, 420}, {662, 398}, {389, 379}, {134, 406}, {662, 398}, {389, 379},
    {160, 426}, {370, 359}, {630, 371}, {100, 400}, {662, 398}, {389, 379},
    {99, 380},  {152, 380}, {662, 398}, {389, 379}, {278, 414}, {601, 414},
};
// clang-format on

}  // namespace places::spa
