/*
 * Translates SDL events into InputEvent values appended to the caller's list, treating the left
 * mouse button as a single finger. MouseFinger keeps whether that finger is down and its last
 * point; every path that lifts it clears the flag, so each Began is followed by one Ended before
 * the next Began. Recognised keys carry no such state and pass straight through.
 */
#include "engine/platform/sdl/sdl_input.h"

namespace engine::sdl {
namespace {

InputEvent touch(TouchPhase phase, Vec2 at) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.phase = phase;
  e.touchId = 0;
  e.viewLocation = at;
  return e;
}

}  // namespace

// Several physical keys share one code, so pressing Escape while Backspace is held gives two Back
// presses in a row.
KeyCode keyCodeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Enter;
    case SDLK_SPACE:
      return KeyCode::Space;
    default:
      return KeyCode::None;
  }
}

// Clearing the flag makes a second call do nothing: losing focus and then being minimised yields
// one Ended.
void MouseFinger::release(std::vector<InputEvent>& out) {
  if (!down_) return;
  down_ = false;
  out.push_back(touch(TouchPhase::Ended, last_));
}

void MouseFinger::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) return;
      release(out);
      down_ = true;
      last_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      out.push_back(touch(TouchPhase::Began, last_));
      return;
    }
    case SDL_MOUSEMOTION: {
      if (!down_) return;
      if (!(event.motion.state & SDL_BUTTON_LMASK)) {
        release(out);  // the button went up where we could not see it
        return;
      }
      Vec2 at{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
      if (at == last_) return;
      last_ = at;
      out.push_back(touch(TouchPhase::Moved, at));
      return;
    }
    case SDL_MOUSEBUTTONUP: {
      // After release() has ended the touch, the real button-up arrives with down_ false and adds
      // nothing.
      if (event.button.button != SDL_BUTTON_LEFT || !down_) return;
      down_ = false;
      last_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      out.push_back(touch(TouchPhase::Ended, last_));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return;
      KeyCode key = keyCodeFor(event.key.keysym.sym);
      if (key == KeyCode::None) return;
      InputEvent e;
      e.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
      e.key = key;
      out.push_back(e);
      return;
    }
    case SDL_WINDOWEVENT: {
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        release(out);
      return;
    }
    default:
      return;
  }
}

bool isFrameTimeToggle(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F3;
}

}  // namespace engine::sdl
