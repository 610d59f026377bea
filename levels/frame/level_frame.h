// The frame every level scene is built on: fitting to the screen, the background, the menu and
// next buttons, the deaf start and delayed listener registration, the touch gate (listener or
// dispatcher kind), touch conversion with the position log, the back key, and the leaving
// sequence with the loading overlay and the interstitial. A level class derives from LevelFrame,
// hands the frame its row of the frame table (rows::<Class>, level_frame_table.h) and adds its own
// sprites and touch steps through the hooks below.
//
//   class AiBudoBhatPart1 : public LevelFrame {
//    public:
//     AiBudoBhatPart1() : LevelFrame(rows::AiBudoBhatPart1) {}
//     static std::unique_ptr<engine::Scene> createScene() { return createSceneHolding<AiBudoBhatPart1>(); }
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
//   finishFrame()   6. touch-end counter to the row's first log number, setTouchRegister after
//                      the row's delay;
//                   7. the background's 1.27 vertical scale on tall screens (rows that stretch it).
// The small deviations of a level's creation and chrome are fields of its row (the first log
// number, the register delay, the banner calls, a button that pulses or holds touches as it is
// pressed...), not copies of init() or of the button handlers.
//
// Touch began: the point is converted into the layer's space and stored; with the row's busy gate
// the touch is dropped while the menu button's opacity is not 255; then handleChromeTouch (menu,
// next) and, in the same call, levelTouchBegan with what the chrome did. Moved stores the point
// and calls levelTouchMoved. Ended and cancelled store the point, log "pos[N]=Vec2(X,Y);", raise
// the counter and call levelTouchEnded / levelTouchCancelled.
//
// Moving on: the next button leaves by the row's next step; a scene that moves on by itself calls
// handOver, which takes the same step through a fade. Once the scene is being left (menu, next,
// back key or hand-over), neither the chrome nor the back key starts another leave, and from
// that moment, in the same frame too, no touch reaches the level's hooks (the touch on the menu
// or next button that started it still reaches levelTouchBegan, marked with the button); the
// position log goes on. Leaving sequences and hand-over delays run on a node of the frame's own,
// a child of the layer that level code never sees, so that nothing a level does to its sprites
// (stopping their actions) can stop a leave half-way.
//
// The album picture: when the last scene of a level is done (its next button comes into use, or,
// for the scene that ends the game by itself, its hand-over), the frame draws its scene once more
// into a picture of its own, with the menu and next buttons and every particle system hidden,
// right after that frame's draw (the frame the player sees is untouched), and hands it to the
// album (game/album.h), which encodes and writes it off the main thread. The first scenes of
// levels of two or three scenes keep nothing. One picture per visit.
//
// Pointers to children are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/events/touch.h"
#include "engine/render/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "levels/frame/level_frame_table.h"
#include "ui/touch_layer.h"

namespace engine {
class Sprite;
}  // namespace engine

class LevelFrame : public TouchLayer {
 public:
  using SceneMaker = std::function<std::unique_ptr<engine::Scene>()>;
  // What the chrome did with a touch began.
  enum class Chrome { None, Menu, Next };

  // The class's row (rows::<Class>), or a row of the caller's own (test fixtures); it must
  // outlive the layer.
  explicit LevelFrame(const LevelFrameRow& row);
  ~LevelFrame() override;

  bool init() override;

  // Makes a new scene that holds one layer of class L (nullptr if its creation fails).
  template <class L>
  static std::unique_ptr<engine::Scene> createSceneHolding() {
    auto layer = engine::createNode<L>();
    if (!layer) return nullptr;
    return engine::Scene::createWith(std::move(layer));
  }

  // The listeners (setTouchRegister, scheduled by finishFrame) and the gate of the row's kind
  // (DisableTouch, EnableTouch, HoldTouchOFF) are the touch layer's (ui/touch_layer.h).

  const LevelFrameRow& frameRow() const { return *row_; }
  engine::Sprite* background() const { return background_; }
  engine::Sprite* menuButton() const { return menuButton_; }
  engine::Sprite* nextButton() const { return nextButton_; }
  // True once a leaving sequence or a hand-over has started.
  bool isLeaving() const { return leaving_; }
  // Whether this scene is the last of the level it plays (its way on leads to another level or
  // to the level selection), and so the one whose picture the album keeps.
  bool endsItsLevel() const;
  // True once this visit's album picture has been taken.
  bool hasKeptAlbumPicture() const { return albumPictureTaken_; }
  // The album's picture of the scene as it stands: drawn into a picture of its own at the frame's
  // size with the menu and next buttons and every particle system hidden (and shown again after).
  // Empty without a renderer. What the album keeps, drawn after the frame that shows the level
  // done.
  engine::Image drawAlbumPicture();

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
  // is usable; nothing once the scene is being left. Override for a level whose chrome differs.
  virtual Chrome handleChromeTouch(engine::Vec2 point);
  // The row's menu press (hold, pulse), the row's whichLevel for the menu, TapButtonSound, menu
  // opacity 254, the leaving sequence to the level selection; then the press's effects stop.
  void onMenuButton();
  // True once the level has revealed the next button: opacity 255 (a button at scale 0 has an
  // empty box and is missed anyway).
  virtual bool isNextButtonUsable() const;
  // The row's next press (hold, pulse), TapButtonSound, menu opacity 254, then leaveByNext; then
  // the press's effects stop.
  void onNextButton();
  // Back key: only while the scene is not being left and the background runs no action, a 2.0 s
  // delay on the background and the leaving sequence to the level selection. Other keys do
  // nothing.
  void onKeyReleased(engine::KeyCode key) override;

  // --- Leaving -----------------------------------------------------------------------------------
  // The leaving sequence, run as one action sequence on the frame's own runner node:
  //   L1: gate off with EnableTouch 9.0 s away (unless !gateTouches), a LoadingScreen overlay at
  //       z 100 with tag 1;
  //   8.0 s;
  //   L2: the overlay removed, ShowInterstitialAd if `interstitial`, the running scene replaced by
  //       destination() through a 1.0 s fade.
  // The destination scene is made at L2.
  void runLeavingSequence(SceneMaker destination, bool interstitial, bool gateTouches = true);
  // Removes the loading overlay the leaving sequence added (the child with tag 1 that is a
  // LoadingScreen; sprites of the level may carry tag 1 too).
  void removeLoadingOverlay();
  // The leaving sequence to the level selection, with the row's menu interstitial.
  void leaveToLevelSelection();
  // Writes the globals of the row's next step for the current whichLevel and runs the leaving
  // sequence to its destination (row's interstitial and gating). Does nothing without a step.
  void leaveByNext();
  // The row's next step for the current whichLevel, or nullptr.
  const NextStep* currentNextStep() const;
  // Writes the globals of that step and returns the maker of its destination (nullptr without a
  // step).
  SceneMaker takeNextStep();
  // The scene moves on by itself: the globals of the row's next step are written and, after
  // `delaySeconds` (on the frame's runner node; at once when 0), the running scene is replaced by
  // the step's destination through a fade of `fadeSeconds`, without overlay or interstitial. Does
  // nothing without a step or once the scene is being left.
  void handOver(double delaySeconds, float fadeSeconds);

  // --- Fields --------------------------------------------------------------------------------------
  engine::Sprite* background_ = nullptr;
  engine::Sprite* menuButton_ = nullptr;
  engine::Sprite* nextButton_ = nullptr;

 private:
  void onTouchBegan(engine::Touch& touch) final;
  // The row's press of a chrome button: its hold and pulse as it is pressed, its effects stop
  // after the leave has started.
  void pressChrome(engine::Sprite* button, const ChromePress& press);
  void afterChromePress(const ChromePress& press);
  void onTouchMoved(engine::Touch& touch) final;
  void onTouchEnded(engine::Touch& touch) final;
  void onTouchCancelled(engine::Touch& touch) final;
  // Opacity 255, visible, scaled in both directions: the next button as a done level shows it.
  bool isNextButtonShown() const;
  // The completion watch, a timer held until a setter leaves the next button shown: looks once,
  // then takeAlbumPicture when the level is done, else waits again.
  void watchForCompletion();
  // After this frame's draw: the scene without chrome and particles, kept as the level's picture.
  // After this frame's draw, or at once when the scene is about to be handed over (`now`).
  void takeAlbumPicture(bool now = false);

  const LevelFrameRow* row_ = nullptr;
  bool albumPictureTaken_ = false;
  // False once this frame is destroyed: a picture asked for after the draw is not taken from a
  // scene handed over in the same frame.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool leaving_ = false;  // a leaving sequence or a hand-over has started
  // Runs the leaving sequence and the hand-over delay; a plain child node no level code reaches.
  engine::Node* leaveRunner_ = nullptr;
};
