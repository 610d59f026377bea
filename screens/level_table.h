// The level table: for each of the eighteen levels, the saved key that must be true before it can
// be played (nullptr: always open), what is written before its scene is made, and the row of the
// frame table whose scene opens it. The rows and this table live in the level registry
// (registry/level_registry.cpp); the menus reach a level's scene only through here.
#pragma once

#include <memory>
#include <span>

namespace engine {
class Scene;
}  // namespace engine
struct LevelFrameRow;

struct LevelEntry {
  int level;                 // 1 to 18
  const char* lockKey;       // "VideoLock_21"...; nullptr = always open
  int nandiMukhBoyOrGirl;    // written to NandiMukhBoyOrGirl before the scene is made; 0 = not
  const LevelFrameRow* row;  // the scene class that opens the level
};

// All eighteen rows, level 1 first.
std::span<const LevelEntry> levelTable();
// The row of `level`, or nullptr outside 1 to 18.
const LevelEntry* findLevel(int level);
// The row's lock key, or nullptr when the level is always open or out of range.
const char* levelLockKey(int level);
// The class that opens the level ("CardView", "HaldiMaking"...).
const char* levelSceneClass(const LevelEntry& entry);
// A new scene of that class (whichLevel, written by the caller, says which level it plays).
std::unique_ptr<engine::Scene> makeSceneOpeningLevel(const LevelEntry& entry);
