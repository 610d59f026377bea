/*
 * Looks up which items and levels need a rewarded unlock, and keeps the marks on their thumbnails
 * in step with the stored keys. The two constant tables turn a scene, category and item, or a
 * level, into a lock number. That number passes through isLocked to showLockMark, which displays
 * the mark, and to useLockedItem, which opens the lock. Number 0 stands for no lock all the way
 * through.
 */
#include "levels/kit/rewarded_lock.h"

#include <array>
#include <cassert>

#include "bridge/bridge_class.h"
#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/scene/sprite.h"

namespace {

// In every item panel the locked items are the second and the fourth of one category.
// clang-format off
constexpr auto kItemLocks = std::to_array<ItemLock>({
    {1, &rows::HandMehandi, kMehandiDesignCategory, 2},
    {2, &rows::HandMehandi, kMehandiDesignCategory, 4},
    {3, &rows::HandMehandi, kNailDesignCategory, 2},
    {4, &rows::HandMehandi, kNailDesignCategory, 4},
    {5, &rows::LegMehandi, kMehandiDesignCategory, 2},
    {6, &rows::LegMehandi, kMehandiDesignCategory, 4},
    {7, &rows::LegMehandi, kNailDesignCategory, 2},
    {8, &rows::LegMehandi, kNailDesignCategory, 4},
    {11, &rows::MenDressup, 1, 2},
    {12, &rows::MenDressup, 1, 4},
    {13, &rows::MakeupView, 1, 2},
    {14, &rows::MakeupView, 1, 4},
    {15, &rows::MakeupView, 2, 2},
    {16, &rows::MakeupView, 2, 4},
    {17, &rows::MakeupView, 9, 2},
    {18, &rows::MakeupView, 9, 4},
    {19, &rows::DressupView, 2, 2},
    {20, &rows::DressupView, 2, 4},
});

// Each row is the lock number, then the level: lock 21 guards level 4.
constexpr auto kLevelLocks = std::to_array<LevelLock>({
    {21, 4}, {22, 7}, {23, 9}, {24, 10}, {25, 14}, {26, 15}, {27, 17},
});
// clang-format on

}  // namespace

std::span<const ItemLock> itemLockTable() { return kItemLocks; }

std::span<const LevelLock> levelLockTable() { return kLevelLocks; }

// Scenes are compared by address, so pass the table's own row, not a copy. Item 4 of category 9 in
// rows::MakeupView gives 18; item 3 there gives 0.
int itemLockNumber(const LevelFrameRow& scene, int category, int item) {
  for (const ItemLock& lock : kItemLocks)
    if (lock.scene == &scene && lock.category == category && lock.item == item)
      return lock.lockNumber;
  return 0;
}

int levelLockNumber(int level) {
  for (const LevelLock& lock : kLevelLocks)
    if (lock.level == level) return lock.lockNumber;
  return 0;
}

// Zero is ruled out first, so no key is read for an item without a lock.
bool isLocked(int lockNumber) { return lockNumber != 0 && !isVideoUnlocked(lockNumber); }

engine::Sprite* lockMarkOf(const engine::Node* thumbnail, const std::string& name) {
  // Gives nullptr both when no child has the name and when that child isn't a sprite.
  return dynamic_cast<engine::Sprite*>(thumbnail->getChildByName(name));
}

engine::Sprite* addLockMark(engine::Node* thumbnail, int z, const std::string& name) {
  engine::Sprite* mark = lockMarkOf(thumbnail, name);
  if (!mark) {
    // The centre is in the thumbnail's own space, so its scale doesn't matter: a content size of
    // 120 by 80 puts the mark at {60, 40}.
    const engine::Size size = thumbnail->getContentSize();
    mark = createSprite(thumbnail, kLockMarkPicture, {size.width * 0.5f, size.height * 0.5f}, z, 1.0f, 1.0f);
    mark->setName(name);
  }
  // Also resets a mark that was visible earlier; showLockMark raises it again only if the lock is
  // still closed.
  mark->setOpacity(0);
  return mark;
}

engine::Sprite* showLockMark(engine::Node* thumbnail, int lockNumber, int z, const std::string& name) {
  engine::Sprite* mark = addLockMark(thumbnail, z, name);
  if (isLocked(lockNumber)) mark->setOpacity(255);
  return mark;
}

void showLockMarks(std::span<engine::Node* const> thumbnails, std::span<const int> lockNumbers, int z,
                   const std::string& name) {
  assert(thumbnails.size() == lockNumbers.size());
  // Where asserts are compiled out, the shorter span sets the limit.
  for (size_t i = 0; i < thumbnails.size() && i < lockNumbers.size(); ++i)
    showLockMark(thumbnails[i], lockNumbers[i], z, name);
}

void showLockMarks(std::span<engine::Node* const> thumbnails, const LevelFrameRow& scene, int category,
                   int z, const std::string& name) {
  // Items count from 1, so thumbnails[1] is looked up as item 2.
  for (size_t i = 0; i < thumbnails.size(); ++i)
    showLockMark(thumbnails[i], itemLockNumber(scene, category, static_cast<int>(i) + 1), z, name);
}

bool useLockedItem(engine::Node* thumbnail, int lockNumber, const std::string& name) {
  if (!isLocked(lockNumber)) return false;
  // A null thumbnail or a missing mark skips only the hiding; the video request and the unlock
  // still follow.
  if (thumbnail)
    if (engine::Sprite* mark = lockMarkOf(thumbnail, name)) mark->setOpacity(0);
  BridgeClass::ShowRewardedVideo();
  // Once the key is stored, isLocked turns false, so the next pick returns false and asks for no
  // video.
  storeVideoUnlock(lockNumber);
  return true;
}
