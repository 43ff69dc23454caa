/*
 * Maps names to retained animations behind a single instance that is built lazily and can be torn
 * down on request.
 */
#include "engine/actions/AnimationCache.h"

#include "engine/actions/Animation.h"

namespace engine {

AnimationCache* AnimationCache::mInstance = nullptr;

AnimationCache& AnimationCache::getInstance() {
    if (!mInstance) mInstance = new AnimationCache();
    return *mInstance;
}

void AnimationCache::destroyInstance() {
    delete mInstance;
    // Reset so that the next getInstance() builds a fresh, empty cache instead of returning a
    // deleted one.
    mInstance = nullptr;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        mAnimations.erase(name);
        return;
    }
    mAnimations[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = mAnimations.find(name);
    // The pointer is borrowed: a caller that keeps it beyond the entry's life must retain it.
    return it == mAnimations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    mAnimations.erase(name);
}

}  // namespace engine
