#include "engine/scheduler/action_manager.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <vector>

#include "engine/scheduler/action.h"
#include "engine/scheduler/frame_phase.h"

namespace engine {

// Storage: one entry per target, in the order the targets got their first action (so a frame
// steps nodes in a repeatable order), each with its actions in the order they were run.
//
// While update() runs, nothing is erased or destroyed: removing an action marks its slot dead
// and stops it, and added actions are marked fresh (they get their first dt next frame). Dead
// slots and empty entries are swept after the walk, and the dead actions are destroyed only once
// the manager's own state is consistent again, since destroying a callback's closure may run
// arbitrary code.
struct ActionManager::Impl {
  struct Slot {
    std::unique_ptr<Action> action;
    bool live = true;    // neither finished nor removed
    bool fresh = false;  // added during the current update
  };
  struct Entry {
    Node* target = nullptr;
    std::vector<Slot> slots;
    size_t live = 0;
    bool paused = false;
  };

  std::vector<std::unique_ptr<Entry>> entries;
  std::unordered_map<const Node*, Entry*> byTarget;
  bool updating = false;

  Entry* find(const Node* target) const {
    auto it = byTarget.find(target);
    return it == byTarget.end() ? nullptr : it->second;
  }

  // Marks a slot dead and stops its action; the action stays allocated until the next sweep.
  void kill(Entry& entry, Slot& slot) {
    slot.live = false;
    --entry.live;
    slot.action->stop();
  }

  // Outside update: erases dead slots of one entry (and the entry if it is empty), handing the
  // dead actions to `graveyard` for destruction by the caller.
  void sweep(Entry& entry, std::vector<std::unique_ptr<Action>>& graveyard) {
    auto& slots = entry.slots;
    for (auto& slot : slots) {
      slot.fresh = false;
      if (!slot.live) graveyard.push_back(std::move(slot.action));
    }
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.live; }),
                slots.end());
  }

  void sweepAll(std::vector<std::unique_ptr<Action>>& graveyard) {
    for (auto& entry : entries) sweep(*entry, graveyard);
    dropEmptyEntries();
  }

  void dropEmptyEntries() {
    auto empty = [](const std::unique_ptr<Entry>& e) { return e->slots.empty(); };
    for (auto& entry : entries)
      if (empty(entry)) byTarget.erase(entry->target);
    entries.erase(std::remove_if(entries.begin(), entries.end(), empty), entries.end());
  }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

// Actions still held belong to targets that outlive the manager only at process end; they are
// destroyed without stop(), which would have nothing left to tell.
ActionManager::~ActionManager() = default;

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target, bool paused) {
  assert(action && "addAction: null action");
  assert(target && "addAction: null target");
  if (!action || !target) return nullptr;

  Impl::Entry* entry = impl_->find(target);
  if (!entry) {
    impl_->entries.push_back(std::make_unique<Impl::Entry>());
    entry = impl_->entries.back().get();
    entry->target = target;
    impl_->byTarget[target] = entry;
  }
  // An entry without live actions takes the caller's view of the target (a node that left the
  // scene, or a new node at a reused address while the old entry waits for the sweep).
  if (entry->live == 0) entry->paused = paused;

  Action* raw = action.get();
  entry->slots.push_back(Impl::Slot{std::move(action), true, impl_->updating});
  ++entry->live;
  raw->startWithTarget(target);
  return raw;
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // Found by address only: a stale pointer is never dereferenced.
  for (auto& entry : impl_->entries) {
    for (auto& slot : entry->slots) {
      if (slot.action.get() != action || !slot.live) continue;
      impl_->kill(*entry, slot);
      if (!impl_->updating) {
        std::vector<std::unique_ptr<Action>> graveyard;
        impl_->sweep(*entry, graveyard);
        impl_->dropEmptyEntries();
      }
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Impl::Entry* entry = impl_->find(target);
  if (!entry) return;
  for (auto& slot : entry->slots) {
    if (slot.live && slot.action->getTag() == tag) {
      removeAction(slot.action.get());
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Impl::Entry* entry = impl_->find(target);
  if (!entry) return;
  for (size_t i = 0; i < entry->slots.size(); ++i)
    if (entry->slots[i].live) impl_->kill(*entry, entry->slots[i]);
  if (!impl_->updating) {
    std::vector<std::unique_ptr<Action>> graveyard;
    impl_->sweep(*entry, graveyard);
    impl_->dropEmptyEntries();
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Impl::Entry* entry = impl_->find(target);
  if (!entry) return nullptr;
  for (const auto& slot : entry->slots)
    if (slot.live && slot.action->getTag() == tag) return slot.action.get();
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Impl::Entry* entry = impl_->find(target);
  return entry ? entry->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t total = 0;
  for (const auto& entry : impl_->entries) total += entry->live;
  return total;
}

bool ActionManager::hasActionsToStep() const {
  for (const auto& entry : impl_->entries)
    if (entry->live > 0 && !entry->paused) return true;
  return false;
}

void ActionManager::pauseTarget(Node* target) {
  if (Impl::Entry* entry = impl_->find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Impl::Entry* entry = impl_->find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  const Impl::Entry* entry = impl_->find(target);
  return entry && entry->paused;
}

void ActionManager::update(double dt) {
  detail::beginFrameUpdates();
  assert(!impl_->updating && "ActionManager::update is not re-entrant");
  impl_->updating = true;
  // Index walks throughout: callbacks may add targets and actions (both vectors may grow; the
  // entries and actions themselves never move) and may kill any slot.
  for (size_t e = 0; e < impl_->entries.size(); ++e) {
    Impl::Entry& entry = *impl_->entries[e];
    for (size_t s = 0; s < entry.slots.size() && !entry.paused; ++s) {
      if (!entry.slots[s].live || entry.slots[s].fresh) continue;
      Action* action = entry.slots[s].action.get();
      action->step(dt);
      Impl::Slot& slot = entry.slots[s];  // re-read: the step may have grown the list
      if (slot.live && action->isDone()) impl_->kill(entry, slot);
    }
  }
  impl_->updating = false;

  std::vector<std::unique_ptr<Action>> graveyard;
  impl_->sweepAll(graveyard);
  // graveyard goes here, after the manager is consistent: a dying closure may call back in.
}

}  // namespace engine
