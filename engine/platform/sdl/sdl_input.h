// Turns SDL's device events into the engine's input values: the mouse is one finger (touch id 0)
// and Escape / Backspace / the Android back key are KeyCode::Back.
//
//   left button down            touch began at the pointer (a finger still down from an up that
//                               never arrived is ended at its last point first)
//   motion with the left held   touch moved (no event when the point did not change)
//   left button up              touch ended
//   focus lost with it held     touch ended at the last point (scripts know no cancel)
//   key down / key up           key pressed / key released, for Back, Enter and Space only;
//                               auto-repeat is ignored
// Locations are window pixels, origin top left, as the dispatcher expects.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/events/touch.h"

namespace engine::sdl {

class MouseFinger {
 public:
  // Appends the input values that `event` makes (none for events that are not input).
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);
  // Ends a finger that is down (focus lost, window minimised).
  void release(std::vector<InputEvent>& out);
  bool isDown() const { return down_; }

 private:
  bool down_ = false;
  Vec2 last_;
};

KeyCode keyCodeFor(SDL_Keycode key);

// F3 pressed (not a repeat): the window's own key that shows or hides the frame-time readout. It
// is no game key, so MouseFinger never passes it on.
bool isFrameTimeToggle(const SDL_Event& event);

}  // namespace engine::sdl
