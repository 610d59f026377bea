// The wedding album: one picture per finished level, kept in the data folder as
// "album/level-NN.png" (NN the level, two digits), and read back by the album screen.
//
// keepPicture hands the pixels to the engine's picture writer: the PNG is encoded and written on
// its worker thread, through a temporary file renamed over the old picture, so that a kill leaves
// the old picture or the new one. The folder holds only the eighteen pictures: a temporary file a
// kill left behind is removed when the album folder is set. A picture that cannot be read is
// skipped with one log line (once until it is replaced) and shown as a page not finished yet;
// the level's next completion writes it anew.
//
// Main thread only, except where noted.
#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

namespace album {

inline constexpr int kLevels = 18;

// The data folder the album lives in (the store's folder). "" = no album: nothing is kept.
// Setting it removes temporary files a kill left in its album folder.
void setDataFolder(const std::string& folder);
const std::string& dataFolder();

// "album/level-07.png": the picture's path relative to the data folder ("" outside 1 to 18).
std::string pictureName(int level);
// The picture's full path ("" outside 1 to 18 or without a data folder).
std::string picturePath(int level);

// Keeps `frame` as the picture of `level` (replacing an older one), written off the main thread.
// Does nothing outside 1 to 18 or without a data folder.
void keepPicture(int level, engine::Image frame);
// Blocks until every picture handed over is on disk (tests, replays, shut-down).
void waitForPictures();

// Whether `level` has a picture file (readable or not).
bool hasPicture(int level);
// The picture of `level`, decoded; nothing when there is none or it cannot be read (then one
// line is logged, once until the picture is replaced).
std::optional<engine::Image> loadPicture(int level);

// The level's name as the album's page shows it ("The wedding card"); "" outside 1 to 18.
const char* levelName(int level);

}  // namespace album
