#include "screens/level_table.h"

#include <array>

#include "engine/scene/scene.h"
#include "levels/aiburobhat/aiburobhat_part1.h"
#include "levels/frame/pending_level.h"

namespace {

// The stand-in scene of a level whose own class is not built yet.
template <int Level>
std::unique_ptr<engine::Scene> pendingLevel() {
  return PendingLevel::createScene(Level);
}

constexpr std::array<LevelEntry, 18> kLevels = {{
    // level  lock key        NandiMukh  class                 scene
    {1, nullptr, 0, "CardView", &pendingLevel<1>},
    {2, nullptr, 0, "HandMehandi", &pendingLevel<2>},
    {3, nullptr, 0, "LegMehandi", &pendingLevel<3>},
    {4, "VideoLock_21", 0, "HaldiMaking", &pendingLevel<4>},
    {5, nullptr, 0, "HaldiMaking", &pendingLevel<5>},
    {6, nullptr, 0, "MenSpa", &pendingLevel<6>},
    {7, "VideoLock_22", 0, "SpaView", &pendingLevel<7>},
    {8, nullptr, 0, "AiBudoBhatPart1", &AiBudoBhatPart1::createScene},
    {9, "VideoLock_23", 2, "NandiMukhBoy", &pendingLevel<9>},
    {10, "VideoLock_24", 1, "NandiMukhBoy", &pendingLevel<10>},
    {11, nullptr, 0, "MenDressup", &pendingLevel<11>},
    {12, nullptr, 0, "MakeupView", &pendingLevel<12>},
    {13, nullptr, 0, "DressupView", &pendingLevel<13>},
    {14, "VideoLock_25", 0, "BorBhran", &pendingLevel<14>},
    {15, "VideoLock_26", 0, "BaratSwagat", &pendingLevel<15>},
    {16, nullptr, 0, "SubhoDrishtiPart1", &pendingLevel<16>},
    {17, "VideoLock_27", 0, "Wedding", &pendingLevel<17>},
    {18, nullptr, 0, "Suhagrat", &pendingLevel<18>},
}};

}  // namespace

std::span<const LevelEntry> levelTable() { return kLevels; }

const LevelEntry* findLevel(int level) {
  if (level < 1 || level > static_cast<int>(kLevels.size())) return nullptr;
  return &kLevels[static_cast<size_t>(level - 1)];
}

const char* levelLockKey(int level) {
  const LevelEntry* entry = findLevel(level);
  return entry ? entry->lockKey : nullptr;
}
