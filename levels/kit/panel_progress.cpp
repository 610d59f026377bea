/*
 * Keeps the used flags of a panel scene, times its praise and reveals the next button once enough
 * flags are set. The completion latch sits in the same array as the flags and is counted with
 * them, which is what makes checkCompletion succeed only once.
 */
#include "levels/kit/panel_progress.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/scene/sprite.h"
#include "game/scene_helpers.h"
#include "levels/kit/carry.h"
#include "ui/touch_layer.h"

namespace {

// The praise timer runs 3 to 8 s.
constexpr uint32_t kPraiseSpread = 6;
constexpr double kPraiseMinSeconds = 3.0;

}  // namespace

PanelProgress::PanelProgress(TouchLayer& scene, const CompletionTable& table,
                             engine::Sprite* const& praiseTimer, engine::Sprite* const& nextButton)
    : scene_(scene), table_(table), praiseTimer_(praiseTimer), nextButton_(nextButton) {}

void PanelProgress::praise() {
  engine::Sprite* timer = praiseTimer_;
  if (table_.praise == Praise::None || !timer || timer->getNumberOfRunningActions() != 0) return;
  timer->runAction(
      engine::DelayTime::create(static_cast<double>(engine::random32() % kPraiseSpread) + kPraiseMinSeconds));
  if (table_.praise == Praise::TimerAndVoice) AppriciationSound(&scene_);
}

int PanelProgress::usedCount() const {
  return static_cast<int>(std::count(used_.begin(), used_.end(), true));
}

bool PanelProgress::checkCompletion() {
  // The match is exact, so check after each new mark: a count that jumps past the number never
  // completes. With a number of 6, the sixth flag matches and the latch then lifts the count to 7.
  if (usedCount() != table_.usedCount) return false;
  used_[kCompletionLatch] = true;
  setParticle(&scene_, {0.0f, 0.0f}, true);
  if (!nextButton_) return true;
  if (table_.next.byOpacity)
    nextButton_->setOpacity(255);
  else
    nextButton_->runAction(pulseForever(table_.next.peak, table_.next.halfSeconds));
  return true;
}
