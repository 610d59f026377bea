// Level 15: the groom's party is welcomed at the gate. Seven tools on a four-page tool panel are
// used in order, each unlocking the next: tools 1-4 decorate the entrance like the parts of a
// card (flower strings, plantain pots, lights, the ribbon; the ribbon has five designs), tool 5
// brings in the groom and his party, tool 6 arms the scissors, which the player drags onto the
// ribbon so that the groom cuts it, and tool 7 lets flower petals fall. When all seven have been
// used the phase burst plays and the next button pulses, leading on to SubhoDrishtiPart1. The
// party blinks now and then, and so does the groom (an overlay of closed eyes).
//
// Pointers are non-owning; the scene graph owns every node. Main thread only.
#pragma once

#include "levels/frame/level_frame.h"
#include "levels/kit/card_panels.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class BaratSwagat : public LevelFrame {
 public:
  static constexpr int kTools = 7;
  static constexpr int kGroomTool = 4;     // tool 5 brings in the groom and his party
  static constexpr int kScissorsTool = 5;  // tool 6
  static constexpr int kFlowerTool = 6;    // tool 7
  static constexpr int kRibbonPart = 3;    // part 4
  // Tools and the ribbon with tag 2 are used up.
  static constexpr int kUsedUp = 2;
  // The scissors cut when their box meets this rectangle on the ribbon.
  static constexpr engine::Rect kCutRect{313, 390, 50, 50};

  BaratSwagat();
  static std::unique_ptr<engine::Scene> createScene();

  const CardPanels& panels() const { return panels_; }
  bool scissorsArmed() const { return scissorsArmed_; }
  engine::Sprite* gate() const { return gate_; }
  engine::Sprite* party() const { return party_; }
  engine::Sprite* groom() const { return groom_; }
  engine::Sprite* blink() const { return blink_; }
  engine::ParticleSystem* flowerFall() const { return flowerFall_; }
  // Where the scissors rest on their plate.
  engine::Vec2 scissorsHome() const;

 protected:
  bool createLevel() override;
  void levelTouchBegan(engine::Vec2 point, Chrome chrome) override;
  void levelTouchMoved(engine::Vec2 point) override;
  void levelTouchEnded(engine::Vec2 point) override;

 private:
  // The card layer with the four decorations and the off-screen fifth part, and the flower fall,
  // stopped at once.
  void CreateCard();
  // The tool page shown again, with the index of each tool it shows in the log.
  void BPNextPreviousManage();
  void logShownTools() const;
  // The party's blink: one of its two blink frames, then its open eyes, 0.1 s each.
  void CharacterEb();
  void ChangeCharacterItem();
  // The scissors meet the cut rectangle: the groom cuts, the ribbon falls.
  void cutRibbon();

  CardPanels panels_;
  engine::Sprite* gate_ = nullptr;
  engine::Sprite* party_ = nullptr;
  engine::Sprite* groom_ = nullptr;
  engine::Sprite* blink_ = nullptr;
  engine::ParticleSystem* flowerFall_ = nullptr;
  bool scissorsArmed_ = false;
};
