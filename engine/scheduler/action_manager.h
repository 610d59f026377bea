// Runs actions on nodes. Owned by the director; nodes reach it through their action methods. A
// target is only a key to it: the nodes tell it when they pause, resume and go.
// Safe against changes from inside an action's own step: a callback may run, stop or remove
// actions of any node (its own included) and remove nodes from the tree.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/scheduler/action.h"  // complete Action, so callers can pass and drop unique_ptrs

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Takes the action and starts it on `target` (startWithTarget runs at once). A paused target's
  // actions keep their state and do not advance.
  Action* addAction(std::unique_ptr<Action> action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  // Actions of `target` that have not finished (a sequence counts as one).
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  // Actions of all targets that have not finished.
  size_t getNumberOfRunningActions() const;
  // True when the next update would step an action (one that has not finished, of an unpaused
  // target).
  bool hasActionsToStep() const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Advances every action of every unpaused target by dt seconds, targets in the order they got
  // their first action. An action added during update() counts as running at once and gets its
  // first dt in the next update. A finished or removed action is stopped at once and destroyed
  // after the walk, so removing the action that is stepping (from its own callback) is safe.
  void update(double dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
