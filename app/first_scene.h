// The scene the program opens on: the splash screen.
#pragma once

#include <memory>

namespace engine {
class Scene;
}

// Defined with the splash screen: SplashScreen::createScene().
std::unique_ptr<engine::Scene> makeFirstScene();
