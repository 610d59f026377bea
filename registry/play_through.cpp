#include "registry/play_through.h"

#include "levels/frame/level_frame_table.h"
#include "screens/level_table.h"

PlayThrough playThrough() {
  PlayThrough walk;
  const LevelEntry* first = findLevel(1);
  if (!first) return walk;
  int level = first->level;
  int nandiMukh = first->nandiMukhBoyOrGirl;
  const LevelFrameRow* row = first->row;
  // A chain longer than every row taken once per level it plays goes round.
  size_t limit = 0;
  for (const LevelFrameRow* r : levelFrameTable()) limit += static_cast<size_t>(r->lastLevel - r->firstLevel + 1);
  while (row && walk.scenes.size() < limit) {
    if (row->setsWhichLevel != 0) level = row->setsWhichLevel;
    walk.scenes.push_back({level, nandiMukh, row});
    const NextStep* step = row->nextStepFor(level);
    if (!step) return walk;
    if (step->setsWhichLevel != 0) level = step->setsWhichLevel;
    if (step->setsNandiMukhBoyOrGirl != 0) nandiMukh = step->setsNandiMukhBoyOrGirl;
    if (!step->destination) {
      walk.endsAtLevelSelection = step->toLevelSelection;
      return walk;
    }
    row = step->destination;
  }
  return walk;
}

std::string playThroughText() {
  const PlayThrough walk = playThrough();
  std::string text;
  for (const PlayThroughScene& scene : walk.scenes)
    text += std::to_string(scene.level) + " " + scene.row->className + "\n";
  text += walk.endsAtLevelSelection ? "end LevelScreen\n" : "end nowhere\n";
  return text;
}
