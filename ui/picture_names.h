// Names of pictures numbered in a series: the frames of an animation, the designs of a tool, the
// cards of the level selection. The numbers are the files' own (most series start at 1).
#pragma once

#include <string>
#include <vector>

// `stem`, `n` and ".png": ("SV_Eyebrow", 3) is "SV_Eyebrow3.png".
std::string numberedPicture(const char* stem, int n);
// The frames numberedPicture(stem, 1) to numberedPicture(stem, count), in order.
std::vector<std::string> numberedPictures(const char* stem, int count);
// `pattern` with its one %d replaced by `n`: ("GH_Flower(%d).png", 2) is "GH_Flower(2).png".
std::string pictureFromPattern(const char* pattern, int n);
// A pattern with two %d filled with (a, b), or one with its one %d filled with b:
// ("Card_Use_%d_Item_%d.png", 2, 7) is "Card_Use_2_Item_7.png", ("MV_Hair%d.png", 1, 7) "MV_Hair7.png".
std::string pictureFromPattern(const char* pattern, int a, int b);
