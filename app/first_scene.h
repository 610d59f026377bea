// The scene the program opens on: the splash screen.
#pragma once

#include <memory>

namespace engine {
class Scene;
}

// SplashScreen::createScene(). In a build without the menus (BW_HAVE_SPLASH unset) a plain
// dark stand-in scene, "FirstSceneStandIn", with one warning.
std::unique_ptr<engine::Scene> makeFirstScene();
