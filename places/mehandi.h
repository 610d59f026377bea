// Where the two mehandi levels (HandMehandi, LegMehandi) put the pictures of the limb and what
// lies on it, in the layer's units. The scenes place their sprites from these tables and the
// painters (art/mehandi.cpp) paint each picture about the centre given here, so that a design,
// the mask, the dust and the nails line up with the limb under them.
#pragma once

#include "engine/base/math.h"

namespace places::mehandi {

struct LimbPictures {
  const char* limb;  // the bare limb
  engine::Vec2 limbAt;
  const char* designFormat;  // printf formats with the design's number: the design, revealed and applied,
  const char* stainFormat;   // and the red stain it leaves, both centred on designAt
  engine::Vec2 designAt;
  const char* mask;
  engine::Vec2 maskAt;
  const char* nailFormat;  // the nails, 0 = bare
  engine::Vec2 nailsAt;
  const char* dust;
  engine::Vec2 dustAt;
};

// The bride's hand, fingers up, the thumb to the left.
inline constexpr LimbPictures kHand{
    .limb = "HM_Hand.png",
    .limbAt = {378, 547},
    .designFormat = "HM_Mehandi%d.png",
    .stainFormat = "HM_RedMehandi%d.png",
    .designAt = {353, 588},
    .mask = "HM_mask.png",
    .maskAt = {359, 566},
    .nailFormat = "HM_Nail%d.png",
    .nailsAt = {364, 821},
    .dust = "HV_Dust.png",
    .dustAt = {369, 583},
};

// Her leg and foot seen from above, toes down.
inline constexpr LimbPictures kLeg{
    .limb = "LM_Leg.png",
    .limbAt = {414, 733},
    .designFormat = "LM_mehandi%d.png",
    .stainFormat = "LM_RedMehandi%d.png",
    .designAt = {408, 790},
    .mask = "LM_Mask.png",
    .maskAt = {408, 759},
    .nailFormat = "LM_Nail%d.png",
    .nailsAt = {385, 423},
    .dust = "LM_legDust.png",
    .dustAt = {414, 733},
};

// The 57 points where the visit markers, the drops and the bubbles lie, on the hand (fingers up,
// the thumb to the left) and on the leg and the top of the foot. tools/write_mehandi_replays.py
// reads them from here (tools/places.py): keep them brace lists of numbers.
// clang-format off
inline constexpr engine::Vec2 kHandPoints[57] = {
    {119, 723}, {139, 683}, {162, 644}, {184, 583}, {202, 527}, {219, 467}, {241, 407}, {254, 345},
    {282, 294}, {249, 878}, {255, 818}, {259, 751}, {267, 681}, {278, 598}, {291, 536}, {306, 463},
    {324, 397}, {334, 339}, {241, 555}, {260, 493}, {279, 435}, {296, 370}, {366, 896}, {370, 840},
    {364, 777}, {365, 714}, {365, 645}, {371, 582}, {383, 524}, {391, 461}, {395, 401}, {401, 341},
    {327, 597}, {335, 528}, {350, 463}, {362, 385}, {491, 836}, {485, 786}, {480, 736}, {469, 681},
    {460, 629}, {457, 563}, {457, 512}, {457, 454}, {460, 398}, {459, 352}, {414, 577}, {499, 441},
    {544, 423}, {521, 373}, {489, 327}, {594, 578}, {576, 535}, {561, 488}, {351, 293}, {424, 286},
    {454, 287}};
inline constexpr engine::Vec2 kLegPoints[57] = {
    {257, 988}, {332, 998}, {407, 998}, {474, 1006}, {550, 1006}, {607, 992}, {263, 918}, {254, 862},
    {236, 803}, {228, 739}, {222, 661}, {214, 596},  {211, 531},  {218, 466}, {320, 933}, {331, 864},
    {337, 795}, {343, 725}, {345, 654}, {341, 570},  {334, 485},  {333, 403}, {388, 938}, {460, 932},
    {525, 941}, {596, 928}, {396, 876}, {406, 820},  {404, 752},  {408, 685}, {405, 613}, {405, 535},
    {438, 474}, {439, 427}, {294, 807}, {283, 743},  {284, 685},  {283, 613}, {275, 558}, {463, 871},
    {469, 802}, {465, 732}, {475, 662}, {474, 595},  {455, 547},  {529, 881}, {585, 865}, {523, 816},
    {585, 806}, {528, 746}, {536, 684}, {536, 619},  {532, 565},  {529, 524}, {599, 746}, {605, 689},
    {610, 627}};
// clang-format on

}  // namespace places::mehandi
