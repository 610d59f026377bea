// The game, headless, in a test: a fresh director with the real assets (placeholders where art is
// missing), a file store in a temporary data folder, the silent audio engine that records its
// calls and a recording host. Scenes are built by their createScene, time runs on the fixed-step
// clock (1/60 s a frame) and touches go through the event dispatcher exactly as a window delivers
// them, between frames.
//
//   GameHarness game;                        // launch state: isIphone5 set, Music 1, keys reset
//   game.run(MainScreen::createScene());
//   game.step(2.1);                          // listeners are registered after 2 s
//   game.tap({366, 219});
//   EXPECT_TRUE(game.logged("pos[0]"));
//
// Points are design coordinates (origin bottom left). restart() is a second process on the same
// data folder: the director and every global start again, the saved keys stay.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/recording_host.h"
#include "engine/audio/null/null_audio.h"
#include "engine/base/math.h"
#include "engine/replay/replay_runner.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/store/key_value_store.h"

namespace game_test {

struct HarnessOptions {
  engine::Size frame{1024, 768};  // the window; the design space follows its shape
  bool iphone5 = true;            // what launch sets (the game always sets it)
  bool keepsAlbum = false;        // the album keeps pictures in the data folder, as the program does
};

class GameHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  engine::Director& director() { return *engine::Director::getInstance(); }
  engine::NullAudioEngine& audio();
  bridge::RecordingHost& host() { return *host_; }
  engine::KeyValueStore& store() { return director().getStore(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Runs `scene` as the first scene and draws one frame.
  void run(std::unique_ptr<engine::Scene> scene);
  // Advances simulated time by whole frames until `seconds` more have passed.
  void step(double seconds);
  void frames(int n);
  // Seconds of simulated time since the harness started.
  double time() const { return frames_ * kFrame; }

  // Input, delivered at once (between frames), in design coordinates.
  void down(engine::Vec2 point);
  void move(engine::Vec2 point);
  void up(engine::Vec2 point);
  // The platform takes the touch away (the finger is not lifted).
  void cancel(engine::Vec2 point);
  // Down, then one frame, then up.
  void tap(engine::Vec2 point);
  // Down at `from`, moves in `steps` frames to `to`, up at `to`.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
  void back();

  // The running scene's class (the class of its layer) and its layer; "" / nullptr without one.
  std::string sceneClass() const;
  engine::Node* layer() const;
  template <class T>
  T* layerAs() const {
    return dynamic_cast<T*>(layer());
  }

  // Log lines since the harness started (or the last clearLog).
  const std::vector<std::string>& log() const;
  bool logged(const std::string& text) const;
  int countLogged(const std::string& text) const;
  void clearLog();

  // Files the audio engine was asked to play as effects, in order (empty names included).
  std::vector<std::string> effectsPlayed() const;

  // Writes the last drawn frame to $BW_TEST_SHOTS/NAME.png when that variable is set.
  void shot(const std::string& name) const;

  // A second process on the same data folder: scenes and director gone, globals back to their
  // start values, a new director on the same store file, launch state set again.
  void restart();

 private:
  struct LogCapture;
  void start();

  HarnessOptions options_;
  std::filesystem::path dataDir_;
  bridge::RecordingHost* host_ = nullptr;
  std::shared_ptr<LogCapture> log_;
  int sinkId_ = 0;
  long frames_ = 0;
};

// Frames are drawn only when screenshots are asked for (BW_TEST_SHOTS): most tests read the tree.
void drawOnlyForShots(GameHarness& game);

// Plays the input script `path` on the running game for at most `maxFrames` frames, writing its
// shots to $BW_TEST_SHOTS when that is set. A script that does not load fails with its error.
engine::ReplayResult playReplayFile(GameHarness& game, const std::string& path, uint64_t maxFrames);

}  // namespace game_test
