/*
 * Implements the node tree: ownership, ordering, transforms, life cycle and drawing, with actions,
 * timers and listeners delegated to managers reached through the director. Adding a child to a
 * running node enters it at once, while a child of an idle node waits until onEnter comes down the
 * tree. Removal detaches the child, optionally cleans its subtree and then hands it to the
 * director. The running flag ties these parts together, since actions and timers are registered as
 * paused while it is false. Drawing sorts the children lazily and multiplies transforms on the way
 * down.
 */
#include "engine/scene/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <typeinfo>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scheduler/action_manager.h"
#include "engine/scheduler/scheduler.h"

namespace engine {
namespace {

// Global order of arrival: children of equal z are drawn in the order they were added.
unsigned nextOrderOfArrival() {
  static unsigned counter = 0;
  return ++counter;
}

Director& director() { return *Director::getInstance(); }

}  // namespace

Node::Node() = default;

Node::~Node() {
  // Children go first, so that their clean-up still sees a valid parent chain.
  for (auto& child : children_) child->parent_ = nullptr;
  children_.clear();
  cleanup();
}

std::string Node::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the name is copied into a string before
  // the buffer is freed. If it fails, the mangled name is used and free gets a null pointer, which
  // is harmless.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Drop namespaces and template arguments: "engine::Sprite" -> "Sprite".
  if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  // Template arguments must be cut first, because rfind would otherwise stop at a "::" inside
  // them: "a::Box<b::C>" becomes "a::Box", then "Box".
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

// --- Tree ------------------------------------------------------------------------------------------

Node* Node::addChild(std::unique_ptr<Node> child) {
  // Read before the pointer is moved on; a null child passes through to the last overload, which
  // handles it.
  int z = child ? child->localZ_ : 0;
  return addChild(std::move(child), z);
}

Node* Node::addChild(std::unique_ptr<Node> child, int localZOrder) {
  int tag = child ? child->tag_ : kInvalidTag;
  return addChild(std::move(child), localZOrder, tag);
}

Node* Node::addChild(std::unique_ptr<Node> child, int localZOrder, int tag) {
  assert(child && "addChild: null child");
  assert(!child->parent_ && "addChild: the child already has a parent");
  // With asserts compiled out, a null child leaves the tree unchanged and returns null.
  if (!child) return nullptr;
  Node* raw = child.get();
  raw->parent_ = this;
  raw->localZ_ = localZOrder;
  raw->tag_ = tag;
  // A child that is detached and added again gets a new number, so it moves behind its siblings of
  // equal z.
  raw->orderOfArrival_ = nextOrderOfArrival();
  children_.push_back(std::move(child));
  childrenSorted_ = false;
  // Comes last, so that onEnter already sees the parent, the z-order and the tag. The returned
  // pointer does not own the node.
  if (running_) raw->onEnter();
  return raw;
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // Ownership is taken out before the erase; erasing the slot while it still held the node would
  // destroy it.
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  // Runs while parent_ is still set, so an onExit override can still reach the parent. It pauses
  // actions and timers but does not remove them, so they can resume if the node is added again.
  if (owned->running_) owned->onExit();
  owned->parent_ = nullptr;
  return owned;
}

namespace {
// Node::cleanup handles a single node, so the recursion is what reaches the descendants.
void cleanupTree(Node& node) {
  node.cleanup();
  for (auto& child : node.getChildren()) cleanupTree(*child);
}
}  // namespace

void Node::removeChild(Node* child, bool cleanupChild) {
  std::unique_ptr<Node> owned = detachChild(child);
  // A null result means the pointer was not a direct child; nothing is cleaned or released then.
  if (!owned) return;
  if (cleanupChild) cleanupTree(*owned);
  director().releaseLater(std::move(owned));
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
  while (!children_.empty()) removeChild(children_.back().get(), cleanupChildren);
}

void Node::removeFromParent(bool cleanupSelf) {
  if (parent_) parent_->removeChild(this, cleanupSelf);
}

// Looks at direct children only. With duplicate tags the first in the current list order wins, and
// that order can change when the children are sorted.
Node* Node::getChildByTag(int tag) const {
  for (const auto& child : children_)
    if (child->tag_ == tag) return child.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (localZ_ == z) return;
  localZ_ = z;
  // The order belongs to the parent's list, so the parent is marked; the sort itself waits for its
  // next visit.
  if (parent_) parent_->childrenSorted_ = false;
}

void Node::sortChildrenIfNeeded() {
  if (childrenSorted_) return;
  // Children with z 0, -1, 0 and arrival numbers 1, 2, 3 end up in arrival order 2, 1, 3.
  std::stable_sort(children_.begin(), children_.end(), [](const auto& l, const auto& r) {
    if (l->localZ_ != r->localZ_) return l->localZ_ < r->localZ_;
    return l->orderOfArrival_ < r->orderOfArrival_;
  });
  childrenSorted_ = true;
}

Scene* Node::getScene() {
  Node* node = this;
  while (node->parent_) node = node->parent_;
  // Null when the topmost ancestor is not a Scene, as in a tree that has not been attached yet.
  return dynamic_cast<Scene*>(node);
}

// --- Transforms ----------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
  Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  // Rotation is clockwise in degrees; the y axis turns by rotationX_, the x axis by rotationY_.
  float rx = -degToRad(rotationX_);
  float ry = -degToRad(rotationY_);
  float cx = std::cos(rx), sx = std::sin(rx);
  float cy = std::cos(ry), sy = std::sin(ry);
  AffineTransform t;
  t.a = cy * scaleX_;
  t.b = sy * scaleX_;
  t.c = -sx * scaleY_;
  t.d = cx * scaleY_;
  // Scale and rotation act about the anchor; the position places the anchor (or, for layers, the
  // lower-left corner of the unscaled content).
  Vec2 placed = ignoreAnchorForPosition_ ? position_ + anchorPts : position_;
  // The translation is chosen so that the anchor lands on `placed`. Take size 100x50, anchor (0.5,
  // 0.5), position (10, 20), scale 2 and no rotation: anchorPts is (50, 25) and the translation is
  // (-90, -30). With the anchor ignored, placed is (60, 45) and the translation (-40, -5).
  t.tx = placed.x - (t.a * anchorPts.x + t.c * anchorPts.y);
  t.ty = placed.y - (t.b * anchorPts.x + t.d * anchorPts.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor multiplies from the left, so a point passes through the nearest transform first
  // and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  if (scaleX_ == 0.0f || scaleY_ == 0.0f) return Rect{position_, Size{}};
  return getNodeToParentTransform().applyRect(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// --- Actions --------------------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
  assert(action && "runAction: null action");
  if (!action) return nullptr;
  // The last argument starts the action paused on a node that is not running; onEnter resumes it.
  return director().getActionManager().addAction(std::move(action), this, !running_);
}

void Node::stopAllActions() { director().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { director().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { director().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return director().getActionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
  return director().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Timers ---------------------------------------------------------------------------------------

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  director().getScheduler().scheduleOnce(this, key, std::move(callback), delay, !running_);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
  director().getScheduler().schedule(this, key, std::move(callback), interval, Scheduler::kRepeatForever,
                                     interval, !running_);
}

void Node::unschedule(const std::string& key) { director().getScheduler().unschedule(this, key); }
void Node::holdSchedule(const std::string& key) { director().getScheduler().hold(this, key); }
void Node::letGoSchedule(const std::string& key) { director().getScheduler().letGo(this, key); }

void Node::setLookWatcher(std::function<void()> watcher) {
  // lookSet tests only the pointer, so an empty function has to become null here; calling an empty
  // std::function would throw.
  lookWatcher_ = watcher ? std::make_unique<std::function<void()>>(std::move(watcher)) : nullptr;
}
void Node::unscheduleAllCallbacks() { director().getScheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return director().getScheduler().isScheduled(this, key); }

void Node::cleanup() {
  // The director may already be gone at process end; then there is nothing left to stop.
  Director* d = Director::getInstance();
  if (!d) return;
  d->getActionManager().removeAllActionsFromTarget(this);
  d->getScheduler().unscheduleAllForTarget(this);
  d->getEventDispatcher().removeEventListenersForTarget(this);
}

// --- Life cycle -----------------------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so that whatever their hooks add to this node or run on it
  // starts live. The index loop survives a reallocation of children_ caused by such an addition.
  running_ = true;
  director().getActionManager().resumeTarget(this);
  director().getScheduler().resumeTarget(this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExit() {
  // Mirrors onEnter: children leave first, while this node still counts as running, and its own
  // actions and timers are paused afterwards.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
  director().getActionManager().pauseTarget(this);
  director().getScheduler().pauseTarget(this);
  running_ = false;
}

// --- Drawing --------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToTarget) {
  // Hides the whole subtree, unlike opacity, which affects only the node itself.
  if (!visible_) return;
  sortChildrenIfNeeded();
  AffineTransform toTarget = parentToTarget * getNodeToParentTransform();
  size_t i = 0;
  // Relies on the sort above having put negative z first. With children at z -1, 0 and 2, the
  // order is -1, this node, 0, 2.
  for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(renderer, toTarget);
  draw(renderer, toTarget);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toTarget);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
