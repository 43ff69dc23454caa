// Decorations: small buried objects in the dirt beside the walls. The generator offers one span
// of a few wall segments at a time (two corner points); one span in five stays empty. The band
// between the screen edge and the span's wall side, as high as the span, takes the first
// catalogue entry that fits in the freshly shuffled catalogue, at a random place wholly inside
// the band. The shuffle draws from the game's shared random source, so a seeded run lays the
// same decorations on every platform.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/Utils.h"
#include "run/Tunnel.h"
#include "ui/NodeUtils.h"

namespace {

const char* const kDecorationFrames[] = {"scene_boot.png", "scene_chest.png", "scene_dino.png", "scene_gem.png",
                                         "scene_key.png",  "scene_mole.png",  "scene_upipe.png"};
constexpr float kEmptySpanChance = 0.2f;
constexpr float kOpacityRounding = 0.49f;
constexpr float kFullOpacity = 255.0f;

/// Fisher-Yates shuffle on the game's shared generator: one generateInt per position, from the
/// last one down, so the order is the same on every platform for the same seed.
template <class T>
void shuffleShared(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        const int j = Utils::generateInt(0, i + 1);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}

}  // namespace

void Tunnel::initDecorations() {
    for (const char* name : kDecorationFrames) addDecorationInfo(name);
    engine::SpriteFrame* first = engine::SpriteFrameCache::getInstance().spriteFrameByName(kDecorationFrames[0]);
    if (first == nullptr) return;
    mDecorationBatch = engine::SpriteBatchNode::createWithTexture(first->getTexture(), kBatchCapacity);
    if (mDecorationBatch != nullptr) addChild(mDecorationBatch, kDecorationBatchZ);
}

void Tunnel::addDecorationInfo(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(name);
    if (frame == nullptr) return;
    mDecorationInfos.push_back({name, frame->getRect().size});
}

void Tunnel::addDecoration(const engine::Vec2& corner1, const engine::Vec2& corner2, int side) {
    if (mDecorationBatch == nullptr) return;
    if (Utils::generateFloat(0.0f, 1.0f) < kEmptySpanChance) return;

    float lo, hi;
    if (side == Left) {
        lo = 0.0f;
        hi = std::min(corner1.x, corner2.x);
    } else {
        lo = std::max(corner1.x, corner2.x);
        hi = windowWidth();
    }
    const float bottom = std::min(corner1.y, corner2.y);
    const float top = std::max(corner1.y, corner2.y);

    shuffleShared(mDecorationInfos);
    for (const DecorationInfo& info : mDecorationInfos) {
        if (info.size.width > hi - lo || info.size.height > top - bottom) continue;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(info.name);
        if (sprite == nullptr) return;
        const float x = Utils::generateFloat(lo + info.size.width * 0.5f, hi - info.size.width * 0.5f);
        const float y = Utils::generateFloat(bottom + info.size.height * 0.5f, top - info.size.height * 0.5f);
        sprite->setPosition(x, y);
        mDecorationBatch->addChild(sprite, 0);
        mFadedOpacity = -1;
        mDecorations.emplace_back(sprite);
        return;
    }
}

void Tunnel::cullDecorations(float viewTop, const engine::AffineTransform& worldToTunnel) {
    auto gone = std::stable_partition(
        mDecorations.begin(), mDecorations.end(),
        [&](const engine::RefPtr<engine::Sprite>& s) { return !isAboveView(s.get(), viewTop, worldToTunnel); });
    for (auto it = gone; it != mDecorations.end(); ++it) (*it)->removeFromParentAndCleanup(true);
    mDecorations.erase(gone, mDecorations.end());
}

void Tunnel::fadeDecorations() {
    if (mDecorationBatch == nullptr) return;
    const auto opacity = static_cast<std::uint8_t>(static_cast<int>(mOpenFactor * kFullOpacity + kOpacityRounding));
    // Nothing to do while the opacity holds and no decoration came since it was set.
    if (opacity == mFadedOpacity) return;
    NodeUtils::recursiveSetOpacity(mDecorationBatch, opacity);
    mFadedOpacity = opacity;
}
