// The GL context lost in the middle of a level, as Android takes it from an app sent to the
// background: the haldi level is played by its replay to the middle of the wiping, where the
// paint layer (a render texture on the GPU) holds the strokes; the context is destroyed and made
// again; the next frame must be the frame of a run that never lost it, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/random.h"
#include "engine/platform/egl/egl_context.h"
#include "engine/render/frame_skip_renderer.h"
#include "engine/render/gles2/gles2_renderer.h"
#include "engine/scene/render_texture.h"
#include "levels/care/haldi.h"
#include "tests/game/support/game_harness.h"

namespace {

using game_test::GameHarness;

engine::egl::HeadlessContext* context() {
  static std::unique_ptr<engine::egl::HeadlessContext> c = [] {
    std::string why;
    auto made = engine::egl::HeadlessContext::create(why);
    if (!made) ADD_FAILURE() << "no headless GLES2 context: " << why;
    return made;
  }();
  return c.get();
}

struct Played {
  engine::Image frame;       // the frame after the loss (or where it would have been)
  engine::Image paintLayer;  // the paint layer's pixels then
  int erased = 0;            // transparent paint-layer pixels: the strokes so far
};

// 8.43 s: the shot "haldi-wiped-half", half of the paste wiped off.
constexpr uint64_t kMiddle = 506;

Played play(bool loseTheContext) {
  GameHarness game(game_test::HarnessOptions{.frame = {768, 1024}});
  auto owned = std::make_unique<engine::gles2::Gles2Renderer>();
  engine::gles2::Gles2Renderer* gl = owned.get();
  EXPECT_TRUE(gl->ok()) << gl->error();
  // As the headless program draws: render textures always, the frame only when asked.
  auto gate = std::make_unique<engine::FrameSkipRenderer>(std::move(owned), &game.director().getFrame());
  engine::FrameSkipRenderer* frames = gate.get();
  frames->setSkipping(true);
  game.director().setRenderer(std::move(gate));
  engine::seedRandom(3);
  game.run(Haldi::createScene());
  // Stops at the frame limit, which the runner reports as a failure: that is the point here.
  (void)game_test::playReplayFile(game, BW_SOURCE_DIR "/replays/scenes/haldi.txt", kMiddle);
  EXPECT_EQ(game.sceneClass(), "Haldi");

  if (loseTheContext) {
    gl->saveForContextLoss();  // the app goes to the background
    gl->contextLost();
    std::string why;
    EXPECT_TRUE(context()->recreate(why)) << why;
    EXPECT_TRUE(gl->contextRestored()) << gl->error();  // and comes back
  }
  frames->setSkipping(false);
  game.frames(1);
  Played run;
  run.frame = game.director().getFrame();
  const engine::RenderTexture* paint = nullptr;
  for (const auto& child : game.layer()->getChildren())
    if (auto* rt = dynamic_cast<const engine::RenderTexture*>(child.get())) paint = rt;
  EXPECT_NE(paint, nullptr);
  if (paint) {
    run.paintLayer = paint->image();
    for (size_t i = 3; i < run.paintLayer.pixels.size(); i += 4) run.erased += run.paintLayer.pixels[i] == 0;
  }
  return run;
}

TEST(ContextLoss, TheFrameAfterTheContextComesBackIsTheUninterruptedRunsFrame) {
  ASSERT_NE(context(), nullptr);
  const Played uninterrupted = play(false);
  const Played interrupted = play(true);
  ASSERT_GT(uninterrupted.erased, 1000) << "the strokes so far are in the paint layer";
  EXPECT_EQ(interrupted.erased, uninterrupted.erased);
  EXPECT_TRUE(interrupted.paintLayer.pixels == uninterrupted.paintLayer.pixels) << "the paint layer's strokes";
  ASSERT_EQ(interrupted.frame.width, 768);
  EXPECT_TRUE(interrupted.frame.pixels == uninterrupted.frame.pixels) << "the frame";
}

}  // namespace
