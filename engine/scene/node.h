// The scene graph's node.
//
// Ownership (the one model of the engine):
// - A parent owns its children (std::unique_ptr). The director owns the running scene. Everything
//   else that points at a node (game fields, actions' targets, listeners' nodes, scheduled calls)
//   holds a plain, non-owning Node*.
// - removeChild / removeFromParent never destroy a node at once: the node leaves the tree
//   immediately (it is no longer found, drawn or touched) and is handed to the director, which
//   destroys it at the end of the current frame. So removing a node from inside its own action,
//   timer or touch callback is safe.
// - With cleanup (the default) a removed node's actions, timers and listeners, and those of all
//   its descendants, stop at once. A node's destructor does the same, so nothing that the
//   scheduler, the action manager or the event dispatcher keeps can outlive its node.
// - Textures are shared (std::shared_ptr); actions belong to the action manager once run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class Action;
class Renderer;
class Scene;

inline constexpr int kInvalidTag = -1;

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

  // --- Placement -------------------------------------------------------------------------------
  void setPosition(Vec2 position) { position_ = position; dirty_ = true; }
  void setPosition(float x, float y) { setPosition({x, y}); }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition({x, position_.y}); }
  void setPositionY(float y) { setPosition({position_.x, y}); }

  // Normalised anchor (0..1 of the content size) that the position places and that scale and
  // rotation act about. Sprites default to (0.5, 0.5); plain nodes and layers to (0, 0), but a
  // layer ignores its anchor for placement (see Layer).
  void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; dirty_ = true; }
  Vec2 getAnchorPoint() const { return anchor_; }

  void setContentSize(Size size) { contentSize_ = size; dirty_ = true; }
  Size getContentSize() const { return contentSize_; }

  // Scale: uniform setScale sets both axes; getScale() is meaningful when both agree.
  void setScale(float s) { scaleX_ = scaleY_ = s; dirty_ = true; lookSet(); }
  void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; dirty_ = true; lookSet(); }
  void setScaleX(float s) { scaleX_ = s; dirty_ = true; lookSet(); }
  void setScaleY(float s) { scaleY_ = s; dirty_ = true; lookSet(); }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Rotation in degrees, clockwise. The x and y angles skew the two axes separately (a node
  // rotated by (rx, ry) turns its y axis by rx and its x axis by ry); setRotation sets both.
  void setRotation(float degrees) { rotationX_ = rotationY_ = degrees; dirty_ = true; }
  float getRotation() const { return rotationX_; }
  void setRotationSkewX(float degrees) { rotationX_ = degrees; dirty_ = true; }
  void setRotationSkewY(float degrees) { rotationY_ = degrees; dirty_ = true; }
  float getRotationSkewX() const { return rotationX_; }
  float getRotationSkewY() const { return rotationY_; }

  // --- Look -----------------------------------------------------------------------------------
  // A node's own opacity, 0..255; children keep their own (it does not cascade).
  void setOpacity(uint8_t opacity) { opacity_ = opacity; lookSet(); }
  uint8_t getOpacity() const { return opacity_; }
  void setColor(Color3B color) { color_ = color; }
  Color3B getColor() const { return color_; }
  void setVisible(bool visible) { visible_ = visible; lookSet(); }
  bool isVisible() const { return visible_; }
  // Called inside every setter of the opacity, the visibility or the scale (by code or by an
  // action), whether or not the value changes: for code that waits for a node to come into view
  // without looking at it every frame. One watcher per node; an empty function removes it.
  void setLookWatcher(std::function<void()> watcher);

  // --- Identity ----------------------------------------------------------------------------------
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }
  // The name of the node's dynamic class without namespaces ("MainScreen"), which the replay
  // runner's `expect scene` compares; a scene reports the class of its first child.
  virtual std::string className() const;

  // --- Tree -------------------------------------------------------------------------------------
  // Adds the child and returns it. Children are drawn by local z-order, then in the order they
  // were added; a negative z draws behind the parent.
  Node* addChild(std::unique_ptr<Node> child);
  Node* addChild(std::unique_ptr<Node> child, int localZOrder);
  Node* addChild(std::unique_ptr<Node> child, int localZOrder, int tag);
  template <class T>
  T* addChild(std::unique_ptr<T> child, int localZOrder = 0) {
    T* raw = child.get();
    addChild(std::unique_ptr<Node>(std::move(child)), localZOrder);
    return raw;
  }

  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  // Takes a child out of the tree and hands ownership back to the caller (no clean-up).
  std::unique_ptr<Node> detachChild(Node* child);

  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  Node* getParent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZ_; }
  // Rises with every addChild anywhere: ties of z are drawn in this order.
  unsigned getOrderOfArrival() const { return orderOfArrival_; }

  // The scene this node is in, or nullptr while it is outside a scene.
  Scene* getScene();
  // True while the node is part of the director's running scene (actions, timers and listeners
  // of a node only run then).
  bool isRunning() const { return running_; }

  // --- Transforms ---------------------------------------------------------------------------------
  // Node space -> parent space.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  // Node space -> world (scene / design) space, through the whole parent chain.
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
  Vec2 convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
  // The content rectangle transformed into the parent's space, axis-aligned. Empty at scale 0.
  Rect getBoundingBox() const;

  // --- Actions ------------------------------------------------------------------------------------
  // Runs the action on this node and returns it (owned by the action manager; the pointer is
  // valid until the action finishes or is stopped). Actions of a node outside the running scene
  // wait until the node enters it.
  Action* runAction(std::unique_ptr<Action> action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  // Running actions of this node: a whole sequence or repeat counts as one; finished ones don't.
  size_t getNumberOfRunningActions() const;

  // --- Timers -------------------------------------------------------------------------------------
  using TimerCallback = std::function<void(float dt)>;
  // Calls `callback` once after `delay` seconds. Scheduling the same key again replaces the
  // pending call.
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  // Calls `callback` every `interval` seconds (0: every frame) until unscheduled.
  void schedule(TimerCallback callback, float interval, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // Holds the timer `key` in its place, or lets it go (Scheduler::hold).
  void holdSchedule(const std::string& key);
  void letGoSchedule(const std::string& key);

  // Stops this node's actions, timers and listeners (not its children's).
  void cleanup();

  // --- Drawing ---------------------------------------------------------------------------------
  // Draws this node and its children, in order, to the renderer's current target.
  // `parentToTarget` maps the parent's space to target pixels.
  void visit(Renderer& renderer, const AffineTransform& parentToTarget);
  // Draws the node itself (no children) with `nodeToTarget`. Plain nodes draw nothing.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToTarget);

  // Life cycle hooks: called when the node enters / leaves the running scene (recursively).
  virtual void onEnter();
  virtual void onExit();
  // Called on the running scene (recursively) when the fade that brought it in has ended and
  // input flows again.
  virtual void onEnterTransitionDidFinish();

  // Layers run their creation here; the default does nothing and reports success.
  virtual bool init() { return true; }

 protected:
  void sortChildrenIfNeeded();

 private:
  friend class Director;

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool childrenSorted_ = true;
  unsigned orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1.0f, scaleY_ = 1.0f;
  float rotationX_ = 0.0f, rotationY_ = 0.0f;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool visible_ = true;
  int localZ_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  bool running_ = false;
  bool dirty_ = true;
  std::unique_ptr<std::function<void()>> lookWatcher_;

  void lookSet() {
    if (lookWatcher_) (*lookWatcher_)();
  }

 protected:
  // Layers place their lower-left corner at the position, whatever the anchor.
  bool ignoreAnchorForPosition_ = false;
};

// The usual create pattern for game classes: construct, run init(), hand back the owner.
// Returns nullptr if init() fails.
template <class T, class... Args>
std::unique_ptr<T> createNode(Args&&... args) {
  auto node = std::make_unique<T>(std::forward<Args>(args)...);
  if (!node->init()) return nullptr;
  return node;
}

}  // namespace engine
