/*
 * Keeps one global pointer to the most recently constructed application, cleared when that same
 * object is destroyed.
 */
#include "engine/Application.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // An older instance destroyed after a newer one registered must leave the newer pointer alone.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

}  // namespace engine
