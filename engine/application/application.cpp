/*
 * Keeps the current application and the GL attributes in file-level variables; destroying an
 * application clears the pointer only while it still points at that one.
 */
#include "engine/application/application.h"

namespace engine {
namespace {

Application* g_application = nullptr;
GLContextAttrs g_glContextAttrs;

}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
  if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_glContextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return g_glContextAttrs; }

}  // namespace engine
