// The engine demonstration as a program: the design space from the window's shape, then the
// demo scene.
#pragma once

#include "engine/application/application.h"

namespace demo {

class DemoApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
};

}  // namespace demo
