#include "registry/play_through.h"

#include "game/game_state.h"
#include "levels/frame/level_frame_table.h"
#include "screens/level_table.h"

namespace {

// NandiMukhBoyOrGirl as `row`'s preparation for `level` leaves it, from the walk's `value`; the
// game's own state is as it was afterwards.
int afterPreparation(const LevelFrameRow& row, int level, int value) {
  const int saved = NandiMukhBoyOrGirl;
  NandiMukhBoyOrGirl = value;
  row.prepare(level);
  const int prepared = NandiMukhBoyOrGirl;
  NandiMukhBoyOrGirl = saved;
  return prepared;
}

}  // namespace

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
    if (!step->destination) {
      walk.endsAtLevelSelection = step->toLevelSelection;
      return walk;
    }
    row = step->destination;
    if (row->prepare) nandiMukh = afterPreparation(*row, step->destinationLevel, nandiMukh);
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
