// The frame every level scene is built on: fitting to the screen, the background, the menu and
// next buttons, the deaf start and delayed listener registration, the touch gate (listener or
// dispatcher kind), touch conversion with the position log, the back key, and the leaving
// sequence with the loading overlay and the interstitial. A level class derives from LevelFrame,
// names its class (its row of the frame table, level_frame_table.h) and adds its own sprites and
// touch steps through the hooks below.
//
//   class AiBudoBhatPart1 : public LevelFrame {
//    public:
//     AiBudoBhatPart1() : LevelFrame("AiBudoBhatPart1") {}
//     static std::unique_ptr<engine::Scene> createScene() { return createLevelScene<AiBudoBhatPart1>(); }
//    protected:
//     bool createLevel() override;                       // background + own sprites
//     void levelTouchBegan(engine::Vec2 p, Chrome hit) override;
//     ...
//   };
//
// Creation (init) runs, in this order:
//   beginFrame()    1. stop all effects (rows that say so); 2. T and the 0.8 tall-screen scale;
//                   3. whichLevel (rows that set it); 4. the banner calls;
//   createLevel()   5. the level's background (createBackground) and its own sprites;
//   createChrome()     the menu and next buttons;
//   finishFrame()   6. touch-end counter 0, setTouchRegister after the row's delay;
//                   7. the background's 1.27 vertical scale on tall screens.
// A level whose creation interleaves these differently overrides init() and calls the same steps
// in its own order.
//
// Touch began: the point is converted into the layer's space and stored; with the row's busy gate
// the touch is dropped while the menu button's opacity is not 255; then handleChromeTouch (menu,
// next) and, in the same call, levelTouchBegan with what the chrome did. Moved stores the point
// and calls levelTouchMoved. Ended and cancelled store the point, log "pos[N]=Vec2(X,Y);", raise
// the counter and call levelTouchEnded / levelTouchCancelled.
//
// Pointers to children are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/events/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "levels/frame/level_frame_table.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

class LevelFrame : public engine::Layer {
 public:
  using SceneMaker = std::function<std::unique_ptr<engine::Scene>()>;
  // What the chrome did with a touch began.
  enum class Chrome { None, Menu, Next };

  // The class's row of the frame table (asserts that it has one).
  explicit LevelFrame(std::string_view className);
  // A row of the caller's own (stand-in scenes, test fixtures); it must outlive the layer.
  explicit LevelFrame(const LevelFrameRow& row);
  ~LevelFrame() override;

  bool init() override;

  // Makes a new scene that holds one layer of class L (nullptr if its creation fails).
  template <class L>
  static std::unique_ptr<engine::Scene> createLevelScene() {
    auto layer = engine::createNode<L>();
    if (!layer) return nullptr;
    return engine::Scene::createWith(std::move(layer));
  }

  // Registers the one-by-one touch listener (not swallowing) and the keyboard listener for this
  // layer at scene-graph priority. Scheduled by finishFrame; call it yourself only if you do not.
  void setTouchRegister();
  // The touch gate of the row's kind: off / on. The listener kind remembers its state, so a gate
  // switched before registration holds for the listener made later.
  void DisableTouch();
  void EnableTouch();
  // Gate off now, on again after `seconds` (a pending EnableTouch is replaced).
  void HoldTouchOFF(float seconds);

  const LevelFrameRow& frameRow() const { return *row_; }
  engine::Sprite* background() const { return background_; }
  engine::Sprite* menuButton() const { return menuButton_; }
  engine::Sprite* nextButton() const { return nextButton_; }
  engine::EventListenerTouchOneByOne* touchListener() const { return touchListener_; }
  engine::Vec2 touchPoint() const { return touchPoint_; }
  float tallOffset() const { return T_; }
  unsigned touchEndCount() const { return touchEndCount_; }

 protected:
  // --- Creation steps --------------------------------------------------------------------------
  // Steps 1 to 4 (see the top of this file).
  void beginFrame();
  // Step 5, the level's part: call createBackground first, then make the level's own sprites.
  // Return false only if creation must fail.
  virtual bool createLevel() = 0;
  // The background at the centre of the design space, z 0 (the first sprite of every level).
  engine::Sprite* createBackground(const std::string& file);
  // The menu button ("setting_Menu.png", (60, T + 678 / T + 934)) and the next button
  // ("setting_next.png", (964 / 708, same y)), at the row's z and next x, the next button hidden
  // as the row says (scale 0, opacity 0, or parked out of reach).
  void createChrome();
  void createMenuButton();
  void createNextButton();
  // Steps 6 and 7.
  void finishFrame();

  // --- Touch hooks -----------------------------------------------------------------------------
  // The level's own steps; the point is in the layer's space (also in touchPoint_).
  virtual void levelTouchBegan(engine::Vec2 /*point*/, Chrome /*chrome*/) {}
  virtual void levelTouchMoved(engine::Vec2 /*point*/) {}
  virtual void levelTouchEnded(engine::Vec2 /*point*/) {}
  virtual void levelTouchCancelled(engine::Vec2 point) { levelTouchEnded(point); }

  // --- Chrome ------------------------------------------------------------------------------------
  // The menu button if its box holds the point, else the next button if its box holds it and it
  // is usable. Override for a level whose chrome differs.
  virtual Chrome handleChromeTouch(engine::Vec2 point);
  // TapButtonSound, menu opacity 254, the leaving sequence on the menu button to the level
  // selection.
  virtual void onMenuButton();
  // True once the level has revealed the next button: opacity 255 (a button at scale 0 has an
  // empty box and is missed anyway).
  virtual bool isNextButtonUsable() const;
  // TapButtonSound, menu opacity 254, then leaveByNext on the next button.
  virtual void onNextButton();
  // Back key: only while the background runs no action, a 2.0 s delay on it and the leaving
  // sequence (on the background) to the level selection. Other keys do nothing.
  virtual void onKeyReleased(engine::KeyCode key);

  // --- Leaving -----------------------------------------------------------------------------------
  // The leaving sequence, run as one action sequence on `runner`:
  //   L1: gate off with EnableTouch 9.0 s away (unless !gateTouches), a LoadingScreen overlay at
  //       z 100 with tag 1;
  //   8.0 s;
  //   L2: the overlay removed, ShowInterstitialAd if `interstitial`, the running scene replaced by
  //       destination() through a 1.0 s fade.
  // The destination scene is made at L2.
  void runLeavingSequence(engine::Node* runner, SceneMaker destination, bool interstitial,
                          bool gateTouches = true);
  // Removes the loading overlay the leaving sequence added (the child with tag 1 that is a
  // LoadingScreen; sprites of the level may carry tag 1 too).
  void removeLoadingOverlay();
  // The leaving sequence to the level selection, with the row's menu interstitial.
  void leaveToLevelSelection(engine::Node* runner);
  // Writes the globals of the row's next step for the current whichLevel and runs the leaving
  // sequence to its destination (row's interstitial and gating). Does nothing without a step.
  void leaveByNext(engine::Node* runner);
  // The row's next step for the current whichLevel, or nullptr.
  const NextStep* currentNextStep() const;

  // --- Fields --------------------------------------------------------------------------------------
  engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
  engine::Vec2 touchPoint_;
  float T_ = 0.0f;  // tall-screen offset: 130 with isIphone5, else 0
  unsigned touchEndCount_ = 0;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* menuButton_ = nullptr;
  engine::Sprite* nextButton_ = nullptr;

 private:
  engine::Vec2 convertTouch(const engine::Touch& touch);
  bool frameTouchBegan(engine::Touch& touch);
  void frameTouchMoved(engine::Touch& touch);
  void frameTouchEnded(engine::Touch& touch, bool cancelled);

  const LevelFrameRow* row_ = nullptr;
  bool leaving_ = false;     // a leaving sequence has started
  bool touchGateOn_ = true;  // the listener gate's state, applied to a listener made later
};
