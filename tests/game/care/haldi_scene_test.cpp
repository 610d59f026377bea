// The two haldi scenes played headless by injected touches: the paste put on in one stroke over
// the 31 markers and wiped off over several, the brush's blend pair of each pass, the rub throttle
// that a touch end leaves running, the next and menu buttons with what they write to whichLevel,
// and GirlHaldi's flower tool with its ten ornaments and its one celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/blend.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "levels/care/girl_haldi.h"
#include "levels/care/haldi.h"
#include "tests/game/support/game_harness.h"
#include "tests/game/support/on_screen.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

struct Level {
  const char* name;
  std::function<std::unique_ptr<engine::Scene>()> createScene;
  const char* nextClass;
  int whichLevelAfterNext;  // from 0 at the start
  int whichLevelAfterMenu;
  float removerReadyY;  // T taken off
  const char* replay;
};
const Level kLevels[] = {
    {"Haldi", &Haldi::createScene, "HaldiMaking", 5, 5, 20, "haldi"},
    {"GirlHaldi", &GirlHaldi::createScene, "MenSpa", 0, 0, 120, "girl_haldi"},
};

constexpr engine::BlendFunc kByColor{engine::gl::ZERO, engine::gl::ONE_MINUS_SRC_COLOR};
constexpr engine::BlendFunc kByAlpha{engine::gl::ZERO, engine::gl::ONE_MINUS_SRC_ALPHA};

class HaldiTest : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    engine::seedRandom(3);
    game_test::drawOnlyForShots(game);
    whichLevel = 0;
    game.run(GetParam().createScene());
    scene = game.layerAs<HaldiScene>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);  // listeners after 2 s
  }

  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  const std::span<const Vec2> points() const { return scene->table().points; }
  Vec2 leafTip() const {
    const engine::Size s = scene->leafInHand()->getContentSize();
    return {s.width / 2 - 150, s.height / 2};
  }
  Vec2 removerTip() const {
    const engine::Size s = scene->remover()->getContentSize();
    return {s.width / 2 - 80, s.height / 2 + 80};
  }
  // A stroke segment that ends with the brush on p: a jump, then a move of 2 units.
  void paintAt(Vec2 p, Vec2 tip) {
    game.move(screen(p - tip + Vec2{2, 0}));
    game.move(screen(p - tip));
  }
  // Where the brush reaches marker `o` but not `m` (the markers lie closer than the brush's
  // reach): 70 units beside `o`, away from `m` along the axis on which they lie further apart.
  static Vec2 reachAvoiding(Vec2 o, Vec2 m) {
    const Vec2 d = o - m;
    if (std::abs(d.x) >= std::abs(d.y)) return o + Vec2{d.x > 0 ? 70.0f : -70.0f, 0};
    return o + Vec2{0, d.y > 0 ? 70.0f : -70.0f};
  }
  // A stroke over every marker but the last, never reaching the last one.
  void allButLast(Vec2 tip) {
    const Vec2 last = points().back();
    for (size_t i = 0; i + 1 < points().size(); ++i) paintAt(reachAvoiding(points()[i], last), tip);
  }
  // Down on the leaf, a stroke over the first `count` markers; the finger stays down.
  void applyOver(size_t count) {
    game.down(screen(scene->leaf()->getPosition()));
    for (size_t i = 0; i < count; ++i) paintAt(points()[i], leafTip());
  }
  void applyAll() {
    applyOver(points().size());
    game.up(screen(points().back()));
    game.step(1.1);  // the remover arrives
  }
  // Down on the remover, a stroke over markers [from, to), up.
  void wipe(size_t from, size_t to) {
    game.down(screen(scene->remover()->getPosition()));
    for (size_t i = from; i < to; ++i) paintAt(points()[i], removerTip());
    game.up(screen(points()[to - 1]));
    game.step(1.1);
  }
  int markersAt(int opacity) const {
    const auto& m = scene->surface().markers();
    return static_cast<int>(std::count_if(m.begin(), m.end(), [&](auto* s) { return s->getOpacity() == opacity; }));
  }
  // Bursts on the layer: the level-complete showers hang upside down.
  int bursts(bool phase) const {
    int n = 0;
    for (const auto& child : scene->getChildren()) {
      auto* p = dynamic_cast<engine::ParticleSystem*>(child.get());
      if (p && (p->getScaleY() < 0) == phase) ++n;
    }
    return n;
  }

  GameHarness game{{.frame = {768, 1024}}};
  HaldiScene* scene = nullptr;
};

TEST_P(HaldiTest, TheLeafsPassCompletesAtAll31MarkersAndSwitchesTheBrushToTheAlphaPair) {
  EXPECT_EQ(scene->surface().brushBlend(), kByColor);
  EXPECT_GT(scene->remover()->getPosition().x, 1000) << "the remover waits off screen";
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);

  game.down(screen(scene->leaf()->getPosition()));
  allButLast(leafTip());
  EXPECT_EQ(scene->markerCount(), 30);
  EXPECT_TRUE(scene->applying());
  EXPECT_TRUE(scene->leafInHand()->isVisible());
  EXPECT_FALSE(scene->leaf()->isVisible());
  EXPECT_EQ(scene->haldiLayer()->getOpacity(), 255);
  EXPECT_EQ(scene->surface().brushBlend(), kByColor) << "one marker short";

  paintAt(points()[30], leafTip());
  EXPECT_EQ(scene->markerCount(), HaldiScene::kFirstPassDone);
  EXPECT_EQ(markersAt(1), 31);
  EXPECT_FALSE(scene->applying());
  EXPECT_EQ(scene->surface().brushBlend(), kByAlpha);
  EXPECT_FALSE(scene->leafInHand()->isVisible());
  EXPECT_EQ(bursts(false), 1);
  game.up(screen(points()[30]));
  game.step(1.1);
  EXPECT_GT(scene->leaf()->getPosition().x, 2000);
  EXPECT_GT(scene->bowl()->getPosition().x, 2000);
  EXPECT_EQ(scene->remover()->getPosition(), (Vec2{672, GetParam().removerReadyY}));
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f) << "the next button waits for the wipe";

  // The leaf is gone: touching where it flew does not arm the paste again.
  game.tap(screen(scene->leaf()->getPosition() - Vec2{2000, 0}));
  EXPECT_EQ(scene->markerCount(), HaldiScene::kFirstPassDone);
}

TEST_P(HaldiTest, LiftingTheLeafOneMarkerShortStartsThePasteAgainFromNothing) {
  game.down(screen(scene->leaf()->getPosition()));
  allButLast(leafTip());
  ASSERT_EQ(scene->markerCount(), 30);
  game.up(screen(points()[29]));
  EXPECT_EQ(scene->markerCount(), 0);
  EXPECT_EQ(markersAt(0), 31);
  EXPECT_FALSE(scene->applying());
  EXPECT_TRUE(scene->leaf()->isVisible());
  EXPECT_FALSE(scene->leafInHand()->isVisible());
  EXPECT_GT(scene->remover()->getPosition().x, 1000);

  applyAll();
  EXPECT_EQ(scene->markerCount(), HaldiScene::kFirstPassDone) << "a whole second stroke does it";
}

TEST_P(HaldiTest, TheWipeCountsFrom32To63OverSeveralStrokesAndBringsTheNextButton) {
  applyAll();
  wipe(0, 10);
  const int afterFirst = scene->markerCount();
  EXPECT_GT(afterFirst, 32);
  EXPECT_LT(afterFirst, 63);
  EXPECT_EQ(markersAt(2), afterFirst - 32) << "each marker wiped counts once";
  EXPECT_FALSE(scene->wiping());
  EXPECT_EQ(scene->remover()->getPosition(), (Vec2{672, GetParam().removerReadyY})) << "back after a stroke";
  EXPECT_EQ(scene->haldiLayer()->getOpacity(), 0) << "the cover holds the paste now";

  wipe(0, 5);  // wiped markers again count nothing
  EXPECT_EQ(scene->markerCount(), afterFirst);

  game.down(screen(scene->remover()->getPosition()));
  allButLast(removerTip());
  EXPECT_EQ(scene->markerCount(), 62);
  EXPECT_EQ(scene->surface().brushBlend(), kByAlpha);
  game.up(screen(points()[0]));
  game.step(0.3);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);

  game.down(screen(scene->remover()->getPosition()));
  paintAt(points()[30], removerTip());
  EXPECT_EQ(scene->markerCount(), HaldiScene::kSecondPassDone);
  EXPECT_EQ(markersAt(2), 31);
  EXPECT_GE(bursts(true), 1);
  game.up(screen(points()[30]));
  game.step(1.1);
  EXPECT_EQ(scene->remover()->getPosition(), (Vec2{1672, 223}));
  EXPECT_GT(scene->nextButton()->getScale(), 0.85f) << "grown into view, pulsing";
  EXPECT_EQ(scene->nextButton()->getOpacity(), 255);
  // The paste is off, but her skin keeps its glow: the last picture shows the haldi was on.
  EXPECT_GT(scene->haldiLayer()->getOpacity(), 40);
  EXPECT_LT(scene->haldiLayer()->getOpacity(), 160);
  EXPECT_TRUE(scene->haldiLayer()->isVisible());
}

// Every picture of the room shows whole on the screen (the water pot on the floor and the stand
// among them), and on the chair the paste's picture lies under the feet's markers, so that what
// the leaf paints on her feet shows.
TEST_P(HaldiTest, TheRoomsPicturesShowWholeAndThePasteLiesUnderTheFeetsMarkers) {
  for (const auto& child : scene->getChildren()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
    if (!sprite || sprite == scene->background() || !sprite->isVisible() || sprite->getScale() == 0.0f) continue;
    if (sprite->getPositionX() > 1000.0f) continue;  // waiting off the screen
    const std::string name = sprite->getTexture() ? sprite->getTexture()->name() : "";
    if (name.rfind("H_", 0) != 0 && name.rfind("GH_", 0) != 0 && name.rfind("MH_", 0) != 0) continue;
    EXPECT_TRUE(game_test::wholeOnScreen(*sprite)) << name;
  }
  const engine::Sprite* paste = scene->haldiLayer();
  const engine::Image& image = paste->getTexture()->image();
  for (const Vec2 point : points()) {
    if (!scene->flowerTool() || point.y > 300) continue;  // the feet: below the hem, on the chair
    const Vec2 p = paste->convertToNodeSpace(scene->convertToWorldSpace(point));
    const int col = static_cast<int>(p.x), row = image.height - 1 - static_cast<int>(p.y);
    ASSERT_TRUE(col >= 0 && row >= 0 && col < image.width && row < image.height) << point.x << ", " << point.y;
    EXPECT_GT(image.at(col, row)[3], 0) << "no paste under the marker at " << point.x << ", " << point.y;
  }
}

TEST_P(HaldiTest, ATouchEndLeavesTheRubSoundAndItsThrottleRunning) {
  applyOver(2);
  const uint32_t sound = scene->throttle().lastSound();
  ASSERT_EQ(game.audio().effect(sound)->file, "wax liquid rub.mp3");
  const std::vector<std::string> played = game.effectsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "wax liquid rub.mp3"), 1) << "throttled";
  game.up(screen(points()[1]));
  EXPECT_NE(game.audio().effectState(sound), engine::EffectState::Stopped);
  EXPECT_EQ(scene->background()->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(game.logged("Dumy[1]->setPosition(Vec2("));
  game.step(0.8);
  EXPECT_EQ(scene->background()->getNumberOfRunningActions(), 0u) << "the delay ran its 0.73 s";
}

TEST_P(HaldiTest, TheNextButtonLeadsOnWritingWhichLevel) {
  applyAll();
  wipe(0, 31);
  game.tap(screen(scene->nextButton()->getPosition()));
  EXPECT_EQ(whichLevel, GetParam().whichLevelAfterNext);
  game.step(10.0);
  auto* next = game.layerAs<LevelFrame>();
  ASSERT_NE(next, nullptr);
  EXPECT_STREQ(next->frameRow().className, GetParam().nextClass);
}

TEST_P(HaldiTest, TheMenuButtonWritesWhichLevelAsTheLevelSays) {
  game.tap(screen(scene->menuButton()->getPosition()));
  EXPECT_EQ(whichLevel, GetParam().whichLevelAfterMenu);
  game.step(10.0);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
}

INSTANTIATE_TEST_SUITE_P(Levels, HaldiTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

class GirlHaldiFlowerTest : public HaldiTest {
 protected:
  void tapFlowerTool() {
    game.tap(screen(scene->flowerTool()->getPosition()));
    game.step(1.0);  // the tool's pulse ends
  }
  std::string flowerPicture() const { return scene->flower()->getTexture()->name(); }
};

TEST_P(GirlHaldiFlowerTest, TheFlowerToolCyclesItsTenDesigns) {
  EXPECT_FALSE(scene->flower()->isVisible());
  for (int tap = 1; tap <= 11; ++tap) {
    tapFlowerTool();
    const int design = tap > 10 ? 1 : tap;
    EXPECT_EQ(scene->flowerDesign(), design);
    EXPECT_EQ(flowerPicture(), "GH_Flower(" + std::to_string(design) + ").png");
  }
  EXPECT_TRUE(scene->flower()->isVisible());
  // A tap during the tool's pulse falls through.
  game.tap(screen(scene->flowerTool()->getPosition()));
  game.tap(screen(scene->flowerTool()->getPosition()));
  EXPECT_EQ(scene->flowerDesign(), 2);
}

TEST_P(GirlHaldiFlowerTest, AFlowerOnBeforeTheWipeIsCelebratedAtItsEndOnce) {
  tapFlowerTool();
  EXPECT_EQ(bursts(true), 0);
  applyAll();
  game.down(screen(scene->remover()->getPosition()));
  for (const Vec2 p : points()) paintAt(p, removerTip());
  EXPECT_EQ(bursts(true), 2) << "the wipe's own and the flower's";
  EXPECT_EQ(scene->flower()->getTag(), 1);
  game.up(screen(points().back()));
  game.step(1.0);
  const int before = bursts(true);
  game.tap(screen(scene->flowerTool()->getPosition()));
  EXPECT_EQ(bursts(true), before) << "later taps only the tool's burst";
}

TEST_P(GirlHaldiFlowerTest, AFlowerPutOnAfterTheWipeIsCelebratedAtItsFirstTap) {
  applyAll();
  wipe(0, 31);
  EXPECT_EQ(scene->flower()->getTag(), -1);
  const int tools = bursts(false), phases = bursts(true);
  game.tap(screen(scene->flowerTool()->getPosition()));
  EXPECT_EQ(bursts(false), tools + 1);
  EXPECT_EQ(bursts(true), phases + 1);
  EXPECT_EQ(scene->flower()->getTag(), 1);
  game.step(1.0);
  const int later = bursts(true);
  game.tap(screen(scene->flowerTool()->getPosition()));
  EXPECT_EQ(bursts(true), later);
}

INSTANTIATE_TEST_SUITE_P(Levels, GirlHaldiFlowerTest, ::testing::Values(kLevels[1]),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene played like a player from its creation to the scene after its next button: the
// script (tools/write_haldi_replays.py) checks each step's scene, sound and log and shoots them.
TEST_P(HaldiTest, ItsReplayPlaysTheSceneToTheOneAfterTheNextButton) {
  const std::string path = std::string(BW_SOURCE_DIR "/replays/scenes/") + GetParam().replay + ".txt";
  const engine::ReplayResult result = game_test::playReplayFile(game, path, 60 * 60);
  EXPECT_TRUE(result.passed) << result.message;
  auto* next = game.layerAs<LevelFrame>();
  ASSERT_NE(next, nullptr);
  EXPECT_STREQ(next->frameRow().className, GetParam().nextClass);
}

}  // namespace
