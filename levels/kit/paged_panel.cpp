/*
 * Turns a touch into a page turn: turnAt tries the previous arrow, then the next, and moves page_
 * by one for the first that takes the point. The opacity that setEnabled writes is also the state
 * takes reads back, so where pages do not wrap, showArrows must run after a change of page or page
 * count.
 */
#include "levels/kit/paged_panel.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "game/scene_helpers.h"
#include "ui/layout.h"

namespace {

constexpr float kPulsePeak = 1.1f;
constexpr double kPulseHalfSeconds = 0.2;

}  // namespace

void PagedPanel::setArrows(engine::Sprite* previous, engine::Sprite* next) {
  previous_ = previous;
  next_ = next;
}

void PagedPanel::setPageCount(int pages) { row_.pages = std::max(pages, 1); }

// The inner max keeps the upper bound at 0 or more, because the constructor's row may hold fewer
// than one page and std::clamp needs ordered bounds.
void PagedPanel::clampPage() { page_ = std::clamp(page_, 0, std::max(row_.pages - 1, 0)); }

void PagedPanel::setEnabled(engine::Sprite* arrow, bool enabled) {
  if (arrow) arrow->setOpacity(enabled ? kEnabled : kDisabled);
}

void PagedPanel::showArrows() {
  setEnabled(previous_, page_ > 0);
  setEnabled(next_, page_ < row_.pages - 1);
}

bool PagedPanel::takes(engine::Sprite* arrow, engine::Vec2 point) const {
  if (!arrow) return false;
  if (!row_.wraps && arrow->getOpacity() != kEnabled) return false;
  if (row_.arrowsWaitForActions && arrow->getNumberOfRunningActions() != 0) return false;
  return touches(scene_, *arrow, point);
}

void PagedPanel::pulse(engine::Sprite* arrow) const {
  if (row_.pulse == ArrowPulse::ScaleInOutOnce) {
    ScaleInOutEffectOnce(arrow);
    return;
  }
  arrow->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseHalfSeconds, kPulsePeak),
                                            engine::ScaleTo::create(kPulseHalfSeconds, 1.0f)));
}

int PagedPanel::turnAt(engine::Vec2 point) {
  for (const int delta : {-1, +1}) {
    engine::Sprite* arrow = delta < 0 ? previous_ : next_;
    if (!takes(arrow, point)) continue;
    pulse(arrow);
    TapButtonSound();
    page_ += delta;
    // Adding the page count keeps the remainder from going negative: with 5 pages, -1 gives 4 % 5
    // = 4, and 5 gives 10 % 5 = 0.
    if (row_.wraps)
      page_ = (page_ + row_.pages) % row_.pages;
    else
      clampPage();
    return delta;
  }
  return 0;
}
