// The level table: for each of the eighteen levels, the saved key that must be true before it can
// be played (nullptr: always open), what is written before its scene is made, the class that
// plays it and how that scene is made.
//
// A row whose class is not built yet makes a PendingLevel scene for the row's level (a stand-in
// with the level's number, the menu button and the back key). Each level's row switches to its
// own createScene as the class arrives; the class names stay the same.
#pragma once

#include <memory>
#include <span>

namespace engine {
class Scene;
}  // namespace engine

struct LevelEntry {
  using SceneFactory = std::unique_ptr<engine::Scene> (*)();

  int level;               // 1 to 18
  const char* lockKey;     // "VideoLock_21"...; nullptr = always open
  int nandiMukhBoyOrGirl;  // written to NandiMukhBoyOrGirl before the scene is made; 0 = not
  const char* sceneClass;  // the class that plays the level ("CardView", "HaldiMaking"...)
  SceneFactory createScene;
};

// All eighteen rows, level 1 first.
std::span<const LevelEntry> levelTable();
// The row of `level`, or nullptr outside 1 to 18.
const LevelEntry* findLevel(int level);
// The row's lock key, or nullptr when the level is always open or out of range.
const char* levelLockKey(int level);
