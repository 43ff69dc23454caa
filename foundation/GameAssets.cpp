#include "foundation/GameAssets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace GameAssets {

namespace {

/// The view whose definition was fixed at launch, and the choice made for it.
const engine::GLView* sChosenView = nullptr;
bool sChosenHD = false;

bool frameWantsHD(const engine::GLView& view) {
    const engine::Size& frame = view.getFrameSize();
    return frame.width >= kHighDefinitionThreshold || frame.height >= kHighDefinitionThreshold;
}

}  // namespace

bool useHD() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return false;
    if (view == sChosenView) return sChosenHD;
    return frameWantsHD(*view);
}

void chooseDefinition(const engine::GLView* view) {
    sChosenView = view;
    sChosenHD = view && frameWantsHD(*view);
}

void forgetDefinition() {
    sChosenView = nullptr;
    sChosenHD = false;
}

const char* convertFilename(const char* name) {
    std::string converted = name ? name : "";
    if (useHD()) {
        const std::size_t dot = converted.rfind('.');
        // A name without a dot stays unchanged, even in high definition.
        if (dot != std::string::npos) converted.insert(dot, "-hd");
    }
    // The local string dies on return, so the text is handed over to an engine string that
    // outlives this call.
    return engine::String::create(converted)->getCString();
}

bool loadSheets() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    for (const char* path : kSearchPaths) {
        const std::vector<std::string>& paths = files.getSearchPaths();
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) files.addSearchPath(path);
    }
    // All at once: their images are decoded side by side.
    std::vector<std::string> sheets;
    for (const char* sheet : kSpriteSheets) sheets.emplace_back(convertFilename(sheet));
    return engine::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(sheets);
}

}  // namespace GameAssets
