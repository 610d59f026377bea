// Input as data: the few value types that the platform backends make and that tests and replays
// inject.
#pragma once

#include "engine/base/math.h"

namespace engine {

// A finger on the screen. Locations in view coordinates are window pixels with the origin at the
// top left; getLocation() and getPreviousLocation() are the same points in design coordinates.
class Touch {
 public:
  Touch() = default;
  Touch(int id, Vec2 viewLocation) : id_(id), start_(viewLocation), current_(viewLocation), previous_(viewLocation) {}

  int getId() const { return id_; }
  Vec2 getLocationInView() const { return current_; }
  Vec2 getPreviousLocationInView() const { return previous_; }
  Vec2 getStartLocationInView() const { return start_; }
  Vec2 getLocation() const;
  Vec2 getPreviousLocation() const;
  Vec2 getStartLocation() const;
  Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

  void moveTo(Vec2 viewLocation) {
    previous_ = current_;
    current_ = viewLocation;
  }

 private:
  int id_ = 0;
  Vec2 start_, current_, previous_;
};

enum class KeyCode {
  None,
  Back,  // the platform's back key: Escape or Backspace on the desktop
  Enter,
  Space,
  Other,
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One input event as the platform hands it over (view coordinates).
struct InputEvent {
  enum class Kind { Touch, KeyReleased, KeyPressed } kind = Kind::Touch;
  TouchPhase phase = TouchPhase::Began;
  int touchId = 0;
  Vec2 viewLocation;
  KeyCode key = KeyCode::None;
};

}  // namespace engine
