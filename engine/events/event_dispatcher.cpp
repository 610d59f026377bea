/*
 * Keeps the registered listeners and passes touches and keys to them, topmost node first. A touch
 * is offered to listeners when it begins, and its later phases go only to those that claimed it;
 * keys are offered afresh each time. Callbacks may remove listeners, so removal just marks an
 * entry while dispatchDepth_ is above zero, and sweep destroys the marked ones after the outermost
 * dispatch. This keeps the raw pointers held by the dispatch loops valid.
 */
#include "engine/events/event_dispatcher.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher(const ListenerNodes& nodes) : nodes_(nodes) {}
EventDispatcher::~EventDispatcher() = default;

EventListener* EventDispatcher::addEventListenerWithSceneGraphPriority(std::unique_ptr<EventListener> listener,
                                                                      Node* node) {
  // A refused listener is destroyed with the unique_ptr argument. Otherwise the returned pointer
  // is non-owning and ends with the listener's removal.
  if (!listener || !node) return nullptr;
  EventListener* raw = listener.get();
  raw->node_ = node;
  raw->registered_ = true;
  entries_.push_back(Entry{std::move(listener), false});
  return raw;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  for (auto& entry : entries_) {
    if (entry.listener.get() != listener || entry.removed) continue;
    entry.removed = true;
    entry.listener->registered_ = false;
    // Claims go at once, since a touch can outlive this dispatch and would otherwise keep a
    // pointer to a listener that sweep destroys.
    for (auto& [id, active] : touches_) std::erase(active.claimedBy, listener);
  }
  sweep();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  bool any = false;
  for (auto& entry : entries_) {
    if (entry.removed || entry.listener->node_ != node) continue;
    entry.removed = true;
    entry.listener->registered_ = false;
    for (auto& [id, active] : touches_) std::erase(active.claimedBy, entry.listener.get());
    any = true;
  }
  if (any) sweep();
}

void EventDispatcher::sweep() {
  // A callback that dispatches another event raises the depth to 2, so the inner call's sweep
  // leaves the entries to the outer one.
  if (dispatchDepth_ > 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

size_t EventDispatcher::listenerCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

// Returns a snapshot: a listener added by a callback does not take part in the event being
// dispatched. For nodes numbered 2, 5 and 5 the two at 5 come first, in the order they were added,
// then the one at 2.
std::vector<EventListener*> EventDispatcher::listenersInDrawOrder(EventListener::Type type) const {
  std::vector<std::pair<int, EventListener*>> ranked;
  std::unordered_map<const Node*, int> order;
  int next = 0;
  nodes_.numberInDrawOrder(order, next);
  for (const auto& entry : entries_) {
    if (entry.removed || entry.listener->getType() != type) continue;
    auto it = order.find(entry.listener->node_);
    if (it == order.end()) continue;  // not in the running scene
    ranked.emplace_back(it->second, entry.listener.get());
  }
  // Topmost first; listeners of one node in the order they were added.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) { return l.first > r.first; });
  std::vector<EventListener*> out;
  out.reserve(ranked.size());
  for (auto& [rank, listener] : ranked) out.push_back(listener);
  return out;
}

// Asked right before each callback, because an earlier callback may have disabled a listener or
// taken its node out of the running scene since the list was made.
bool EventDispatcher::deliverable(const EventListener& l) const {
  return l.isEnabled() && l.getAssociatedNode() && nodes_.isRunning(*l.getAssociatedNode());
}

void EventDispatcher::dispatch(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Touch:
      dispatchTouch(event.phase, event.touchId, event.viewLocation);
      break;
    case InputEvent::Kind::KeyReleased:
      dispatchKeyReleased(event.key);
      break;
    case InputEvent::Kind::KeyPressed:
      dispatchKeyPressed(event.key);
      break;
  }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 view) {
  if (phase == TouchPhase::Began) {
    // A new touch with an id still on record drops the old claims without a cancel callback.
    touches_.erase(id);
    // A touch that begins while disabled is not recorded, so its later phases are ignored even if
    // dispatching is enabled in between.
    if (!enabled_) return;
    ActiveTouch& active = touches_[id];
    active.touch = Touch(id, view);
    ++dispatchDepth_;
    for (EventListener* listener : listenersInDrawOrder(EventListener::Type::TouchOneByOne)) {
      if (!listener->registered_ || !deliverable(*listener)) continue;
      auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
      bool claimed = touchListener->onTouchBegan && touchListener->onTouchBegan(&active.touch);
      // A listener that removed itself (or its node) inside the callback claims nothing.
      if (claimed && listener->registered_) {
        active.claimedBy.push_back(listener);
        // A claim alone does not stop the walk: without swallowing, listeners further down may
        // claim the same touch too.
        if (touchListener->isSwallowTouches()) break;
      }
    }
    --dispatchDepth_;
    // Looked up again because callbacks may have changed touches_. An unclaimed touch is
    // forgotten, and its later phases return early below.
    if (auto it = touches_.find(id); it != touches_.end() && it->second.claimedBy.empty()) touches_.erase(it);
    sweep();
    return;
  }

  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (!enabled_) {
    // While disabled, moves are dropped and an end only forgets the touch; the claimers hear of
    // neither.
    if (finished) touches_.erase(it);
    return;
  }
  it->second.touch.moveTo(view);
  // Copies: a callback may remove listeners (and so edit the claim list).
  Touch touch = it->second.touch;
  std::vector<EventListener*> claimers = it->second.claimedBy;
  if (finished) touches_.erase(it);
  ++dispatchDepth_;
  for (EventListener* listener : claimers) {
    // The copied list can still name a listener that an earlier callback removed; its memory is
    // still there because the sweep waits, and registered_ tells it apart.
    if (!listener->registered_ || !deliverable(*listener)) continue;
    auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
    const auto& callback = phase == TouchPhase::Moved   ? touchListener->onTouchMoved
                           : phase == TouchPhase::Ended ? touchListener->onTouchEnded
                                                        : touchListener->onTouchCancelled;
    if (callback) callback(&touch);
  }
  --dispatchDepth_;
  sweep();
}

void EventDispatcher::dispatchKeyReleased(KeyCode key) {
  if (!enabled_) return;
  ++dispatchDepth_;
  for (EventListener* listener : listenersInDrawOrder(EventListener::Type::Keyboard)) {
    if (!listener->registered_ || !deliverable(*listener)) continue;
    auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
    if (keyboard->onKeyReleased) keyboard->onKeyReleased(key);
    // Swallowing stops the key even when the listener has no callback set. Reading the flag after
    // the callback works even if the listener removed itself there, as the entry outlives the
    // loop.
    if (keyboard->isSwallowKeys()) break;
  }
  --dispatchDepth_;
  sweep();
}

// Nothing links a press to its release: each ranks the listeners anew, so the two can reach
// different ones if the scene changed in between.
void EventDispatcher::dispatchKeyPressed(KeyCode key) {
  if (!enabled_) return;
  ++dispatchDepth_;
  for (EventListener* listener : listenersInDrawOrder(EventListener::Type::Keyboard)) {
    if (!listener->registered_ || !deliverable(*listener)) continue;
    auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
    if (keyboard->onKeyPressed) keyboard->onKeyPressed(key);
    if (keyboard->isSwallowKeys()) break;
  }
  --dispatchDepth_;
  sweep();
}

}  // namespace engine

