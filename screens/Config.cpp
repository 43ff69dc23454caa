#include "screens/Config.h"

#include <string>

#include "engine/base/String.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

Config* Config::mInstance = nullptr;

Config* Config::getInstance() {
    if (!mInstance) mInstance = new Config();
    return mInstance;
}

void Config::release() {
    Config* instance = mInstance;
    mInstance = nullptr;
    if (instance) instance->engine::Ref::release();
}

Config::~Config() {
    if (mInstance == this) mInstance = nullptr;
}

bool Config::useHD() const {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return false;
    const engine::Size& frame = view->getFrameSize();
    return frame.width >= kHighDefinitionThreshold || frame.height >= kHighDefinitionThreshold;
}

const char* Config::convertFilename(const char* name) const {
    std::string converted = name ? name : "";
    if (useHD()) {
        const std::size_t dot = converted.rfind('.');
        if (dot != std::string::npos) converted.insert(dot, "-hd");
    }
    return engine::String::create(converted)->getCString();
}
