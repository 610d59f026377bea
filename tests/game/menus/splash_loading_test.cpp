// The splash and the loading overlay, headless.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "screens/loading_screen.h"
#include "screens/splash_screen.h"
#include "tests/game/menus/menus_support.h"

namespace {

using game_test::HarnessOptions;
using menus_test::MenuGame;
using Calls = std::vector<std::string>;

// The splash has no touch listeners and leaves by time alone, so the touches at 1, 3 and 6.5 s
// must neither hurry nor delay the change, which is pinned between 6.9 and 7.1 s.
TEST(SplashScreen, HandsOverToTheMainScreenAtSevenSecondsWhateverIsTouched) {
  MenuGame game;
  game.run(SplashScreen::createScene());
  ASSERT_EQ(game.sceneClass(), "SplashScreen");
  EXPECT_FLOAT_EQ(game.layer()->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(game.layer()->getScaleY(), 1.0f);
  EXPECT_EQ(game.director().getEventDispatcher().listenerCount(), 0u);

  for (double at : {1.0, 3.0, 6.5}) {
    // Steps to an absolute time, so the frames used by the taps do not add up.
    game.step(at - game.time());
    game.tap({512, 384});
  }
  game.step(6.9 - game.time());
  EXPECT_EQ(game.sceneClass(), "SplashScreen");
  EXPECT_TRUE(game.host().calls().empty());
  EXPECT_FALSE(game.logged("pos["));

  game.step(7.1 - game.time());
  EXPECT_EQ(game.sceneClass(), "MainScreen");
  EXPECT_FALSE(game.director().isInTransition());  // at once, no fade
  // The list was still empty at 6.9 s, so both calls belong to the change of scene.
  EXPECT_EQ(game.host().calls(), (Calls{"hide_banner_rect", "showAd"}));
  EXPECT_EQ(game.countLogged("TAVRIN1"), 1);
}

// One orientation: the frame to run in and the layout expected for it. The name also becomes part
// of the test's name.
struct OverlayCase {
  const char* name;
  engine::Size frame;
  // As wide as the frame and three times as high: 3 * 768 = 2304 and 3 * 1024 = 3072.
  engine::Size cover;
  // Half the width, and 60 above half the height: 384 + 60 = 444 and 512 + 60 = 572.
  engine::Vec2 animationAt;
};

class LoadingOverlay : public testing::TestWithParam<OverlayCase> {};

// The overlay on a bare layer: cover, animation, and the end of the animation after 8 s.
TEST_P(LoadingOverlay, AnimatesForEightSecondsThenSwitchesTheBannersBack) {
  const OverlayCase& c = GetParam();
  MenuGame game(HarnessOptions{c.frame});
  auto scene = engine::Scene::create();
  engine::Layer* layer = scene->addChild(engine::Layer::create());
  game.run(std::move(scene));
  // Order 100 and tag 1 are the values the main screen uses for its overlay. No frame runs before
  // the host calls are checked, so the banner switch must happen at once.
  LoadingScreen* overlay = static_cast<LoadingScreen*>(layer->addChild(LoadingScreen::create(), 100, 1));
  EXPECT_EQ(game.host().calls(), (Calls{"hide_banner", "showAd_rect"}));

  ASSERT_NE(overlay->innerLayer(), nullptr);
  // One above the cover's 100, so the animation is drawn over the cover and not hidden by it.
  EXPECT_EQ(overlay->innerLayer()->getLocalZOrder(), 101);
  engine::Node* cover = nullptr;
  // The cover is found by its type among the overlay's children; if there were several colour
  // layers, the last would be taken.
  for (const auto& child : overlay->getChildren())
    if (dynamic_cast<engine::LayerColor*>(child.get())) cover = child.get();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->getLocalZOrder(), 100);
  EXPECT_EQ(cover->getContentSize().width, c.cover.width);
  EXPECT_EQ(cover->getContentSize().height, c.cover.height);
  EXPECT_EQ(cover->getPosition(), (engine::Vec2{0, 0}));

  engine::Sprite* animation = overlay->animationSprite();
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->getParent(), overlay->innerLayer());
  EXPECT_EQ(animation->getPosition(), c.animationAt);
  EXPECT_FLOAT_EQ(animation->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(animation->getScaleY(), 1.1f);

  // One picture a second, in order, round and round.
  for (auto [at, picture] : {std::pair{0.5, "Loading_Bg1.png"},
                             {1.5, "Loading_Bg2.png"},
                             {3.5, "Loading_Bg4.png"},
                             {4.5, "Loading_Bg1.png"}}) {
    // The looks fall half a second into a picture, away from the moment of change. Four pictures
    // last 4 s, so at 4.5 s the first one is back.
    game.step(at - game.time());
    EXPECT_EQ(animation->getTexture()->name(), picture) << "at " << at;
  }

  game.step(7.9 - game.time());
  EXPECT_EQ(overlay->innerLayer()->getChildrenCount(), 1u);
  EXPECT_EQ(game.host().calls().size(), 2u);
  game.step(8.2 - game.time());
  // The sprite has left the tree, so ask the overlay again from here on and do not use the
  // animation pointer taken earlier.
  EXPECT_EQ(overlay->animationSprite(), nullptr);
  EXPECT_EQ(overlay->innerLayer()->getChildrenCount(), 0u);  // the emptied layer and the cover stay
  EXPECT_EQ(overlay->getChildrenCount(), 2u);
  EXPECT_EQ(game.host().calls(), (Calls{"hide_banner", "showAd_rect", "hide_banner_rect", "showAd"}));
}

// The lambda turns the case's name into the test's suffix; GoogleTest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Orientations, LoadingOverlay,
                         testing::Values(OverlayCase{"landscape", {1024, 768}, {1024, 2304}, {512, 444}},
                                         OverlayCase{"portrait", {768, 1024}, {768, 3072}, {384, 572}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingOverlayLeftEarly, ASceneReplacedBeforeEightSecondsNeverSwitchesTheBannersBack) {
  MenuGame game;
  auto scene = engine::Scene::create();
  engine::Layer* layer = scene->addChild(engine::Layer::create());
  game.run(std::move(scene));
  layer->addChild(LoadingScreen::create(), 100, 1);
  game.step(4.0);
  game.director().replaceScene(engine::Scene::create());
  // 4 + 6 = 10 s, well past the moment when the overlay would have switched the banners had it
  // lived on.
  game.step(6.0);
  EXPECT_EQ(game.host().calls(), (Calls{"hide_banner", "showAd_rect"}));
}

}  // namespace
