// What every panel scene counts: a used flag per part, tool or category, the praise a choice
// gets, and the completion, driven by the table's CompletionTable (panel_tables.h).
//
// Used flags: 20 entries (0-based); entry 15 is the completion latch, set when the level completes
// so that the count never reaches the completing number again. Main thread only.
#pragma once

#include <array>

#include "levels/kit/panel_tables.h"

namespace engine {
class Sprite;
}  // namespace engine
class TouchLayer;

class PanelProgress {
 public:
  static constexpr int kUsedFlags = 20;
  static constexpr int kCompletionLatch = 15;

  // `praiseTimer` (the background) and `nextButton` are the scene's fields holding those sprites,
  // read when they are needed, so the scene may make them after the panels. `table` must outlive
  // the progress.
  PanelProgress(TouchLayer& scene, const CompletionTable& table, engine::Sprite* const& praiseTimer,
                engine::Sprite* const& nextButton);

  // The praise timer: when the background runs no action, it runs a delay of (r mod 6) + 3 s
  // and, where the table says so, the praise voice plays.
  void praise();
  void markUsed(int index) { used_[static_cast<size_t>(index)] = true; }
  // When the used flags count the table's number: the latch, the phase burst and the next
  // button's reveal; true then, false on every other call.
  bool checkCompletion();

  int usedCount() const;
  bool isUsed(int index) const { return used_[static_cast<size_t>(index)]; }
  bool isComplete() const { return used_[kCompletionLatch]; }

 private:
  TouchLayer& scene_;
  const CompletionTable& table_;
  engine::Sprite* const& praiseTimer_;
  engine::Sprite* const& nextButton_;
  std::array<bool, kUsedFlags> used_{};
};
