/*
 * Keeps the choice of opening screen out of the application class.
 */
#include "shell/first_scene.h"

#include "engine/scene/scene.h"
#include "screens/splash_screen.h"

std::unique_ptr<engine::Scene> makeFirstScene() { return SplashScreen::createScene(); }
