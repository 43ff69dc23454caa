#include "screens/GameResources.h"

#include "engine/sprite/SpriteFrameCache.h"
#include "screens/Config.h"

bool loadGameSheets() {
    bool allLoaded = true;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kGameSheets) {
        if (!cache.addSpriteFramesWithFile(Config::getInstance()->convertFilename(sheet))) allLoaded = false;
    }
    return allLoaded;
}
