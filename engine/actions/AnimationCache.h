#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Animation;

/// Animations by name, kept (retained) until removed.
class AnimationCache {
public:
    /// The cache, created on first use.
    static AnimationCache& getInstance();
    /// Destroys the cache and releases its animations.
    static void destroyInstance();

    /// Stores `animation` under `name`, replacing what was there; null removes the entry.
    void addAnimation(Animation* animation, const std::string& name);
    /// The animation called `name`, or null.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations() { mAnimations.clear(); }
    std::size_t getAnimationCount() const { return mAnimations.size(); }

private:
    AnimationCache() = default;

    static AnimationCache* mInstance;
    std::map<std::string, RefPtr<Animation>> mAnimations;
};

}  // namespace engine
