// Input as data: the few value types that the platform backends make and that tests and replays
// inject, and the view space that turns a touch's window pixels into design units.
#pragma once

#include "engine/base/math.h"

namespace engine {

// Maps window pixels (origin top left, y down) to design units (origin bottom left, y up). The
// director's instance is the view space of the running program, installed while it exists.
class ViewSpace {
 public:
  virtual Vec2 viewToDesign(Vec2 viewPoint) const = 0;

 protected:
  ~ViewSpace() = default;
};

// The view space every touch reports its design locations in, asked at each call (so a window
// resized between two reads of a touch maps both with its current size). `space` stays the
// caller's; nullptr removes it, and then design locations are the view locations.
void setTouchViewSpace(const ViewSpace* space);
const ViewSpace* touchViewSpace();

// A finger on the screen. Locations in view coordinates are window pixels with the origin at the
// top left; getLocation() and getPreviousLocation() are the same points in design coordinates
// (through the installed view space).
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
