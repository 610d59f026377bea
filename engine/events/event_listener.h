// Listeners: the game sets the callbacks it needs, registers the listener with the dispatcher
// (which owns it) and keeps a non-owning pointer to switch it off and on.
#pragma once

#include <functional>
#include <memory>

#include "engine/events/touch.h"

namespace engine {

class Node;

class EventListener {
 public:
  enum class Type { TouchOneByOne, Keyboard };
  explicit EventListener(Type type) : type_(type) {}
  virtual ~EventListener() = default;

  Type getType() const { return type_; }
  // A disabled listener gets no event; touches it claimed are not delivered while it is off.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  Node* getAssociatedNode() const { return node_; }

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  static std::unique_ptr<EventListenerTouchOneByOne> create() {
    return std::make_unique<EventListenerTouchOneByOne>();
  }

  // Began returns whether the listener claims the touch; moved, ended and cancelled go to every
  // listener that claimed it.
  std::function<bool(Touch*)> onTouchBegan;
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;

  // When on, a claimed touch is not offered to listeners below. Off by default.
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }

 private:
  bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
 public:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
  static std::unique_ptr<EventListenerKeyboard> create() {
    return std::make_unique<EventListenerKeyboard>();
  }

  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;
  // When on, a key event this listener gets is not offered to listeners below. Off by default.
  void setSwallowKeys(bool swallow) { swallow_ = swallow; }
  bool isSwallowKeys() const { return swallow_; }

 private:
  bool swallow_ = false;
};

}  // namespace engine
