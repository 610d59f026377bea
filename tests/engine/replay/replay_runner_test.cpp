/*
 * Plays short input scripts against a live director and checks what reached the scene, the log,
 * the key store and the disk. The fixture's play() turns text into a runner and runs it; the
 * runner feeds touches and keys to the director, a probe layer records what arrives, and the
 * result carries the verdict, the frame count and a message. The director is shared by the whole
 * process, so a test that needs a fresh scene for another script calls SetUp() again first.
 * Expected frame numbers follow from steps of 1/60 s.
 */
#include "engine/replay/replay_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/application/application.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/picture_writer.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/replay/replay_host.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/store/key_value_store.h"

namespace engine {
namespace {

// A scene that claims touches in its lower-left quarter and writes down what reaches it.
class ProbeLayer : public Layer {
 public:
  // One touch callback as the layer saw it. The phase is 'B', 'M', 'C' or 'E', the point is in
  // design coordinates, and the frame is the director's own count, which includes frames stepped
  // before the replay.
  struct Seen {
    char phase;
    Vec2 at;
    uint64_t frame;
  };
  std::vector<Seen> seen;
  int backKeys = 0;

  // The scene checks find this name, although the running scene is a plain Scene wrapped around
  // the layer.
  std::string className() const override { return "ProbeLayer"; }

  bool init() override {
    auto touches = EventListenerTouchOneByOne::create();
    // Notes the touch before deciding on it, so one outside the quarter still leaves a 'B'. With
    // the 1024x768 design, (100, 200) is claimed and followed to its end, while (900, 700) is
    // refused.
    touches->onTouchBegan = [this](Touch* t) {
      note('B', t);
      return Rect{0, 0, 512, 384}.containsPoint(t->getLocation());
    };
    touches->onTouchMoved = [this](Touch* t) { note('M', t); };
    touches->onTouchCancelled = [this](Touch* t) { note('C', t); };
    // Leaves something for each sort of check: a boolean key, a number key and two log lines.
    // "saved" is logged before "ended", and the log checks depend on that order.
    touches->onTouchEnded = [this](Touch* t) {
      note('E', t);
      KeyValueStore& store = Director::getInstance()->getStore();
      store.setBoolForKey("ProbeDone", true);
      store.setFloatForKey("ProbeX", t->getLocation().x);
      log("probe: saved");
      log("probe: ended at %.0f %.0f", t->getLocation().x, t->getLocation().y);
    };
    Director::getInstance()->getEventDispatcher().addListener(std::move(touches), this);
    auto keys = EventListenerKeyboard::create();
    // Ending the director from here lets a script's "key back" stop the program in the middle of a
    // run.
    keys->onKeyReleased = [this](KeyCode key) {
      if (key != KeyCode::Back) return;
      ++backKeys;
      Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher().addListener(std::move(keys), this);
    return true;
  }

 private:
  // The runner delivers input before stepping the frame it belongs to, so the count read here
  // equals the number of that frame.
  void note(char phase, Touch* t) {
    seen.push_back({phase, t->getLocation(), Director::getInstance()->getTotalFrames()});
  }
};

class ReplayRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetInstance();
    // Only the copy on stderr is silenced; the runner's log checks still find their lines.
    setLogToStderr(false);
    director_ = Director::getInstance();
    // A window half the design size in each direction: touches must be converted.
    director_->setFrameSize({512, 384});
    director_->setDesignResolutionSize({1024, 768});
    auto layer = createNode<ProbeLayer>();
    // The raw pointer is taken before the move hands the layer to the scene. Another SetUp()
    // replaces it, so a test reads probe_ before starting over.
    probe_ = layer.get();
    director_->runWithScene(Scene::createWith(std::move(layer)));
  }
  void TearDown() override {
    Director::resetInstance();
    setLogToStderr(true);
  }

  // A parse error does not surface here: fromString gives a runner either way, and run() reports
  // the error in its result. Messages begin with the name "probe.txt".
  ReplayResult play(const std::string& text, ReplaySettings settings = {}) {
    auto runner = ReplayRunner::fromString(text, "probe.txt", settings);
    return runner->run(*director_);
  }

  Director* director_ = nullptr;
  ProbeLayer* probe_ = nullptr;
};

TEST_F(ReplayRunnerTest, TouchesArriveBeforeTheirFrameAtTheirDesignPoints) {
  for (int i = 0; i < 5; ++i) director_->mainLoop(1.0 / 60.0);  // times count from the runner's start
  ReplayResult r = play(
      "at 0 expect scene ProbeLayer\n"
      "at 0.5 down 100 200\n"
      "at 0.51 move 150 250\n"
      "at 1 up 150 250\n"
      "at 1.5 down 900 700\n"  // outside the claimed quarter: only began is offered
      "at 1.6 move 910 700\n"
      "at 1.7 up 910 700\n");
  EXPECT_TRUE(r.passed) << r.message;
  // The script has six touch lines, but the refused second touch adds only its 'B'. The loop below
  // indexes up to 3, so a wrong size must stop the test.
  ASSERT_EQ(probe_->seen.size(), 4u);
  const char phases[] = {'B', 'M', 'E', 'B'};
  // For example, 0.51 * 60 = 30.6, so the move waits for frame 31, while 0.5 * 60 = 30 falls
  // exactly on a frame.
  const uint64_t frames[] = {30, 31, 60, 90};  // first frame k with k/60 >= T
  const Vec2 points[] = {{100, 200}, {150, 250}, {150, 250}, {900, 700}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(probe_->seen[i].phase, phases[i]) << i;
    // The 5 stands for the frames stepped before the run, which the director counted but the
    // script's clock did not.
    EXPECT_EQ(probe_->seen[i].frame, 5 + frames[i]) << i;
    EXPECT_NEAR(probe_->seen[i].at.x, points[i].x, 1e-3) << i;
    EXPECT_NEAR(probe_->seen[i].at.y, points[i].y, 1e-3) << i;
  }
  // The last line runs in frame 102 (1.7 s); one more frame follows.
  EXPECT_EQ(r.frames, 104u);
}

TEST_F(ReplayRunnerTest, ChecksPassOrFailWithFileLineAndWhatWasFound) {
  struct Case {
    const char* checks;  // lines 3.. of a script whose first two lines tap at (10, 10)
    bool passed;
    // Matched as a substring, so an entry may leave out the file and line prefix.
    const char* message;
  };
  const Case cases[] = {
      {"at 0.2 expect scene ProbeLayer\n", true, ""},
      {"at 0.2 expect scene MainScreen\n", false, "probe.txt:3: expected scene MainScreen, found ProbeLayer"},
      {"at 0.2 expect log \"probe: ended at 10 10\"\n", true, ""},
      {"at 0.2 expect log \"probe: saved\"\nat 0.2 expect log \"probe: ended\"\n", true, ""},
      // Each expect log looks only after the line the previous one matched.
      {"at 0.2 expect log \"probe: ended\"\nat 0.3 expect log \"probe: saved\"\n", false,
       "probe.txt:4: expected a log line containing \"probe: saved\""},
      {"at 0.2 expect log \"never said\"\n", false,
       "probe.txt:3: expected a log line containing \"never said\""},
      {"at 0.2 expect key ProbeDone true\nat 0.2 expect key ProbeX 10\n", true, ""},
      {"at 0.2 expect key ProbeDone false\n", false,
       "probe.txt:3: expected key ProbeDone = false, found true"},
      {"at 0.2 expect key ProbeX 10.5\n", false, "expected key ProbeX = 10.5, found 10"},
      {"at 0.2 expect key Missing true\n", false, "expected key Missing = true, found no such key"},
      {"at 0.2 expect key Missing 3\n", false, "expected key Missing = 3, found no such key"},
      // A boolean never written reads false, its default; `absent` tells the two apart.
      {"at 0.2 expect key Missing false\nat 0.2 expect key Missing absent\n", true, ""},
      {"at 0.2 expect key ProbeDone absent\n", false, "expected key ProbeDone to be absent, found true"},
      {"at 0.2 expect key ProbeX absent\n", false, "expected key ProbeX to be absent, found 10"},
      {"at 0.2 expect key ProbeX false\n", false, "expected key ProbeX = false, found 10"},
  };
  for (const auto& c : cases) {
    // Starts over for each case, since the tap of the case before has already written its keys.
    SetUp();
    // The finger lifts at 0.1 s, in frame 6, and the checks begin at 0.2 s, in frame 12, so the
    // keys and log lines are there to be found.
    ReplayResult r = play(std::string("at 0 down 10 10\nat 0.1 up 10 10\n") + c.checks);
    EXPECT_EQ(r.passed, c.passed) << c.checks << r.message;
    // Searching for "" gives position 0, so this always holds for the cases that expect no
    // message.
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.checks << " -> " << r.message;
  }
}

TEST_F(ReplayRunnerTest, ChecksSeeTheInputOfEarlierLinesOnly) {
  // Same frame, file order: the first check runs before the finger is lifted, the second after.
  ReplayResult before = play("at 0 down 10 10\nat 0.1 expect key ProbeDone true\nat 0.1 up 10 10\n");
  EXPECT_NE(before.message.find("probe.txt:2: expected key ProbeDone = true, found no such key"),
            std::string::npos)
      << before.message;
  SetUp();
  // Only the last two lines have changed places; both still fall in frame 6.
  ReplayResult after = play("at 0 down 10 10\nat 0.1 up 10 10\nat 0.1 expect key ProbeDone true\n");
  EXPECT_TRUE(after.passed) << after.message;
}

TEST_F(ReplayRunnerTest, AFailingCheckEndsTheRunAtOnce) {
  // The touch is due after the failing check, so an empty record shows that nothing more was
  // played.
  ReplayResult r = play("at 0.2 expect scene Other\nat 0.5 down 10 10\n");
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.exitStatus(), 1);
  EXPECT_EQ(r.frames, 12u);  // frames 0..11 ran; the check failed before frame 12
  EXPECT_TRUE(probe_->seen.empty());
}

TEST_F(ReplayRunnerTest, TheProgramEndingFailsChecksThatNeverRan) {
  // Back reaches the layer in frame 6 and ends the director, well before 1 s. If the waiting check
  // did not fail the run, a script could pass merely because the program stopped early.
  ReplayResult ended = play("at 0.1 key back\nat 1 expect scene ProbeLayer\n");
  EXPECT_EQ(probe_->backKeys, 1);
  EXPECT_FALSE(ended.passed);
  EXPECT_NE(ended.message.find("probe.txt:2: the program ended before this check ran"), std::string::npos)
      << ended.message;

  SetUp();
  // What is left over here is a touch, not a check, so the early end is no failure.
  ReplayResult inputOnly = play("at 0.1 key back\nat 1 down 10 10\n");
  EXPECT_TRUE(inputOnly.passed) << inputOnly.message;
}

TEST_F(ReplayRunnerTest, ParseErrorsFailBeforeAnyFrame) {
  // The first line is valid, but the whole text has to parse before anything is played.
  ReplayResult r = play("at 0 down 1 1\nat oops up 1 1\n");
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.frames, 0u);
  EXPECT_NE(r.message.find("probe.txt:2: bad time 'oops'"), std::string::npos) << r.message;
}

// A command beyond the run's limit of simulated time ends the run at once with an error, rather
// than stepping frames towards it; a script made in code is held to the same limit.
TEST_F(ReplayRunnerTest, ACommandBeyondTheTimeLimitEndsTheRunWithAnError) {
  ReplaySettings settings;
  settings.maxTime = 2.0;
  // The limit is tested when a command becomes the next one due, so the run stops after 12 frames
  // instead of stepping the 120 that make up 2 s.
  ReplayResult r = play("at 0.1 down 10 10\nat 0.2 up 10 10\nat 2.5 key back\n", settings);
  EXPECT_FALSE(r.passed);
  EXPECT_EQ(r.frames, 12u);  // the check ran before frame 12, right after its up
  EXPECT_NE(r.message.find("probe.txt:3: at 2.5 s, beyond the run's limit of 2 s of simulated time"),
            std::string::npos)
      << r.message;
  EXPECT_EQ(probe_->backKeys, 0);

  SetUp();
  // Built in code because the parser itself refuses 1e300; here only the runner's own test can
  // stop it. No settings are given, so the default limit of 86400 s applies.
  ReplayCommand far;
  far.kind = ReplayCommand::Kind::Key;
  far.key = KeyCode::Back;
  far.time = 1e300;
  far.line = 1;
  ReplayRunner runner(ReplayScript{"made.txt", {far}});
  ReplayResult made = runner.run(*director_);
  EXPECT_FALSE(made.passed);
  EXPECT_EQ(made.frames, 0u);
  EXPECT_NE(made.message.find("made.txt:1: at 1e+300 s, beyond the run's limit of 86400 s"), std::string::npos)
      << made.message;
}

// An application that writes down the life-cycle calls it gets, with the frame of each.
class ProbeApplication : public Application {
 public:
  std::vector<std::pair<std::string, uint64_t>> calls;
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { note("background"); }
  void applicationWillEnterForeground() override { note("foreground"); }

 private:
  void note(const char* what) { calls.emplace_back(what, Director::getInstance()->getTotalFrames()); }
};

TEST_F(ReplayRunnerTest, TheLifeCycleReachesTheApplicationAndCancelsATouchStillDown) {
  // Not passed to play(): it is enough that the object exists while the script runs.
  ProbeApplication app;
  ReplayResult r = play(
      "at 0.1 down 10 10\n"
      "at 0.2 cancel 20 30\n"  // a touch the platform cancels
      "at 0.3 down 40 50\n"
      "at 0.4 background\n"  // with the finger down: cancelled where it was
      "at 0.5 foreground\n");
  EXPECT_TRUE(r.passed) << r.message;
  ASSERT_EQ(probe_->seen.size(), 4u);
  const char phases[] = {'B', 'C', 'B', 'C'};
  // The cancel line brings its own point, (20, 30). The background line has none, so the last
  // touch is cancelled at (40, 50), where it went down.
  const Vec2 points[] = {{10, 10}, {20, 30}, {40, 50}, {40, 50}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(probe_->seen[i].phase, phases[i]) << i;
    EXPECT_NEAR(probe_->seen[i].at.x, points[i].x, 1e-3) << i;
    EXPECT_NEAR(probe_->seen[i].at.y, points[i].y, 1e-3) << i;
  }
  EXPECT_EQ(probe_->seen[3].frame, 24u);
  using Calls = std::vector<std::pair<std::string, uint64_t>>;
  // 0.4 * 60 = 24 and 0.5 * 60 = 30. The application hears of the background in the same frame in
  // which the touch is cancelled.
  EXPECT_EQ(app.calls, (Calls{{"background", 24}, {"foreground", 30}}));
}

TEST_F(ReplayRunnerTest, HostLinesCallTheInstalledCallbacks) {
  std::vector<std::string> calls;
  // Each entry gives the words used in a script, whether a number follows, its lowest and highest
  // value, and the callback.
  setReplayHostCommands({
      {"rewarded completed", false, 0, 0, [&](float) { calls.push_back("completed"); }},
      {"banner", true, 0.0f, 1.0f, [&](float ratio) { calls.push_back("banner " + std::to_string(ratio)); }},
  });
  ReplayResult r = play("at 0.1 host rewarded completed\nat 0.2 host banner 0.75\n");
  EXPECT_TRUE(r.passed) << r.message;
  // std::to_string prints a float with six decimals, hence 0.750000.
  EXPECT_EQ(calls, (std::vector<std::string>{"completed", "banner 0.750000"}));

  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"at 1 host", "'host' needs a callback (rewarded completed, banner N)"},
      {"at 1 host rewarded", "unknown host callback 'rewarded'"},
      {"at 1 host rewarded completed 1", "unknown host callback 'rewarded completed 1'"},
      {"at 1 host banner", "'host banner' needs a number"},
      {"at 1 host banner 1.5", "bad number '1.5' for 'host banner' (0 to 1)"},
      {"at 1 host banner \"0.5\"", "bare words"},
  };
  // Nothing is run here: host lines are checked against the installed table while the text is
  // parsed, so the table must be set before parsing.
  for (const auto& c : cases) {
    ReplayParse p = parseReplayScript(c.line, "h.txt");
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line << " -> " << p.error;
  }
  ReplayParse p = parseReplayScript("at 1 host banner 0.5\nat 2 host rewarded completed\n", "h.txt");
  ASSERT_TRUE(p.script) << p.error;
  EXPECT_EQ(formatReplayCommand(p.script->commands[0]), "at 1 host banner 0.5");
  EXPECT_EQ(formatReplayCommand(p.script->commands[1]), "at 2 host rewarded completed");

  // Also drops the callbacks, which refer to the local vector and must not outlive this test.
  setReplayHostCommands({});
  EXPECT_NE(parseReplayScript("at 1 host banner 0.5", "h.txt").error.find("(none)"), std::string::npos);
}

TEST_F(ReplayRunnerTest, ShotsWriteTheDrawnFrameOnlyWithAShotsFolder) {
  director_->setRenderer(std::make_unique<cpu::CpuRenderer>());
  probe_->addChild(LayerColor::create(Color4B{10, 200, 30, 255}));
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("bw-shots-" + std::to_string(::getpid()));
  fs::remove_all(dir);

  // Without a folder in the settings a shot line is skipped and still counts as passed, so one
  // script serves both kinds of run.
  ReplayResult ignored = play("at 0.1 shot first\n");
  EXPECT_TRUE(ignored.passed);
  EXPECT_EQ(ignored.shotsWritten, 0);
  EXPECT_FALSE(fs::exists(dir));

  ReplaySettings settings;
  // Neither folder exists yet, so the runner has to create the whole path.
  settings.shotsDir = (dir / "nested").string();
  ReplayResult r = play("at 0.1 shot first\n", settings);
  EXPECT_TRUE(r.passed) << r.message;
  EXPECT_EQ(r.shotsWritten, 1);
  // 0.1 s is frame 6; frames 0 to 6 make seven, and one more follows the last line.
  EXPECT_EQ(r.frames, 8u);
  auto image = loadImageFile((dir / "nested" / "first.png").string());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 512);
  EXPECT_EQ(image->height, 384);
  // The picture has the window's size, not the design's. The layer is opaque and covers the frame,
  // so its colour comes back unchanged from the PNG.
  const uint8_t* p = image->at(200, 100);
  EXPECT_EQ(p[0], 10);
  EXPECT_EQ(p[1], 200);
  EXPECT_EQ(p[2], 30);
  EXPECT_EQ(p[3], 255);
  fs::remove_all(dir);

  // No renderer, no frame: asking for a shot is a failure rather than a silent nothing.
  SetUp();
  // The new director has no renderer, as the earlier one went with the reset.
  settings.shotsDir = dir.string();
  ReplayResult none = play("at 0 shot blank\n", settings);
  EXPECT_FALSE(none.passed);
  EXPECT_NE(none.message.find("probe.txt:1: cannot take shot blank"), std::string::npos) << none.message;
  fs::remove_all(dir);
}

TEST_F(ReplayRunnerTest, ExpectFileLooksInTheDataFolderOnlyAndWaitsForPicturesBeingWritten) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bw-expect-file-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data/album");
  fs::create_directories(dir / "outside");
  // The temporary stream is closed at the end of the statement, so the byte is on disk before a
  // script looks for it.
  std::ofstream(dir / "data/store.kv") << "x";
  std::ofstream(dir / "outside/secret") << "x";
  fs::create_symlink(dir / "outside", dir / "data/link");
  fs::create_symlink(dir / "outside/secret", dir / "data/album/level-02.png");
  ReplaySettings settings;
  settings.dataDir = (dir / "data").string();

  struct Case {
    const char* script;
    bool passed;
    const char* message;
  };
  // These paths are all well formed for the parser; the refusals come from looking at the disk
  // during the run.
  const Case cases[] = {
      {"at 0 expect file store.kv\n", true, ""},
      {"at 0 expect file album/level-01.png\n", false, "probe.txt:1: expected the file album/level-01.png in the data folder"},
      {"at 0 expect file album\n", false, "not a plain file"},
      // Links could lead a script out of the data folder: they are not followed.
      {"at 0 expect file link/secret\n", false, "expected the file link/secret"},
      {"at 0 expect file album/level-02.png\n", false, "not a plain file"},
  };
  for (const auto& c : cases) {
    SetUp();
    ReplayResult r = play(c.script, settings);
    EXPECT_EQ(r.passed, c.passed) << c.script << r.message;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.script << " -> " << r.message;
  }

  // A picture handed to the writer in the same frame is on disk by the time the check runs.
  SetUp();
  // Big enough that encoding it takes longer than reaching the check.
  pictureWriter().write(Image(2048, 2048), (dir / "data/album/level-03.png").string());
  ReplayResult written = play("at 0 expect file album/level-03.png\n", settings);
  EXPECT_TRUE(written.passed) << written.message;

  SetUp();
  // store.kv still exists, but with no data folder in the settings the check fails rather than
  // looking elsewhere.
  ReplayResult noFolder = play("at 0 expect file store.kv\n");
  EXPECT_FALSE(noFolder.passed);
  EXPECT_NE(noFolder.message.find("no data folder"), std::string::npos) << noFolder.message;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
