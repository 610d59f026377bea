/*
 * Finds a level by its position, so row n - 1 must hold level n; level 18 reads index 17.
 */
#include "screens/level_table.h"

const LevelEntry* findLevel(int level) {
  const std::span<const LevelEntry> table = levelTable();
  if (level < 1 || level > static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<size_t>(level - 1)];
}

const char* levelLockKey(int level) {
  const LevelEntry* entry = findLevel(level);
  return entry ? entry->lockKey : nullptr;
}
