// The scene the program opens on: the splash screen.
#pragma once

#include <memory>

namespace engine {
class Scene;
}

// SplashScreen::createScene().
std::unique_ptr<engine::Scene> makeFirstScene();
