#include "app/first_scene.h"

#include "engine/scene/scene.h"

#if __has_include("screens/splash_screen.h")
#include "screens/splash_screen.h"

std::unique_ptr<engine::Scene> makeFirstScene() { return SplashScreen::createScene(); }
#endif
// Until the splash screen is built, the program supplies makeFirstScene itself.
