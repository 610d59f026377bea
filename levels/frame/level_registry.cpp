/*
 * Holds the constant table of 21 level scenes and answers three questions from it: which row
 * belongs to a class, which step leads on from a row, and how the scene a step names is made. A
 * step names its destination by class name and level, the same pair createSceneOfClass takes, so
 * the names tie rows, steps and factories together and must be spelled alike throughout. Scene
 * creation tries the level selection, then the level table, then the short list of later scenes,
 * and ends at a pending scene. The tables never change, so pointers into them stay valid for the
 * whole run.
 */
#include "levels/frame/level_frame_table.h"

#include <array>
#include <cstring>

#include "engine/scene/scene.h"
#include "levels/aiburobhat/aiburobhat_part2.h"
#include "levels/aiburobhat/aiburobhat_part3.h"
#include "levels/frame/pending_level.h"
#include "screens/level_screen.h"
#include "screens/level_table.h"

namespace {

// Leaving by the menu button or the back key shows an interstitial except where a row says
// menuInterstitial = false; leaving by the next button likewise with nextInterstitial.
// clang-format off
constexpr std::array<LevelFrameRow, 21> kRows = {{
    {.className = "CardView", .firstLevel = 1, .lastLevel = 1,
     .next = {{.destination = "HandMehandi", .destinationLevel = 2}},
     .registerDelay = 1.0f, .stopAllEffectsFirst = true, .ignoresTouchesWhileLeaving = true},
    {.className = "HandMehandi", .firstLevel = 2, .lastLevel = 2, .setsWhichLevel = 2,
     .next = {{.destination = "LegMehandi", .destinationLevel = 3}},
     .registerDelay = 0.2f, .chromeZ = 10, .nextXLandscape = 924.0f, .nextXPortrait = 668.0f},
    {.className = "LegMehandi", .firstLevel = 3, .lastLevel = 3, .setsWhichLevel = 3,
     .next = {{.setsWhichLevel = 4, .destination = "HaldiMaking", .destinationLevel = 4}},
     .registerDelay = 0.2f, .chromeZ = 12, .nextXLandscape = 924.0f, .nextXPortrait = 668.0f},
    {.className = "HaldiMaking", .firstLevel = 4, .lastLevel = 5,
     .next = {{.whenLevel = 4, .destination = "Haldi", .destinationLevel = 4},
              {.destination = "GirlHaldi", .destinationLevel = 5}},
     .nextInterstitial = false, .menuInterstitial = false, .bothBannerCalls = false},
    {.className = "Haldi", .firstLevel = 4, .lastLevel = 4,
     .next = {{.setsWhichLevel = 5, .destination = "HaldiMaking", .destinationLevel = 5}},
     .nextInterstitial = false, .menuInterstitial = false, .bothBannerCalls = false},
    {.className = "GirlHaldi", .firstLevel = 5, .lastLevel = 5,
     .next = {{.destination = "MenSpa", .destinationLevel = 6}},
     .nextInterstitial = false, .menuInterstitial = false, .bothBannerCalls = false},
    {.className = "MenSpa", .firstLevel = 6, .lastLevel = 6, .setsWhichLevel = 6,
     .next = {{.destination = "SpaView", .destinationLevel = 7}},
     .gate = TouchGate::Dispatcher, .stopAllEffectsFirst = true},
    {.className = "SpaView", .firstLevel = 7, .lastLevel = 7, .setsWhichLevel = 7,
     .next = {{.destination = "AiBudoBhatPart1", .destinationLevel = 8}},
     .gate = TouchGate::Dispatcher, .stopAllEffectsFirst = true},
    {.className = "AiBudoBhatPart1", .firstLevel = 8, .lastLevel = 8, .setsWhichLevel = 8,
     .nextKind = NextKind::Automatic,
     .next = {{.destination = "AiBudoBhatPart2", .destinationLevel = 8}}},
    {.className = "AiBudoBhatPart2", .firstLevel = 8, .lastLevel = 8,
     .nextKind = NextKind::Automatic,
     .next = {{.destination = "AiBudoBhatPart3", .destinationLevel = 8}}},
    {.className = "AiBudoBhatPart3", .firstLevel = 8, .lastLevel = 8,
     .next = {{.setsWhichLevel = 9, .setsNandiMukhBoyOrGirl = 2, .destination = "NandiMukhBoy",
               .destinationLevel = 9}}},
    {.className = "NandiMukhBoy", .firstLevel = 9, .lastLevel = 10,
     .next = {{.whenLevel = 9, .setsWhichLevel = 10, .setsNandiMukhBoyOrGirl = 1,
               .destination = "NandiMukhBoy", .destinationLevel = 10},
              {.whenLevel = 10, .setsWhichLevel = 11, .destination = "MenDressup", .destinationLevel = 11}}},
    {.className = "MenDressup", .firstLevel = 11, .lastLevel = 11, .setsWhichLevel = 11,
     .next = {{.setsWhichLevel = 12, .destination = "MakeupView", .destinationLevel = 12}}},
    {.className = "MakeupView", .firstLevel = 12, .lastLevel = 12, .setsWhichLevel = 12,
     .next = {{.destination = "DressupView", .destinationLevel = 13}},
     .registerDelay = 1.0f, .stopAllEffectsFirst = true, .nextHiddenByOpacity = true},
    {.className = "DressupView", .firstLevel = 13, .lastLevel = 13, .setsWhichLevel = 13,
     .next = {{.destination = "BorBhran", .destinationLevel = 14}},
     .stopAllEffectsFirst = true},
    {.className = "BorBhran", .firstLevel = 14, .lastLevel = 14, .setsWhichLevel = 14,
     .next = {{.destination = "BaratSwagat", .destinationLevel = 15}}},
    {.className = "BaratSwagat", .firstLevel = 15, .lastLevel = 15, .setsWhichLevel = 15,
     .next = {{.destination = "SubhoDrishtiPart1", .destinationLevel = 16}},
     .registerDelay = 1.0f, .stopAllEffectsFirst = true, .ignoresTouchesWhileLeaving = true},
    {.className = "SubhoDrishtiPart1", .firstLevel = 16, .lastLevel = 16, .setsWhichLevel = 16,
     .nextKind = NextKind::Automatic,
     .next = {{.destination = "SubhoDrishtiPart2", .destinationLevel = 16}}},
    {.className = "SubhoDrishtiPart2", .firstLevel = 16, .lastLevel = 16,
     .next = {{.destination = "Wedding", .destinationLevel = 17}}},
    {.className = "Wedding", .firstLevel = 17, .lastLevel = 17, .setsWhichLevel = 17,
     .next = {{.destination = "Suhagrat", .destinationLevel = 18}},
     .nextGatesTouches = false},
    {.className = "Suhagrat", .firstLevel = 18, .lastLevel = 18, .setsWhichLevel = 18,
     .nextKind = NextKind::EndOfGame,
     .next = {{.destination = "LevelScreen"}},
     .nextInterstitial = false, .nextParked = true},
}};
// clang-format on

using SceneFactory = std::unique_ptr<engine::Scene> (*)();

// The later scenes of a level, which the level table does not open. A class's factory goes here
// as the class arrives; until then its level's stand-in scene is made.
struct LaterScene {
  // Compared character by character with the requested class name, so it has to match the
  // destination text in the rows exactly, case included.
  const char* className;
  // May be null: the entry is then passed over and the request ends at PendingLevel.
  SceneFactory createScene;
};
// The count has to equal the number of entries. A larger count would leave entries with a null
// className, which the name comparison in createSceneOfClass would then read as text.
constexpr std::array<LaterScene, 5> kLaterScenes = {{
    {"Haldi", nullptr},
    {"GirlHaldi", nullptr},
    {"AiBudoBhatPart2", &AiBudoBhatPart2::createScene},
    {"AiBudoBhatPart3", &AiBudoBhatPart3::createScene},
    {"SubhoDrishtiPart2", nullptr},
}};

}  // namespace

// Slot order decides, so a step for one level has to stand before a catch-all. HaldiMaking at
// level 4 takes its first slot, to Haldi; at level 5 that slot fails its test and the second, with
// whenLevel 0, leads to GirlHaldi. The result points into this row and lives as long as it does.
const NextStep* LevelFrameRow::nextStepFor(int whichLevelNow) const {
  for (const NextStep& step : next) {
    // An unfilled slot also has whenLevel 0 and would pass the next test for every level, so it is
    // dropped here first.
    if (!step.destination) continue;
    if (step.whenLevel == 0 || step.whenLevel == whichLevelNow) return &step;
  }
  // Reached when both filled slots name other levels: NandiMukhBoy has steps for 9 and 10 only, so
  // with 8 it gets nullptr, and a leave by next then does nothing.
  return nullptr;
}

// A view of the table itself, not a copy.
std::span<const LevelFrameRow> levelFrameTable() { return kRows; }

// A linear search for the exact name. "LevelScreen", though a destination of Suhagrat, has no row
// and gives nullptr, so callers must check the result.
const LevelFrameRow* findFrameRow(std::string_view className) {
  for (const LevelFrameRow& row : kRows)
    if (className == row.className) return &row;
  return nullptr;
}

// The level picks the level table's entry and is handed to the pending scene; the other factories
// take no argument and are not told it.
std::unique_ptr<engine::Scene> createSceneOfClass(std::string_view className, int level) {
  // Tested first because the level selection is no level: the step that leads to it leaves
  // destinationLevel at 0.
  if (className == "LevelScreen") return LevelScreen::createScene();
  // The class has to match as well as the level, since one level can span several scenes. For
  // AiBudoBhatPart2 at level 8, an entry that opens another class is passed over and the search
  // goes on below.
  if (const LevelEntry* entry = findLevel(level); entry && className == entry->sceneClass)
    return entry->createScene();
  // A match without a factory does not end the search: Haldi at level 4 runs through the list and
  // gets PendingLevel::createScene(4).
  for (const LaterScene& later : kLaterScenes)
    if (className == later.className && later.createScene) return later.createScene();
  // A name found nowhere above ends here too, so a misspelt destination leads to the pending scene
  // of its level.
  return PendingLevel::createScene(level);
}
