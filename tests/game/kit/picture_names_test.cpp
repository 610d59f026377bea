// The names of numbered pictures: the files the levels and menus load by number.
#include "ui/picture_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PictureNames, ANumberGoesWhereTheFileHasIt) {
  struct Case {
    std::string made, expected;
  };
  const Case cases[] = {
      {numberedPicture("SV_Eyebrow", 3), "SV_Eyebrow3.png"},
      {numberedPicture("S_UseItem12_", 7), "S_UseItem12_7.png"},  // a stem that ends in a digit
      {numberedPicture("Level", 18), "Level18.png"},             // two digits
      {numberedPicture("HMK_PanelItem", 0), "HMK_PanelItem0.png"},
      {pictureFromPattern("GH_Flower(%d).png", 2), "GH_Flower(2).png"},  // the number inside the name
      {pictureFromPattern("M_Nail%d.png", 0), "M_Nail0.png"},
      {pictureFromPattern("MV_UseItem_2_%d.png", 12), "MV_UseItem_2_12.png"},
      // A two-number pattern takes both in order; a one-number pattern only the second.
      {pictureFromPattern("Card_Use_%d_Item_%d.png", 2, 7), "Card_Use_2_Item_7.png"},
      {pictureFromPattern("MV_UseItem_2_%d.png", 5, 3), "MV_UseItem_2_3.png"},
      {pictureFromPattern("MV_Hair%d.png", 1, 10), "MV_Hair10.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.made, c.expected);
}

TEST(PictureNames, AnAnimationsFramesRunFromOneToTheCount) {
  EXPECT_EQ(numberedPictures("NMB_Fire", 3),
            (std::vector<std::string>{"NMB_Fire1.png", "NMB_Fire2.png", "NMB_Fire3.png"}));
  EXPECT_EQ(numberedPictures("WV_StandCharacter", 1), std::vector<std::string>{"WV_StandCharacter1.png"});
  EXPECT_TRUE(numberedPictures("NMB_Fire", 0).empty());
}

}  // namespace
