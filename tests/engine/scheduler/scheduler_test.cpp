// Timers come due on the frame where their time has passed, replace and unschedule safely from
// inside their own callbacks, and stop with their node.
#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/actions/actions.h"
#include "tests/engine/actions/frame_clock_fixture.h"

namespace engine {
namespace {

using testing::FrameClockTest;
using testing::kFrame;
using testing::ProbeNode;

class SchedulerTest : public FrameClockTest {
 protected:
  // A callback that notes the frame of each call (relative to `origin`) and its dt.
  Node::TimerCallback recorder(std::vector<int>& frames, int origin = 0, std::vector<float>* dts = nullptr) {
    return [this, &frames, origin, dts](float dt) {
      frames.push_back(frame() - origin);
      if (dts) dts->push_back(dt);
    };
  }
};

TEST_F(SchedulerTest, ScheduleOnceFiresOnTheFrameWhereItsDelayHasPassed) {
  // Scheduled between frames (as from a touch) and from inside frames (an action's callback, a
  // timer's callback): in each case 2.0 s is 120 frames after the frame it was scheduled in.
  Node* node = addNode();
  std::vector<int> betweenFrames, fromAction, fromTimer;
  runFrames(3);
  node->scheduleOnce(recorder(betweenFrames, 3), 2.0f, "touch");
  node->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                     node->scheduleOnce(recorder(fromAction, frame()), 2.0f, "action");
                                   })));
  node->scheduleOnce([&](float) { node->scheduleOnce(recorder(fromTimer, frame()), 2.0f, "timer"); }, 0.25f,
                     "outer");
  runFrames(300);
  EXPECT_EQ(betweenFrames, std::vector<int>{120});
  EXPECT_EQ(fromAction, std::vector<int>{120});
  EXPECT_EQ(fromTimer, std::vector<int>{120});
  EXPECT_FALSE(node->isScheduled("touch"));
}

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainReplacesThePendingCall) {
  Node* node = addNode();
  std::vector<int> first, second;
  node->scheduleOnce(recorder(first), 1.0f, "hint");
  runFrames(30);
  node->scheduleOnce(recorder(second), 1.0f, "hint");  // the clock starts again
  EXPECT_TRUE(node->isScheduled("hint"));
  runFrames(120);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<int>{90});
  EXPECT_FALSE(node->isScheduled("hint"));
}

TEST_F(SchedulerTest, ATimerReplacesOrUnschedulesItselfFromItsOwnCallback) {
  Node* node = addNode();
  // A repeating timer that, on its third call, replaces itself with a one-shot 0.5 s later.
  std::vector<int> ticks, replacement;
  node->schedule(
      [&](float) {
        if (ticks.size() == 2) node->scheduleOnce(recorder(replacement), 0.5f, "tick");
        ticks.push_back(frame());  // the closure is still alive after replacing its own timer
      },
      0.25f, "tick");
  // A repeating timer that unschedules itself on its second call, and another key too: that one
  // comes later in the same frame's walk and is not called in it.
  std::vector<int> quitter, victim;
  node->schedule(
      [&](float) {
        quitter.push_back(frame());
        if (quitter.size() == 2) {
          node->unschedule("quit");
          node->unschedule("victim");
        }
      },
      0.1f, "quit");
  node->schedule(recorder(victim), 0.05f, "victim");
  runFrames(200);
  EXPECT_EQ(ticks, (std::vector<int>{15, 30, 45}));
  EXPECT_EQ(replacement, std::vector<int>{75});
  EXPECT_EQ(quitter, (std::vector<int>{6, 12}));
  EXPECT_EQ(victim, (std::vector<int>{3, 6, 9}));
  EXPECT_FALSE(node->isScheduled("tick"));
  EXPECT_FALSE(node->isScheduled("quit"));
}

TEST_F(SchedulerTest, RepeatingTimersKeepToTheirSchedule) {
  // 0.1 s is 6 frames; 0.075 s is 4.5 frames, so calls fall on frames 5, 9, 14, 18 when what is
  // left over carries on (a timer that restarted from each call would drift to 5, 10, 15, 20).
  // An interval of 0 calls every frame with the frame's time.
  Node* node = addNode();
  std::vector<int> tenth, unaligned, everyFrame;
  std::vector<float> tenthDts, everyFrameDts;
  node->schedule(recorder(tenth, 0, &tenthDts), 0.1f, "tenth");
  node->schedule(recorder(unaligned), 0.075f, "unaligned");
  node->schedule(recorder(everyFrame, 0, &everyFrameDts), 0.0f, "frame");
  runFrames(18);
  EXPECT_EQ(tenth, (std::vector<int>{6, 12, 18}));
  EXPECT_EQ(unaligned, (std::vector<int>{5, 9, 14, 18}));
  EXPECT_EQ(everyFrame.size(), 18u);
  EXPECT_EQ(everyFrame.front(), 1);
  for (float dt : tenthDts) EXPECT_NEAR(dt, 0.1f, 1e-6f);
  for (float dt : everyFrameDts) EXPECT_NEAR(dt, kFrame, 1e-6f);
}

TEST_F(SchedulerTest, ALongFrameCatchesUpOneCallPerElapsedInterval) {
  Node target;
  Scheduler scheduler;
  int calls = 0;
  scheduler.schedule(
      &target, "k", [&](float) { ++calls; }, 0.25, Scheduler::kRepeatForever, 0.25, false);
  scheduler.update(1.0);
  EXPECT_EQ(calls, 4);
  // A finite repeat: the first call after the delay, then `repeat` more; then it is gone.
  int finite = 0;
  scheduler.schedule(
      &target, "n", [&](float) { ++finite; }, 0.1, 2, 0.5, false);
  scheduler.update(0.5);
  EXPECT_EQ(finite, 1);
  scheduler.update(1.0);
  EXPECT_EQ(finite, 3);
  EXPECT_FALSE(scheduler.isScheduled(&target, "n"));
  scheduler.unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, TimersStopWithTheirNode) {
  std::vector<int> removed, destroyed, removedByParent, outside;
  // Removed with clean-up: its timers stop at once (the node itself lives to the frame's end).
  Node* a = addNode();
  a->schedule(recorder(removed), 0.1f, "t");
  // Its parent removed from inside one of its own timers.
  Node* parent = addNode();
  Node* child = parent->addChild(Node::create());
  child->schedule(recorder(removedByParent), 0.1f, "t");
  child->scheduleOnce([&](float) { parent->removeFromParent(); }, 0.2f, "remove");
  // Destroyed outright from another node's timer.
  bool gone = false;
  Node* b = scene_->addChild(std::make_unique<ProbeNode>(&gone));
  b->schedule(recorder(destroyed), 0.1f, "t");
  addNode()->scheduleOnce([&](float) { scene_->detachChild(b).reset(); }, 0.3f, "kill");

  runFrames(6);
  a->removeFromParent();
  EXPECT_FALSE(a->isScheduled("t"));
  runFrames(60);
  EXPECT_EQ(removed, std::vector<int>{6});
  EXPECT_EQ(removedByParent, (std::vector<int>{6, 12}));
  EXPECT_TRUE(gone);
  EXPECT_EQ(destroyed, (std::vector<int>{6, 12, 18}));

  // A node outside the running scene: its timer waits and counts only time spent inside.
  auto owned = Node::create();
  owned->scheduleOnce(recorder(outside, frame()), 0.5f, "later");
  runFrames(100);
  EXPECT_TRUE(outside.empty());
  scene_->addChild(std::move(owned));
  runFrames(40);
  EXPECT_EQ(outside, std::vector<int>{130});
}

// A held timer neither fires nor counts as due, and keeps its place: let go from inside a frame,
// it fires in that frame when its place is still to come (an action, a timer of a node before
// it) and in the next when its place has passed, exactly as if it had been running all along.
TEST_F(SchedulerTest, AHeldTimerWaitsInItsPlaceAndFiresWhereItWouldHaveOnceLetGo) {
  Node* early = addNode();
  Node* watched = addNode();
  Node* late = addNode();
  std::vector<int> order, watchedFrames;
  early->schedule([&](float) { order.push_back(1); }, 0.0f, "e");
  watched->schedule([&](float) {
    order.push_back(2);
    watchedFrames.push_back(frame());
    watched->holdSchedule("w");  // looks once, then waits again
  }, 0.0f, "w");
  late->schedule([&](float) { order.push_back(3); }, 0.0f, "l");
  runFrame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // Held, not unscheduled, so that both nodes keep their places before and after the watch.
  early->holdSchedule("e");
  late->holdSchedule("l");
  runFrames(5);
  EXPECT_EQ(watchedFrames, std::vector<int>{1}) << "a held timer does not fire";
  EXPECT_EQ(director()->secondsUntilWork(), std::numeric_limits<double>::infinity())
      << "a held timer is no work: the window may sleep";
  EXPECT_TRUE(scheduler().isHeld(watched, "w"));

  struct Case {
    const char* what;
    std::function<void()> letGo;
    int expectedFrameAfter;  // 0: the same frame, 1: the next
  };
  const Case cases[] = {
      {"by an action", [&] { watched->runAction(CallFunc::create([&] { watched->letGoSchedule("w"); })); }, 0},
      {"by an earlier node's timer",
       [&] { early->scheduleOnce([&](float) { watched->letGoSchedule("w"); }, 0.0f, "go"); }, 0},
      {"by a later node's timer", [&] { late->scheduleOnce([&](float) { watched->letGoSchedule("w"); }, 0.0f, "go"); },
       1},
      {"between frames, as by a touch", [&] { watched->letGoSchedule("w"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    watchedFrames.clear();
    c.letGo();
    const int first = frame() + 1;
    runFrames(4);
    EXPECT_EQ(watchedFrames, std::vector<int>{first + c.expectedFrameAfter});
  }
  const uint64_t calls = scheduler().callsMade();
  runFrames(30);
  EXPECT_EQ(scheduler().callsMade(), calls) << "nothing fires on a still scene";
}

// Holding counts the timer's time out: a held delay resumes where it stood; rescheduling a held
// key gives a running timer; unknown keys are ignored.
TEST_F(SchedulerTest, AHeldDelayResumesWhereItStoodAndRescheduleReplacesTheHeldTimer) {
  Node* node = addNode();
  std::vector<int> fired;
  node->scheduleOnce(recorder(fired), 1.0f, "once");
  runFrames(30);
  node->holdSchedule("once");
  runFrames(100);
  EXPECT_TRUE(fired.empty());
  node->letGoSchedule("once");
  runFrames(40);
  EXPECT_EQ(fired, std::vector<int>{160}) << "30 frames before the hold, 30 after";

  std::vector<int> again;
  node->schedule(recorder(again), 0.0f, "every");
  node->holdSchedule("every");
  node->schedule(recorder(again), 0.0f, "every");
  runFrames(2);
  EXPECT_EQ(again.size(), 2u);
  node->holdSchedule("no such key");
  node->letGoSchedule("no such key");
  EXPECT_FALSE(scheduler().isHeld(node, "no such key"));
}

}  // namespace
}  // namespace engine
