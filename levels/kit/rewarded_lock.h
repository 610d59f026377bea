// Rewarded unlocks: the lock table (which "VideoLock_<n>" key locks which item or level) and the
// item mechanism the wardrobe panels and the mehandi designs share.
//
// A locked item wears a lock mark, a "video-button.png" child of its thumbnail at the
// thumbnail's centre. Its first pick asks the host for a rewarded video, stores the key as true
// and hides the mark; the item is then applied in the same touch, exactly as an unlocked one.
// The reward is granted at the request: the video's result is never awaited, so a host that
// shows nothing still unlocks. A key only ever goes from false to true.
//
// A panel uses it in three steps:
//   showLockMarks(thumbnails, locks)     when a page is built or shown again
//   if (useLockedItem(thumb, lock)) ...  on a pick, before applying the item (true = first pick)
//   apply the item
//
// Main thread only. Marks are children of their thumbnails (owned by them).
#pragma once

#include <span>
#include <string>

#include "levels/frame/level_frame_table.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

inline constexpr const char* kLockMarkPicture = "video-button.png";
inline constexpr int kLockMarkZ = 10;
// The node name a mark is found by; a thumbnail with two kinds of lock (a mehandi design and a
// nail design) names its second mark differently.
inline constexpr const char* kLockMarkName = "VideoLockMark";

// Categories of the two mehandi levels' thumbnails.
inline constexpr int kMehandiDesignCategory = 1;
inline constexpr int kNailDesignCategory = 2;

// One locked item: item `item` (1-based) of category `category` in the scene of `scene`.
struct ItemLock {
  int lockNumber;  // the key is "VideoLock_<lockNumber>"
  const LevelFrameRow* scene;
  int category;
  int item;
};
// One locked level of the level selection.
struct LevelLock {
  int lockNumber;
  int level;
};

// Every item lock (locks 1 to 8 and 11 to 20) and every level lock (21 to 27).
std::span<const ItemLock> itemLockTable();
std::span<const LevelLock> levelLockTable();
// The lock number of an item or a level, or 0 when it is not locked.
int itemLockNumber(const LevelFrameRow& scene, int category, int item);
int levelLockNumber(int level);
// True while lock `lockNumber` is locked: its key reads false or is absent. Lock 0 is never
// locked.
bool isLocked(int lockNumber);

// The thumbnail's mark named `name`, or nullptr.
engine::Sprite* lockMarkOf(const engine::Node* thumbnail, const std::string& name = kLockMarkName);
// Gives the thumbnail its mark at opacity 0: "video-button.png" at the centre of its content,
// z-order `z`, scale 1. A thumbnail that already has the mark keeps it (opacity set to 0), so a
// page shown again does not stack marks.
engine::Sprite* addLockMark(engine::Node* thumbnail, int z = kLockMarkZ,
                            const std::string& name = kLockMarkName);
// Step 1 for one thumbnail: its mark at opacity 0, then 255 while `lockNumber` is locked
// (lock 0: the mark stays hidden).
engine::Sprite* showLockMark(engine::Node* thumbnail, int lockNumber, int z = kLockMarkZ,
                             const std::string& name = kLockMarkName);
// Step 1 for a page: thumbnails[i] with lockNumbers[i] (0 = no lock); both spans alike long.
void showLockMarks(std::span<engine::Node* const> thumbnails, std::span<const int> lockNumbers,
                   int z = kLockMarkZ, const std::string& name = kLockMarkName);
// Step 1 for a category of a scene (the level's frameRow()): thumbnails[k - 1] is item k; the
// locks come from the table.
void showLockMarks(std::span<engine::Node* const> thumbnails, const LevelFrameRow& scene, int category,
                   int z = kLockMarkZ, const std::string& name = kLockMarkName);

// Step 2 on a pick of a lockable item: while `lockNumber` is locked, hides the thumbnail's mark
// (when it has one), calls BridgeClass::ShowRewardedVideo and stores the key = true (flushed),
// and returns true. An unlocked item (step 3) or lock 0 changes nothing and returns false.
// Either way the caller then applies the item.
bool useLockedItem(engine::Node* thumbnail, int lockNumber, const std::string& name = kLockMarkName);
