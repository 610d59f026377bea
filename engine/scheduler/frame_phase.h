// Internal to the frame clock: which part of a frame is running, shared by the action manager and
// the scheduler (both driven by Director::mainLoop: actions first, then timers).
//
// The rule for anything started during a frame is the same for actions and timers: it gets its
// first dt in the next frame. A timer scheduled from an action's callback would otherwise get
// the current frame's dt from the timer update that follows, and come due one frame early. So
// the frame's updates are marked from the start of the actions' update to the end of the
// timers' update, and the scheduler holds back timers scheduled inside that span.
// (Code that steps an action manager without a scheduler after it leaves the span open, and
// a timer scheduled next is held back one update more: only the director's loop does both.)
#pragma once

namespace engine::detail {

// Called by ActionManager::update when it starts.
void beginFrameUpdates();
// Called by Scheduler::update when it ends.
void endFrameUpdates();
bool inFrameUpdates();

}  // namespace engine::detail
