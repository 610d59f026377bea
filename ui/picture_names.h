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
