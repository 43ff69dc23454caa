/*
 * Publishes the most recently constructed application through a non-owning global pointer.
 */
#include "engine/platform/Application.h"

namespace engine {

namespace {
Application* gApplication = nullptr;
}

Application::Application() {
    gApplication = this;
}

Application::~Application() {
    // A later instance may hold the pointer; leave it then.
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() {
    return gApplication;
}

}  // namespace engine
