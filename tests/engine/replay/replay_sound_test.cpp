// `expect sound` and `expect no sound`: the replay reads the audio engine's record of what it
// started.
#include <gtest/gtest.h>

#include "engine/audio/null/null_audio.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/replay/replay_runner.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

// A touch plays "tap.wav" (a file that is there) when it begins and "Sparkle9.mp3" (one that is
// not: its placeholder) when it ends.
class SoundLayer : public Layer {
 public:
  // The listener is registered against this layer, so it arrives with the scene that SetUp builds
  // and a script's touches reach it with no further wiring.
  bool init() override {
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [](Touch*) {
      Director::getInstance()->getAudio().playEffect("tap.wav");
      // Returning true claims the touch; a one-by-one listener that declines the start gets no end
      // callback, and Sparkle9.mp3 would then not play.
      return true;
    };
    touches->onTouchEnded = [](Touch*) { Director::getInstance()->getAudio().playEffect("Sparkle9.mp3"); };
    Director::getInstance()->getEventDispatcher().addListener(std::move(touches), this);
    return true;
  }
};

class ReplaySound : public testing::Test {
 protected:
  // Also called by the table test before each case, so it begins by dropping the director: the new
  // audio engine has an empty record, and starts left from one script cannot satisfy the next.
  void SetUp() override {
    Director::resetInstance();
    setLogToStderr(false);
    assets_.writeTone("tap.wav", 0.1);
    Director* director = Director::getInstance();
    director->setFrameSize({1024, 768});
    director->setDesignResolutionSize({1024, 768});
    director->setAudio(std::make_unique<NullAudioEngine>(assets_.paths()));
    // Started before the scene and the script, so theme.mp3 heads the record of starts; the case
    // checked at 0.15 s expects it listed ahead of tap.wav.
    director->getAudio().playBackgroundMusic("theme.mp3", true);
    director->runWithScene(Scene::createWith(createNode<SoundLayer>()));
  }
  void TearDown() override {
    Director::resetInstance();
    setLogToStderr(true);
  }
  ReplayResult play(const std::string& lines) {
    auto runner = ReplayRunner::fromString("at 0.1 down 10 10\n" + lines, "s.txt");
    return runner->run(*Director::getInstance());
  }
  test::TempAssets assets_;
};

TEST_F(ReplaySound, ExpectSoundMatchesEachStartOnceInOrder) {
  struct Case {
    const char* lines;    // from line 2, after the finger went down
    const char* message;  // "" when the run passes
  };
  // Matching moves forward through the record: a hit uses up that start and those before it. From
  // theme, tap, Sparkle9, asking for Sparkle9 leaves nothing, so a later tap.wav reports no sound
  // started; asking for tap.wav leaves Sparkle9, which the second failing check names. In the last
  // case part of a name, theme for theme.mp3, is no match.
  const Case cases[] = {
      {"at 0.2 up 10 10\nat 0.3 expect sound \"theme.mp3\"\nat 0.3 expect sound \"tap.wav\"\n"
       "at 0.3 expect sound \"Sparkle9.mp3\"\n",
       ""},
      {"at 0.2 up 10 10\nat 0.3 expect sound \"Sparkle9.mp3\"\n", ""},  // earlier starts may be passed over
      {"at 0.2 up 10 10\nat 0.3 expect sound \"Sparkle9.mp3\"\nat 0.4 expect sound \"tap.wav\"\n",
       "s.txt:4: expected the sound \"tap.wav\" to start (no sound started)"},
      {"at 0.2 up 10 10\nat 0.3 expect sound \"tap.wav\"\nat 0.3 expect sound \"tap.wav\"\n",
       "s.txt:4: expected the sound \"tap.wav\" to start (started: \"Sparkle9.mp3\")"},
      {"at 0.15 expect sound \"Sparkle9.mp3\"\nat 0.2 up 10 10\n",  // before the finger leaves
       "s.txt:2: expected the sound \"Sparkle9.mp3\" to start (started: \"theme.mp3\", \"tap.wav\")"},
      {"at 0.2 up 10 10\nat 0.3 expect sound \"theme\"\n", "expected the sound \"theme\" to start"},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.lines);
    ReplayResult r = play(c.lines);
    EXPECT_EQ(r.passed, *c.message == '\0');
    // For passing cases the expected text is empty and is found in any string, so the check on
    // passed above decides them.
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }
}

// `expect no sound` looks from the moment the previous sound check ran, whichever start that one
// matched; the sounds it finds are not taken from a later `expect sound`.
TEST_F(ReplaySound, ExpectNoSoundFailsOnAStartSinceThePreviousSoundCheck) {
  struct Case {
    const char* lines;    // from line 2, after the finger went down (theme.mp3, then tap.wav)
    const char* message;  // "" when the run passes
  };
  const Case cases[] = {
      // Nothing started yet of that name; or started, but before the previous check ran.
      {"at 0.2 expect no sound \"Sparkle9.mp3\"\n", ""},
      {"at 0.2 expect sound \"theme.mp3\"\nat 0.3 expect no sound \"tap.wav\"\n", ""},
      {"at 0.2 expect no sound \"zzz.wav\"\nat 0.3 expect no sound \"tap.wav\"\n", ""},
      // The previous check matched the music, long before the tap, yet the tap is behind it.
      {"at 0.2 expect sound \"theme.mp3\"\nat 0.3 up 10 10\nat 0.4 expect no sound \"tap.wav\"\n", ""},
      // Since the start, or since a check that ran before the sound.
      {"at 0.2 expect no sound \"tap.wav\"\n",
       "s.txt:2: expected the sound \"tap.wav\" not to start, but it started 1 time since the previous sound check"},
      {"at 0.2 expect sound \"tap.wav\"\nat 0.3 up 10 10\nat 0.4 down 10 10\nat 0.5 up 10 10\n"
       "at 0.6 expect no sound \"Sparkle9.mp3\"\n",
       "s.txt:6: expected the sound \"Sparkle9.mp3\" not to start, but it started 2 times"},
      // An `expect no sound` is a check too: the next one looks from it.
      {"at 0.2 up 10 10\nat 0.3 expect no sound \"tap.wav\"\n", "s.txt:3: expected the sound \"tap.wav\" not to"},
      {"at 0.2 up 10 10\nat 0.3 expect no sound \"x.wav\"\nat 0.4 expect no sound \"Sparkle9.mp3\"\n", ""},
      // It leaves `expect sound` alone: the starts it saw are still there to match.
      {"at 0.2 up 10 10\nat 0.3 expect no sound \"x.wav\"\nat 0.4 expect sound \"tap.wav\"\n"
       "at 0.4 expect sound \"Sparkle9.mp3\"\n",
       ""},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.lines);
    ReplayResult r = play(c.lines);
    EXPECT_EQ(r.passed, *c.message == '\0');
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }
}

TEST(ReplaySoundScript, ParsesAQuotedNameAndWritesItBack) {
  ReplayParse p = parseReplayScript("at 1 expect sound \"Good Job.mp3\"\n", "s");
  ASSERT_TRUE(p.script) << p.error;
  EXPECT_EQ(p.script->commands[0].kind, ReplayCommand::Kind::ExpectSound);
  EXPECT_EQ(p.script->commands[0].text, "Good Job.mp3");
  EXPECT_EQ(formatReplayCommand(p.script->commands[0]), "at 1 expect sound \"Good Job.mp3\"");
  for (const char* bad : {"at 1 expect sound tap.wav", "at 1 expect sound", "at 1 expect sound \"\"",
                          "at 1 expect sound \"a\" \"b\"", "at 1 expect no sound \"\"",
                          "at 1 expect no sounds \"a\"", "at 1 expect no sound"})
    EXPECT_FALSE(parseReplayScript(bad, "s").script) << bad;

  p = parseReplayScript("at 2.5 expect no sound \"TapButton63.mp3\"  # the item's touch is silent\n", "s");
  ASSERT_TRUE(p.script) << p.error;
  const ReplayCommand& none = p.script->commands[0];
  EXPECT_EQ(none.kind, ReplayCommand::Kind::ExpectNoSound);
  EXPECT_EQ(none.text, "TapButton63.mp3");
  EXPECT_TRUE(none.isCheck());
  EXPECT_EQ(formatReplayCommand(none), "at 2.5 expect no sound \"TapButton63.mp3\"");
  // A check: allowed while the application is in the background.
  EXPECT_TRUE(parseReplayScript("at 1 background\nat 2 expect no sound \"a.wav\"\n", "s").script);
}

TEST_F(ReplaySound, ASoundCheckThatNeverRanFailsWhenTheProgramEnds) {
  auto runner = ReplayRunner::fromString("at 0.1 key back\nat 5 expect sound \"tap.wav\"\n", "s.txt");
  runner->stop();
  EXPECT_FALSE(runner->result().passed);
  EXPECT_NE(runner->result().message.find("s.txt:2"), std::string::npos);
}

}  // namespace
}  // namespace engine
