// Delivers input to listeners.
//
// Listeners are registered at scene-graph priority: each belongs to a node and is asked in the
// order the nodes are drawn, topmost first (the director's overlay above the scene). Only
// listeners whose node is in the running scene or the overlay get events. The dispatcher knows
// nodes only as the owner of the tree (the director) describes them through ListenerNodes.
// Touches are tracked by id: a touch that began while the dispatcher was off, or that nobody
// claimed, is never delivered again. While the dispatcher is off, arriving events are
// dropped, not queued. Listeners may be added, removed, switched or have their nodes removed
// from inside a callback; the change applies from the next event.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/events/event_listener.h"
#include "engine/events/touch.h"

namespace engine {

class Node;

// The scene graph as the dispatcher sees it, answered by the owner of the tree.
class ListenerNodes {
 public:
  // Numbers every node whose listeners may hear events now, bottom first in the order the nodes
  // are drawn, starting at `next`.
  virtual void numberInDrawOrder(std::unordered_map<const Node*, int>& order, int& next) const = 0;
  // Whether the node takes part in the running scene at this moment (asked before each delivery,
  // since a callback may take a node out).
  virtual bool isRunning(const Node& node) const = 0;

 protected:
  ~ListenerNodes() = default;
};

class EventDispatcher {
 public:
  // `nodes` outlives the dispatcher.
  explicit EventDispatcher(const ListenerNodes& nodes);
  ~EventDispatcher();

  // Takes the listener and returns it.
  EventListener* addEventListenerWithSceneGraphPriority(std::unique_ptr<EventListener> listener, Node* node);
  template <class L>
  L* addListener(std::unique_ptr<L> listener, Node* node) {
    L* raw = listener.get();
    addEventListenerWithSceneGraphPriority(std::unique_ptr<EventListener>(std::move(listener)), node);
    return raw;
  }
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // The platform's entry points (view coordinates).
  void dispatch(const InputEvent& event);
  void dispatchTouch(TouchPhase phase, int id, Vec2 viewLocation);
  void dispatchKeyReleased(KeyCode key);
  void dispatchKeyPressed(KeyCode key);

  size_t listenerCount() const;

 private:
  struct Entry {
    std::unique_ptr<EventListener> listener;
    bool removed = false;
  };
  std::vector<EventListener*> listenersInDrawOrder(EventListener::Type type) const;
  void sweep();

  bool deliverable(const EventListener& listener) const;

  const ListenerNodes& nodes_;
  std::vector<Entry> entries_;
  int dispatchDepth_ = 0;
  bool enabled_ = true;

  struct ActiveTouch {
    Touch touch;
    std::vector<EventListener*> claimedBy;
  };
  std::map<int, ActiveTouch> touches_;
};

}  // namespace engine
