#include "engine/scheduler/scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/scheduler/frame_phase.h"

namespace engine {

namespace detail {
namespace {
bool g_inFrameUpdates = false;
}  // namespace

void beginFrameUpdates() { g_inFrameUpdates = true; }
void endFrameUpdates() { g_inFrameUpdates = false; }
bool inFrameUpdates() { return g_inFrameUpdates; }
}  // namespace detail

namespace {

// Accumulated time counts as having reached a due time when it is this close below it.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Storage mirrors the action manager's: one entry per target in the order the targets got their
// first timer, timers in the order they were scheduled. During update() nothing is erased or
// destroyed (a callback that is running lives in its timer): unscheduling marks the timer dead,
// and a replacement is a new timer, held back until the next frame like any timer scheduled
// during the frame. Dead timers are swept after the walk.
struct Scheduler::Impl {
  struct Timer {
    std::string key;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;   // calls after the first; kRepeatForever: no end
    unsigned calls = 0;    // calls made so far
    double elapsed = 0.0;  // since the previous due time (or since scheduling)
    bool live = true;
    bool fresh = false;  // scheduled during this frame's updates: first dt next frame
    bool held = false;   // neither runs nor counts as due (hold / letGo)
  };
  struct Entry {
    Node* target = nullptr;
    std::vector<std::unique_ptr<Timer>> timers;
    bool paused = false;
  };

  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<const Node*, Entry*> byTarget;
  bool updating = false;
  uint64_t calls = 0;

  Entry* find(const Node* target) const {
    auto it = byTarget.find(target);
    return it == byTarget.end() ? nullptr : it->second;
  }

  static Timer* findLive(const Entry& entry, const std::string& key) {
    for (const auto& t : entry.timers)
      if (t->live && t->key == key) return t.get();
    return nullptr;
  }

  static bool hasLive(const Entry& entry) {
    return std::any_of(entry.timers.begin(), entry.timers.end(), [](const auto& t) { return t->live; });
  }

  // Erases dead timers (and empty entries); their callbacks go to `graveyard`, to be destroyed
  // by the caller once this state is consistent (a closure's destructor may call back in).
  void sweep(std::vector<std::unique_ptr<Timer>>& graveyard) {
    for (auto& entry : entries) {
      auto& timers = entry->timers;
      for (auto& t : timers)
        if (!t->live) graveyard.push_back(std::move(t));
      timers.erase(std::remove(timers.begin(), timers.end(), nullptr), timers.end());
    }
    auto empty = [](const std::unique_ptr<Entry>& e) { return e->timers.empty(); };
    for (auto& entry : entries)
      if (empty(entry)) byTarget.erase(entry->target);
    entries.erase(std::remove_if(entries.begin(), entries.end(), empty), entries.end());
  }

  void sweepNow() {
    if (updating) return;
    std::vector<std::unique_ptr<Timer>> graveyard;
    sweep(graveyard);
  }

  // Runs the calls of one timer that have come due by its elapsed time. Returns when the timer
  // is finished, unscheduled or replaced, or its target paused or cleaned up.
  void fireDue(Entry& entry, Timer& timer) {
    for (;;) {
      const double due = timer.calls == 0 ? timer.delay : timer.interval;
      if (timer.elapsed + kTimeEpsilon < due) return;
      // A due time of (nearly) nothing means "every frame": one call per update, with the frame's
      // time as its dt. Otherwise the nominal interval is the dt, and what is left over carries
      // on, so a repeating timer keeps to its schedule and catches up after a long frame.
      const bool everyFrame = due < kTimeEpsilon;
      const double callDt = everyFrame ? timer.elapsed : due;
      timer.elapsed = everyFrame ? 0.0 : timer.elapsed - due;
      ++timer.calls;
      const bool last = timer.repeat != kRepeatForever && timer.calls > timer.repeat;
      if (last) timer.live = false;  // before the call, so the callback sees it as unscheduled
      ++calls;
      timer.callback(static_cast<float>(callDt));
      if (last || !timer.live || entry.paused || timer.held) return;
      if (everyFrame) return;
    }
  }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, double interval,
                         unsigned repeat, double delay, bool paused) {
  assert(callback && "schedule: empty callback");
  Impl::Entry* entry = impl_->find(target);
  if (!entry) {
    impl_->entries.push_back(std::make_unique<Impl::Entry>());
    entry = impl_->entries.back().get();
    entry->target = target;
    impl_->byTarget[target] = entry;
  }
  // An entry without live timers takes the caller's view of the target (see ActionManager).
  if (!Impl::hasLive(*entry)) entry->paused = paused;
  // Replacing: the old timer may be the one whose callback is running now, so it is only marked.
  if (Impl::Timer* old = Impl::findLive(*entry, key)) old->live = false;

  auto timer = std::make_unique<Impl::Timer>();
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0, interval);
  timer->delay = std::max(0.0, delay);
  timer->repeat = repeat;
  timer->fresh = impl_->updating || detail::inFrameUpdates();
  entry->timers.push_back(std::move(timer));
  impl_->sweepNow();
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  Impl::Entry* entry = impl_->find(target);
  if (!entry) return;
  if (Impl::Timer* timer = Impl::findLive(*entry, key)) {
    timer->live = false;
    impl_->sweepNow();
  }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
  Impl::Entry* entry = impl_->find(target);
  if (!entry) return;
  for (auto& t : entry->timers) t->live = false;
  impl_->sweepNow();
}

void Scheduler::unscheduleAll() {
  for (auto& entry : impl_->entries)
    for (auto& t : entry->timers) t->live = false;
  impl_->sweepNow();
}

void Scheduler::hold(Node* target, const std::string& key) {
  if (Impl::Entry* entry = impl_->find(target))
    if (Impl::Timer* timer = Impl::findLive(*entry, key)) timer->held = true;
}

void Scheduler::letGo(Node* target, const std::string& key) {
  if (Impl::Entry* entry = impl_->find(target))
    if (Impl::Timer* timer = Impl::findLive(*entry, key)) timer->held = false;
}

bool Scheduler::isHeld(const Node* target, const std::string& key) const {
  const Impl::Entry* entry = impl_->find(target);
  const Impl::Timer* timer = entry ? Impl::findLive(*entry, key) : nullptr;
  return timer && timer->held;
}

uint64_t Scheduler::callsMade() const { return impl_->calls; }

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  const Impl::Entry* entry = impl_->find(target);
  return entry && Impl::findLive(*entry, key);
}

void Scheduler::pauseTarget(Node* target) {
  if (Impl::Entry* entry = impl_->find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Node* target) {
  if (Impl::Entry* entry = impl_->find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
  const Impl::Entry* entry = impl_->find(target);
  return entry && entry->paused;
}

void Scheduler::update(double dt) {
  assert(!impl_->updating && "Scheduler::update is not re-entrant");
  impl_->updating = true;
  // Index walks: callbacks may schedule (the vectors grow; entries and timers never move) and
  // unschedule anything.
  for (size_t e = 0; e < impl_->entries.size(); ++e) {
    Impl::Entry& entry = *impl_->entries[e];
    for (size_t i = 0; i < entry.timers.size() && !entry.paused; ++i) {
      Impl::Timer& timer = *entry.timers[i];
      if (!timer.live || timer.fresh || timer.held) continue;
      timer.elapsed += dt;
      impl_->fireDue(entry, timer);
    }
  }
  impl_->updating = false;
  detail::endFrameUpdates();
  for (auto& entry : impl_->entries)
    for (auto& t : entry->timers) t->fresh = false;

  std::vector<std::unique_ptr<Impl::Timer>> graveyard;
  impl_->sweep(graveyard);
}

double Scheduler::secondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& entry : impl_->entries) {
    if (entry->paused) continue;
    for (const auto& t : entry->timers) {
      if (!t->live || t->held) continue;
      const double due = t->calls == 0 ? t->delay : t->interval;
      soonest = std::min(soonest, std::max(0.0, due - t->elapsed - kTimeEpsilon));
    }
  }
  return soonest;
}

}  // namespace engine
