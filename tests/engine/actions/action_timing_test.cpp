// Actions end on the frame where their simulated time has passed, and land exactly on their end
// values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "tests/engine/actions/frame_clock_fixture.h"

namespace engine {
namespace {

using testing::FrameClockTest;
using testing::kFrame;

class ActionTimingTest : public FrameClockTest {
 protected:
  // Runs the action that `build` makes on `node` between two frames, runs `frames` frames and
  // returns the frames (1 = the first after the run) in which the action called its mark.
  std::vector<int> marksOver(Node* node,
                             const std::function<std::unique_ptr<Action>(std::function<void()>)>& build,
                             int frames) {
    std::vector<int> marks;
    const int start = frame();
    node->runAction(build([&] { marks.push_back(frame() - start); }));
    runFrames(frames);
    return marks;
  }
};

std::unique_ptr<CallFunc> call(std::function<void()> f) { return CallFunc::create(std::move(f)); }

TEST_F(ActionTimingTest, TheLastPartOfASequenceRunsOnTheFrameWhereItsTimeHasPassed) {
  // Each case's mark is the last part of its action; `frame` is where 1/60 s frames must reach
  // it. The unaligned cases fail by whole frames if time left over at the end of one part is
  // dropped instead of handed to the next (0.025 s = 1.5 frames).
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Action>(std::function<void()>)> build;
    int frame;
  };
  const std::vector<Case> cases = {
      {"0.5 s move then callback",
       [](auto mark) {
         return Sequence::create(MoveTo::create(0.5, {100, 0}), call(mark));
       },
       30},
      {"ten unaligned delays carry their overflow",
       [](auto mark) {
         FiniteTimeActions parts;
         for (int i = 0; i < 10; ++i) parts.push_back(DelayTime::create(0.025));
         parts.push_back(call(mark));
         return Sequence::create(std::move(parts));
       },
       15},
      {"only instants: first step",
       [](auto mark) {
         return Sequence::create(Place::create({1, 2}), call(mark));
       },
       1},
      {"zero duration: first step",
       [](auto mark) {
         return Sequence::create(DelayTime::create(0.0), MoveBy::create(0.0, {1, 0}), call(mark));
       },
       1},
      {"spawn ends with its longest part",
       [](auto mark) {
         return Sequence::create(
             Spawn::create(DelayTime::create(0.2), MoveBy::create(0.5, {10, 0}), DelayTime::create(0.1)),
             call(mark));
       },
       30},
      {"spawn hands on the overflow of its longest part",
       [](auto mark) {
         return Sequence::create(
             Spawn::create(DelayTime::create(0.05), MoveBy::create(0.125, {10, 0}), DelayTime::create(0.1)),
             DelayTime::create(0.125), call(mark));
       },
       15},
      {"repeat n carries each round's overflow",
       [](auto mark) { return Sequence::create(Repeat::create(DelayTime::create(0.125), 4), call(mark)); },
       30},
      {"repeat of an unaligned sequence inside a sequence",
       [](auto mark) {
         return Sequence::create(
             Repeat::create(Sequence::create(DelayTime::create(0.05), DelayTime::create(0.075)), 2),
             call(mark));
       },
       15},
      {"eased move",
       [](auto mark) {
         return Sequence::create(EaseInOut::create(MoveTo::create(0.5, {10, 0}), 2.0f), call(mark));
       },
       30},
      {"elastic move",
       [](auto mark) {
         return Sequence::create(EaseElasticOut::create(MoveTo::create(1.0, {10, 0})), call(mark));
       },
       60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> marks = marksOver(addNode(), c.build, c.frame + 5);
    EXPECT_EQ(marks, std::vector<int>{c.frame});
  }
}

TEST_F(ActionTimingTest, RepeatForeverCarriesOverflowIntoEveryRound) {
  // 0.125 s rounds: 7.5 frames each, so the rounds end on frames 8, 15, 23, 30, ...; a repeat
  // that restarted each round from a whole frame would drift to 8, 16, 24, 32.
  Node* node = addNode();
  std::vector<int> marks = marksOver(
      node,
      [](auto mark) { return RepeatForever::create(Sequence::create(DelayTime::create(0.125), call(mark))); },
      61);
  EXPECT_EQ(marks, (std::vector<int>{8, 15, 23, 30, 38, 45, 53, 60}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, SequenceStepsItsPartsInOrderWithinOneFrame) {
  // A part that ends mid-frame hands on the rest of the frame: the move that follows a 0.025 s
  // delay has already had 1/120 s of its own in the second frame.
  Node* node = addNode();
  node->runAction(Sequence::create(DelayTime::create(0.025), MoveBy::create(0.5, {60, 0})));
  runFrames(2);
  EXPECT_NEAR(node->getPositionX(), 60.0f * (2 * kFrame - 0.025) / 0.5, 1e-4f);
}

TEST_F(ActionTimingTest, ActionsLandExactlyOnTheirEndValues) {
  // Awkward start values, so that start + (end - start) * 1 would miss the end by a rounding
  // step; every check is exact equality on the frame where the 0.5 s ends.
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Action>()> build;
    std::function<void(const Node&)> check;
  };
  const Vec2 end{-56.7f, 33.3f};
  const std::vector<Case> cases = {
      {"move to", [&] { return MoveTo::create(0.5, end); },
       [&](const Node& n) { EXPECT_EQ(n.getPosition(), end); }},
      {"bezier to",
       [&] {
         return BezierTo::create(0.5, BezierConfig{{-300.3f, 900.1f}, {700.7f, 20.9f}, end});
       },
       [&](const Node& n) { EXPECT_EQ(n.getPosition(), end); }},
      {"jump to", [&] { return JumpTo::create(0.5, end, 80.0f, 3); },
       [&](const Node& n) { EXPECT_EQ(n.getPosition(), end); }},
      {"scale to x/y", [] { return ScaleTo::create(0.5, 0.3f, -2.0f); },
       [](const Node& n) {
         EXPECT_EQ(n.getScaleX(), 0.3f);
         EXPECT_EQ(n.getScaleY(), -2.0f);
       }},
      {"rotate to x/y", [] { return RotateTo::create(0.5, 33.3f, -71.1f); },
       [](const Node& n) {
         EXPECT_EQ(n.getRotationSkewX(), 33.3f);
         EXPECT_EQ(n.getRotationSkewY(), -71.1f);
       }},
      {"fade to", [] { return FadeTo::create(0.5, 37); },
       [](const Node& n) { EXPECT_EQ(n.getOpacity(), 37); }},
      {"fade out", [] { return FadeOut::create(0.5); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
      {"elastic in", [&] { return EaseElasticIn::create(MoveTo::create(0.5, end), 0.4f); },
       [&](const Node& n) { EXPECT_EQ(n.getPosition(), end); }},
      {"elastic out", [&] { return EaseElasticOut::create(MoveTo::create(0.5, end)); },
       [&](const Node& n) { EXPECT_EQ(n.getPosition(), end); }},
      {"elastic in-out", [&] { return EaseElasticInOut::create(ScaleTo::create(0.5, 0.3f), 0.3f); },
       [](const Node& n) { EXPECT_EQ(n.getScale(), 0.3f); }},
      {"ease in", [&] { return EaseIn::create(MoveTo::create(0.5, end), 2.5f); },
       [&](const Node& n) { EXPECT_EQ(n.getPosition(), end); }},
      {"ease out", [&] { return EaseOut::create(RotateTo::create(0.5, 33.3f), 3.0f); },
       [](const Node& n) { EXPECT_EQ(n.getRotation(), 33.3f); }},
      {"ease in-out of a sequence",
       [&] {
         return EaseInOut::create(
             Sequence::create(MoveBy::create(0.25, {0.1f, 0.1f}), MoveTo::create(0.25, end)), 2.0f);
       },
       [&](const Node& n) { EXPECT_EQ(n.getPosition(), end); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = addNode({201.0f, 201.0f});
    node->setScale(-3.3f);
    node->setRotation(201.0f);
    node->setOpacity(201);
    node->runAction(c.build());
    runFrames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "ended early";
    runFrame();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "did not end on frame 30";
    c.check(*node);
  }
}

// A fade reaches its end value on its last frame and not before, in either direction: a
// button at 254 fading in answers (255) exactly when the fade ends.
TEST_F(ActionTimingTest, FadesReachTheirEndOnlyWhenTheyEnd) {
  struct Case {
    uint8_t from;
    std::function<std::unique_ptr<Action>()> build;
    uint8_t end;
  };
  const Case cases[] = {
      {254, [] { return FadeIn::create(0.5); }, 255},
      {1, [] { return FadeOut::create(0.5); }, 0},
      {0, [] { return FadeTo::create(0.5, 255); }, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.from});
    Node* node = addNode();
    node->setOpacity(c.from);
    node->runAction(c.build());
    runFrames(29);
    EXPECT_NE(node->getOpacity(), c.end);
    runFrame();
    EXPECT_EQ(node->getOpacity(), c.end);
  }
}

TEST_F(ActionTimingTest, CurvesHaveTheirShapeOnTheWay) {
  // Halfway values tell a wrong curve from a right one; the end values are checked above.
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Action>()> build;
    float minX, maxX;  // x of the node after 15 of the 30 frames
  };
  const std::vector<Case> cases = {
      {"ease in rate 2: a quarter of the way",
       [] {
         return EaseIn::create(MoveTo::create(0.5, {100, 0}), 2.0f);
       },
       24.9f, 25.1f},
      {"ease out rate 2: 1/sqrt(2) of the way",
       [] {
         return EaseOut::create(MoveTo::create(0.5, {100, 0}), 2.0f);
       },
       70.6f, 70.8f},
      {"ease in-out: half-way at half-time",
       [] {
         return EaseInOut::create(MoveTo::create(0.5, {100, 0}), 3.0f);
       },
       49.9f, 50.1f},
      {"elastic in: still near the start",
       [] {
         return EaseElasticIn::create(MoveTo::create(0.5, {100, 0}));
       },
       -5.0f, 5.0f},
      {"elastic out: already near the end",
       [] {
         return EaseElasticOut::create(MoveTo::create(0.5, {100, 0}));
       },
       95.0f, 105.0f},
      {"jump: on the straight line between hops",
       [] {
         return JumpTo::create(0.5, {100, 0}, 80.0f, 2);
       },
       49.9f, 50.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = addNode();
    node->runAction(c.build());
    runFrames(15);
    EXPECT_GE(node->getPositionX(), c.minX);
    EXPECT_LE(node->getPositionX(), c.maxX);
  }

  // The elastic out curve overshoots its end on the way; the jump rises to its height mid-hop.
  Node* elastic = addNode();
  Node* jumper = addNode();
  elastic->runAction(EaseElasticOut::create(MoveTo::create(1.0, {100, 0})));
  jumper->runAction(JumpTo::create(1.0, {100, 0}, 80.0f, 2));
  float farthest = 0, highest = 0;
  for (int i = 0; i < 60; ++i) {
    runFrame();
    farthest = std::max(farthest, elastic->getPositionX());
    highest = std::max(highest, jumper->getPositionY());
  }
  EXPECT_GT(farthest, 105.0f);
  EXPECT_NEAR(highest, 80.0f, 0.5f);
}

TEST_F(ActionTimingTest, RotateToTurnsTheShortWay) {
  struct Case {
    float from, to, turn;
  };
  const std::vector<Case> cases = {
      {350, 10, 20}, {10, 350, -20}, {0, 180, 180},  {0, -180, 180},
      {0, 270, -90}, {720, 0, 0},    {-30, 400, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    EXPECT_NEAR(RotateTo::shortestTurn(c.from, c.to), c.turn, 1e-4f);
    // Half-way through, the angle is half the turn from the start; at the end, what was asked.
    Node* node = addNode();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(0.5, c.to));
    runFrames(15);
    EXPECT_NEAR(node->getRotation(), c.from + c.turn / 2, 1e-3f);
    runFrames(15);
    EXPECT_EQ(node->getRotation(), c.to);
  }

  // The x and y angles turn separately.
  Node* node = addNode();
  node->setRotationSkewX(10);
  node->setRotationSkewY(350);
  node->runAction(RotateTo::create(0.5, 350, 10));
  runFrames(15);
  EXPECT_NEAR(node->getRotationSkewX(), 0.0f, 1e-3f);
  EXPECT_NEAR(node->getRotationSkewY(), 360.0f, 1e-3f);
}

TEST_F(ActionTimingTest, AnimateShowsEachFrameForItsDelayAndLoopsUnderRepeatForever) {
  Sprite* sprite = scene_->addChild(Sprite::create("anim_a.png"));
  sprite->runAction(RepeatForever::create(
      Animate::create(Animation::create({"anim_0.png", "anim_1.png", "anim_2.png"}, 0.1))));
  std::vector<std::string> shown;
  for (int i = 0; i < 36; ++i) {
    runFrame();
    shown.push_back(sprite->getTexture()->name());
  }
  // 0.1 s = 6 frames each: frame 0 in frames 1-5, frame 1 from frame 6, frame 2 from 12, back to
  // frame 0 from 18 (the round ends exactly there), and so on.
  auto shownAt = [&](int f) { return shown[static_cast<size_t>(f - 1)]; };
  EXPECT_EQ(shownAt(1), "anim_0.png");
  EXPECT_EQ(shownAt(5), "anim_0.png");
  EXPECT_EQ(shownAt(6), "anim_1.png");
  EXPECT_EQ(shownAt(11), "anim_1.png");
  EXPECT_EQ(shownAt(12), "anim_2.png");
  EXPECT_EQ(shownAt(17), "anim_2.png");
  EXPECT_EQ(shownAt(18), "anim_0.png");
  EXPECT_EQ(shownAt(24), "anim_1.png");
  EXPECT_EQ(shownAt(36), "anim_0.png");
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, CloneIsAFreshCopyThatRunsTheSameWay) {
  auto original = Sequence::create(MoveBy::create(0.25, {10, 0}), ScaleTo::create(0.25, 2.0f));
  original->setTag(7);
  Node* a = addNode({5, 5});
  Node* b = addNode({5, 5});
  std::unique_ptr<Action> copy = original->clone();
  EXPECT_EQ(copy->getTag(), 7);
  a->runAction(std::move(original));
  runFrames(10);
  b->runAction(std::move(copy));  // the copy starts from scratch, not from the original's state
  runFrames(30);
  EXPECT_EQ(a->getPosition(), b->getPosition());
  EXPECT_EQ(b->getPosition(), (Vec2{15, 5}));
  EXPECT_EQ(b->getScale(), 2.0f);
}

}  // namespace
}  // namespace engine
