/*
 * Builds a fresh headless game around process-wide state (director, game globals, album folder,
 * bridge host) and drives it from a test. The constructor makes the data folder and the log sink
 * once, then start() sets up everything else; restart() flushes the store and calls start() again,
 * so folder and log carry over. Input is dispatched at once, while time moves only through
 * frames(), which run(), step(), tap() and drag() all use. Because the state is global, two
 * harnesses must not be alive together.
 */
#include "tests/game/support/game_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "art/placeholder_art.h"
#include "bridge/host.h"
#include "game/album.h"
#include "game/game_state.h"
#include "engine/assets/image_codec.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/touch.h"
#include "engine/platform/services.h"

namespace game_test {

namespace fs = std::filesystem;

// Shared with the sink's lambda, which holds its own reference; the mutex covers lines logged from
// another thread.
struct GameHarness::LogCapture {
  std::mutex mutex;
  std::vector<std::string> lines;
};

GameHarness::GameHarness(HarnessOptions options) : options_(options), log_(std::make_shared<LogCapture>()) {
  // mkdtemp writes the final name over the X's in place, hence the mutable string.
  std::string pattern = (fs::temp_directory_path() / "bw-game-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) dataDir_ = made;
  // Added before start() so that lines logged during launch are captured too.
  sinkId_ = engine::addLogSink([log = log_](engine::LogLevel, std::string_view line) {
    std::lock_guard lock(log->mutex);
    log->lines.emplace_back(line);
  });
  start();
}

GameHarness::~GameHarness() {
  // The director goes first, while the host and the data folder its scenes may use still exist.
  engine::Director::resetInstance();
  album::waitForPictures();
  album::setDataFolder({});
  bridge::setHost(nullptr);
  engine::removeLogSink(sinkId_);
  // The error_code overload reports failure without throwing, which in a destructor would end the
  // test process.
  std::error_code ec;
  fs::remove_all(dataDir_, ec);
}

// frames_ is left alone here, so time() runs on across a restart().
void GameHarness::start() {
  engine::Director::resetInstance();
  resetGameState();
  art::registerPlaceholderArt();
  engine::LaunchOptions launch;
  launch.headless = true;
  launch.dataDir = dataDir_.string();
  launch.width = static_cast<int>(options_.frame.width);
  launch.height = static_cast<int>(options_.frame.height);
  const engine::AssetPaths paths = engine::makeAssetPaths(launch);
  engine::Director& d = director();
  engine::installServices(d, launch, paths, std::make_unique<engine::NullAudioEngine>());
  d.setAnimationInterval(kFrame);
  // A 1136x640 frame gets the 1024x768 space; a square one counts as upright and gets 768x1024.
  d.setDesignResolutionSize(options_.frame.width > options_.frame.height ? engine::Size{1024, 768}
                                                                         : engine::Size{768, 1024});
  isIphone5 = options_.iphone5;
  album::waitForPictures();
  album::setDataFolder(options_.keepsAlbum ? dataDir_.string() : std::string());
  auto host = std::make_unique<bridge::RecordingHost>();
  // The bridge owns the host, and host_ only borrows it. Each start() installs another, so a
  // reference taken from host() before a restart() must not be used after it.
  host_ = host.get();
  bridge::setHost(std::move(host));
}

engine::NullAudioEngine& GameHarness::audio() {
  // The cast holds as long as the engine installed by start() is still the director's.
  return static_cast<engine::NullAudioEngine&>(director().getAudio());
}

void GameHarness::run(std::unique_ptr<engine::Scene> scene) {
  director().runWithScene(std::move(scene));
  frames(1);
}

void GameHarness::frames(int n) {
  for (int i = 0; i < n; ++i) {
    director().mainLoop(kFrame);
    ++frames_;
  }
}

// Rounds to the nearest frame, so 2.1 s is 126 frames even if the division lands just below; under
// half a frame runs none.
void GameHarness::step(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

namespace {
// Every touch has id 0, so these helpers act as one finger. The design point is converted because
// events carry view coordinates.
void sendTouch(engine::Director& d, engine::TouchPhase phase, engine::Vec2 point) {
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::Touch;
  e.phase = phase;
  e.touchId = 0;
  e.viewLocation = d.convertToUI(point);
  d.getEventDispatcher().dispatch(e);
}
}  // namespace

void GameHarness::down(engine::Vec2 point) { sendTouch(director(), engine::TouchPhase::Began, point); }
void GameHarness::move(engine::Vec2 point) { sendTouch(director(), engine::TouchPhase::Moved, point); }
void GameHarness::up(engine::Vec2 point) { sendTouch(director(), engine::TouchPhase::Ended, point); }
void GameHarness::cancel(engine::Vec2 point) { sendTouch(director(), engine::TouchPhase::Cancelled, point); }

// No frame follows the release, so effects that need one show only after the caller advances time.
void GameHarness::tap(engine::Vec2 point) {
  down(point);
  frames(1);
  up(point);
}

// With 4 steps from x = 100 to 200 the moves land on 125, 150, 175 and 200. One more frame runs
// before the release, making steps + 1 in all.
void GameHarness::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  down(from);
  for (int i = 1; i <= steps; ++i) {
    frames(1);
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  frames(1);
  up(to);
}

void GameHarness::back() {
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::KeyPressed;
  e.key = engine::KeyCode::Back;
  director().getEventDispatcher().dispatch(e);
  e.kind = engine::InputEvent::Kind::KeyReleased;
  director().getEventDispatcher().dispatch(e);
}

std::string GameHarness::sceneClass() const {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? scene->className() : std::string();
}

engine::Node* GameHarness::layer() const {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || scene->getChildren().empty()) return nullptr;
  // The first child is taken to be the scene's layer, so anything added ahead of it would be
  // returned instead.
  return scene->getChildren().front().get();
}

const std::vector<std::string>& GameHarness::log() const { return log_->lines; }

bool GameHarness::logged(const std::string& text) const { return countLogged(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one.
int GameHarness::countLogged(const std::string& text) const {
  std::lock_guard lock(log_->mutex);
  int n = 0;
  for (const std::string& line : log_->lines) n += line.find(text) != std::string::npos;
  return n;
}

void GameHarness::clearLog() {
  std::lock_guard lock(log_->mutex);
  log_->lines.clear();
}

std::vector<std::string> GameHarness::effectsPlayed() const {
  std::vector<std::string> files;
  auto& a = static_cast<engine::NullAudioEngine&>(engine::Director::getInstance()->getAudio());
  for (const engine::AudioCall& call : a.calls())
    if (call.name == "playEffect") files.push_back(call.file);
  return files;
}

void GameHarness::shot(const std::string& name) const {
  const char* dir = std::getenv("BW_TEST_SHOTS");
  if (!dir || !*dir) return;
  fs::create_directories(dir);
  engine::writePng(engine::Director::getInstance()->getFrame(), (fs::path(dir) / (name + ".png")).string());
}

void GameHarness::restart() {
  // Must precede start(), which resets the director that holds this store; the next one reads the
  // saved keys from the same folder.
  director().getStore().flush();
  start();
}

void drawOnlyForShots(GameHarness& game) {
  // Applies to the current director only, so call it again after a restart().
  if (!std::getenv("BW_TEST_SHOTS")) game.director().setRenderer(nullptr);
}

engine::ReplayResult playReplayFile(GameHarness& game, const std::string& path, uint64_t maxFrames) {
  engine::ReplaySettings settings;
  if (const char* dir = std::getenv("BW_TEST_SHOTS"); dir && *dir) settings.shotsDir = dir;
  settings.maxFrames = maxFrames;
  settings.dataDir = game.dataDir().string();
  auto runner = engine::ReplayRunner::fromFile(path, settings);
  // A script that fails to load returns here before any frame is played.
  if (!runner->loadError().empty()) return {.passed = false, .message = runner->loadError()};
  return runner->run(game.director());
}

}  // namespace game_test
