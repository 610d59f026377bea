/*
 * Builds SDL events by hand, passes them in order through MouseFinger::translate, and compares the
 * input events it appends with a short text form. The finger remembers between calls whether it is
 * down and where, so the outcome depends on the order of events. The F3 test also asks
 * isFrameTimeToggle about single key events. No window is opened.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

// SDL_Event is a union, so type has to name the same member that is filled in, here one of the two
// mouse button types.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// state is a mask of the buttons held during the motion, unlike the single button number in a
// press.
SDL_Event motion(int x, int y, Uint32 state) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// "B x y", "M x y", "E x y" for touches, "P key" / "R key" for keys.
std::string describe(const std::vector<InputEvent>& events) {
  std::string out;
  for (const auto& e : events) {
    if (!out.empty()) out += ", ";
    if (e.kind == InputEvent::Kind::Touch) {
      // Any other phase prints as C, which no expected text contains, so a cancelled touch in
      // place of an ended one fails the comparison.
      const char* p = e.phase == TouchPhase::Began   ? "B"
                      : e.phase == TouchPhase::Moved ? "M"
                      : e.phase == TouchPhase::Ended ? "E"
                                                     : "C";
      out += std::string(p) + " " + std::to_string(static_cast<int>(e.viewLocation.x)) + " " +
             std::to_string(static_cast<int>(e.viewLocation.y));
      EXPECT_EQ(e.touchId, 0);
    } else {
      out += e.kind == InputEvent::Kind::KeyPressed ? "P " : "R ";
      out += e.key == KeyCode::Back    ? "back"
             : e.key == KeyCode::Enter ? "enter"
             : e.key == KeyCode::Space ? "space"
                                       : "?";
    }
  }
  return out;
}

TEST(MouseFinger, TranslatesDeviceEventsToOneFinger) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::string expected;
  };
  // The repeated motion to 15 25 adds nothing, so four events give three. A finger ended without
  // its own release ends at its last known place: motion to 3 4 with no button held gives E 1 2,
  // and later motion does not start a new touch.
  const Case cases[] = {
      {"press, drag, release",
       {button(SDL_MOUSEBUTTONDOWN, 10, 20), motion(15, 25, SDL_BUTTON_LMASK),
        motion(15, 25, SDL_BUTTON_LMASK), button(SDL_MOUSEBUTTONUP, 30, 40)},
       "B 10 20, M 15 25, E 30 40"},
      {"motion without a press is no touch", {motion(5, 5, 0), button(SDL_MOUSEBUTTONUP, 5, 5)}, ""},
      {"other buttons are ignored",
       {button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), motion(2, 2, SDL_BUTTON_RMASK)},
       ""},
      {"a missed release ends the finger before the next press",
       {button(SDL_MOUSEBUTTONDOWN, 1, 2), button(SDL_MOUSEBUTTONDOWN, 7, 8)},
       "B 1 2, E 1 2, B 7 8"},
      {"motion after the button went up unseen ends the finger",
       {button(SDL_MOUSEBUTTONDOWN, 1, 2), motion(3, 4, 0), motion(5, 6, SDL_BUTTON_LMASK)},
       "B 1 2, E 1 2"},
      {"losing focus while held ends the finger",
       {button(SDL_MOUSEBUTTONDOWN, 4, 4), window(SDL_WINDOWEVENT_FOCUS_LOST),
        button(SDL_MOUSEBUTTONUP, 9, 9)},
       "B 4 4, E 4 4"},
      {"escape and backspace are back; repeats and other keys ignored",
       {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
        key(SDL_KEYUP, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_a), key(SDL_KEYUP, SDLK_RETURN)},
       "P back, R back, R back, R enter"},
  };
  for (const auto& c : cases) {
    // A new finger for each case, because some end with it still down: after B 7 8, the next
    // case's press would first add E 7 8.
    MouseFinger finger;
    std::vector<InputEvent> out;
    for (const auto& e : c.events) finger.translate(e, out);
    EXPECT_EQ(describe(out), c.expected) << c.name;
  }
}

TEST(MouseFinger, F3IsTheWindowsOwnToggleAndNoGameKey) {
  struct Case {
    SDL_Event event;
    bool toggles;
  };
  const Case cases[] = {
      {key(SDL_KEYDOWN, SDLK_F3), true},
      {key(SDL_KEYDOWN, SDLK_F3, 1), false},  // held down: one toggle, not one a repeat
      {key(SDL_KEYUP, SDLK_F3), false},
      {key(SDL_KEYDOWN, SDLK_F2), false},
      {key(SDL_KEYDOWN, SDLK_ESCAPE), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isFrameTimeToggle(c.event), c.toggles) << c.event.type << " " << c.event.key.keysym.sym;
    MouseFinger finger;
    std::vector<InputEvent> out;
    // Press, repeat and release of F3 all have to leave the list empty, including the two that do
    // not toggle.
    finger.translate(c.event, out);
    if (c.event.key.keysym.sym == SDLK_F3) {
      EXPECT_TRUE(out.empty()) << "F3 never reaches the game";
    }
  }
}

}  // namespace
}  // namespace engine::sdl
