/*
 * Checks frame animations, the animation cache and the flip actions on a sprite whose shown frame
 * can be read back as an index. The fixture builds four small frames and one distinct original
 * frame, and most tests step an action by hand through play() and compare the resulting index list
 * with the expected one. One test runs through the Director's frame loop instead. Objects made by
 * create() are autoreleased, so whatever must outlast a pool clearing is held in a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "tests/support/DirectorFixture.h"

using namespace engine;

namespace {

/// A texture object without pixels: frames only need its identity, not GL.
class BlankTexture : public Texture2D {
public:
    static BlankTexture* create() {
        auto* texture = new BlankTexture();
        texture->autorelease();
        return texture;
    }
};

/// A sprite that counts the frames it is given.
class RecordingSprite : public Sprite {
public:
    static RecordingSprite* create(SpriteFrame* frame) {
        auto* sprite = new RecordingSprite();
        sprite->initWithSpriteFrame(frame);
        sprite->autorelease();
        // Cleared after initialization, so that a frame set while the sprite is being built does
        // not count.
        sprite->framesSet = 0;
        return sprite;
    }
    void setDisplayFrame(SpriteFrame* frame) override {
        ++framesSet;
        Sprite::setDisplayFrame(frame);
    }
    int framesSet = 0;
};

class AnimateTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        mTexture = BlankTexture::create();
        // This rectangle differs from those of the four frames below, which lets shown() tell the
        // original apart although all share one texture.
        mOriginal = SpriteFrame::create(mTexture.get(), Rect(0, 100, 30, 30));
        for (float x : {0.0f, 10.0f, 20.0f, 30.0f})
            mFrames.emplace_back(SpriteFrame::create(mTexture.get(), Rect(x, 0, 10, 10)));
        mSprite = RecordingSprite::create(mOriginal.get());
    }
    // Hands out raw pointers to the first `count` frames; mFrames keeps ownership. The index is
    // unchecked, so `count` must not exceed 4.
    std::vector<SpriteFrame*> frames(std::size_t count) const {
        std::vector<SpriteFrame*> result;
        for (std::size_t i = 0; i < count; ++i) result.push_back(mFrames[i].get());
        return result;
    }
    /// Index of the frame the sprite shows: 0-3, -1 for the original, -2 for anything else.
    int shown() const {
        for (std::size_t i = 0; i < mFrames.size(); ++i)
            if (mSprite->isFrameDisplayed(mFrames[i].get())) return static_cast<int>(i);
        return mSprite->isFrameDisplayed(mOriginal.get()) ? -1 : -2;
    }
    /// The frame shown after each step of `dt` until `action` is done (at most `limit` steps).
    std::vector<int> play(Action* action, float dt, int limit = 100) {
        std::vector<int> seen;
        action->startWithTarget(mSprite.get());
        for (int i = 0; i < limit && !action->isDone(); ++i) {
            action->step(dt);
            seen.push_back(shown());
        }
        // Stop is sent only after a natural end, and after the last entry was recorded, so a
        // change made by stop() shows up in shown() but not in the returned list.
        if (action->isDone()) action->stop();
        return seen;
    }

    RefPtr<Texture2D> mTexture;
    RefPtr<SpriteFrame> mOriginal;
    std::vector<RefPtr<SpriteFrame>> mFrames;
    RefPtr<RecordingSprite> mSprite;
};

}  // namespace

TEST_F(AnimateTest, ShowsEachFrameFromItsStartTimeInOrder) {
    Animate* animate = Animate::create(Animation::createWithSpriteFrames(frames(4), 0.25f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
    // Frames start at 0, 0.25, 0.5 and 0.75 s. The steps reach 0.125 (frame 0), 0.25 and 0.375
    // (frame 1), 0.5 and 0.625 (frame 2), then 0.75, 0.875 and 1.0 (frame 3).
    EXPECT_EQ(play(animate, 0.125f), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3}));
    // Eight steps but four calls: a step that stays within the same frame must not set it again.
    EXPECT_EQ(mSprite->framesSet, 4);
    EXPECT_EQ(shown(), 3);
}

TEST_F(AnimateTest, TimingFollowsLoopsAndDelayUnits) {
    struct Case {
        const char* name;
        Animation* animation;
        float dt;
        std::vector<int> expected;
    };
    Animation* looped = Animation::createWithSpriteFrames(frames(2), 0.25f, 3);
    Animation* weighted = Animation::create();
    weighted->addSpriteFrame(mFrames[0].get(), 1.0f);
    weighted->addSpriteFrame(mFrames[1].get(), 3.0f);
    weighted->addSpriteFrame(mFrames[2].get(), 2.0f);
    // Units 1, 3 and 2 at 0.125 s each put the frame starts at 0, 0.125 and 0.5 s and the end at
    // 0.75 s. Steps of 0.09375 s fall between those starts, and the eighth lands exactly on the
    // end.
    weighted->setDelayPerUnit(0.125f);
    const Case cases[] = {
        {"three loops", looped, 0.125f, {0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1}},
        {"delay units", weighted, 0.09375f, {0, 1, 1, 1, 1, 2, 2, 2}},
        {"one big step shows the last frame", Animation::createWithSpriteFrames(frames(4), 0.25f), 5.0f, {3}},
    };
    for (const Case& c : cases) {
        // The count restarts for each case, so the check after the loop sees only the last one,
        // the single big step. That case must stay last.
        mSprite->framesSet = 0;
        EXPECT_EQ(play(Animate::create(c.animation), c.dt), c.expected) << c.name;
    }
    EXPECT_FLOAT_EQ(Animate::create(looped)->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(Animate::create(weighted)->getDuration(), 0.75f);
    EXPECT_EQ(mSprite->framesSet, 1) << "a skipped frame is never set";
}

TEST_F(AnimateTest, RestoresTheOriginalFrameOnlyWhenAsked) {
    Animation* animation = Animation::createWithSpriteFrames(frames(3), 0.1f);
    play(Animate::create(animation), 0.1f);
    EXPECT_EQ(shown(), 2);

    // Puts the original back first, because the run above left frame 2 showing and the restored
    // frame is the one present at the start.
    mSprite->setDisplayFrame(mOriginal.get());
    animation->setRestoreOriginalFrame(true);
    EXPECT_EQ(play(Animate::create(animation), 0.1f), (std::vector<int>{0, 1, 2}));
    // The list above still ends with 2, so the original returns only when play() calls stop().
    EXPECT_EQ(shown(), -1);
}

TEST_F(AnimateTest, RunsInTheFrameLoopAndRepeatsWithoutEnd) {
    Scene* scene = Scene::create();
    scene->addChild(mSprite.get());
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->setFixedDeltaTime(0.1f);
    runFrames(1);
    // One round lasts 0.4 s, or four fixed steps of 0.1 s. Frame 1 appears on the second step, and
    // the fourth both ends the round and shows frame 0 of the next.
    mSprite->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames(2), 0.2f))));
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        runFrames(1);
        seen.push_back(shown());
    }
    // Each round starts again at its first frame the moment the previous one ends.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0}));
}

TEST_F(AnimateTest, ReverseCloneAndOtherTargets) {
    Animation* animation = Animation::createWithSpriteFrames(frames(3), 0.25f);
    EXPECT_EQ(play(Animate::create(animation)->reverse(), 0.125f), (std::vector<int>{2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(play(Animate::create(animation)->clone(), 0.125f), (std::vector<int>{0, 1, 1, 2, 2, 2}));
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    // A node that is not a sprite has no frame to set; the action must still run through its 0.75
    // s and finish.
    Node* plain = Node::create();
    Animate* onPlain = Animate::create(animation);
    onPlain->startWithTarget(plain);
    onPlain->step(1.0f);
    EXPECT_TRUE(onPlain->isDone());
    onPlain->stop();

    mSprite->setDisplayFrame(mOriginal.get());
    Animate* empty = Animate::create(Animation::create());
    // Without frames the action is done after one step, and the sprite keeps what it showed.
    EXPECT_EQ(play(empty, 0.1f), (std::vector<int>{-1}));
}

TEST_F(AnimateTest, AnimationCacheKeepsAnimationsByName) {
    AnimationCache& cache = AnimationCache::getInstance();
    Animation* tap = Animation::createWithSpriteFrames(frames(2), 0.2f);
    RefPtr<Animation> other(Animation::createWithSpriteFrames(frames(1), 0.5f));
    cache.addAnimation(tap, "tap");
    // Drops the pool's references. From here `tap` lives only through the cache, while `other` is
    // also held by its RefPtr, so the lookup proves that the cache retains what it stores.
    AutoreleasePool::getInstance().clear();
    ASSERT_EQ(cache.animationByName("tap"), tap);
    EXPECT_EQ(tap->getFrameCount(), 2u);
    // A second add under the same name replaces the entry. `tap` may be gone afterwards and is not
    // used again.
    cache.addAnimation(other.get(), "tap");
    EXPECT_EQ(cache.animationByName("tap"), other.get());
    EXPECT_EQ(cache.animationByName("missing"), nullptr);
    cache.removeAnimationByName("tap");
    EXPECT_EQ(cache.animationByName("tap"), nullptr);
    cache.addAnimation(other.get(), "a");
    cache.addAnimation(other.get(), "b");
    cache.removeAllAnimations();
    EXPECT_EQ(cache.getAnimationCount(), 0u);
    // The cache is a singleton, so it is destroyed here to keep its state out of later tests.
    AnimationCache::destroyInstance();
}

TEST_F(AnimateTest, FlipActionsSetTheSpriteFlipAndReverseIt) {
    FlipX* flipX = FlipX::create(true);
    FlipY* flipY = FlipY::create(true);
    // The vector type is spelled out because a bare braced list of FlipX* and FlipY* has no common
    // type to deduce.
    for (ActionInstant* action : std::vector<ActionInstant*>{flipX, flipY}) {
        action->startWithTarget(mSprite.get());
        action->step(0.0f);
    }
    EXPECT_TRUE(mSprite->isFlipX());
    EXPECT_TRUE(mSprite->isFlipY());
    for (ActionInstant* action : std::vector<ActionInstant*>{flipX->reverse(), flipY->reverse()}) {
        action->startWithTarget(mSprite.get());
        action->step(0.0f);
    }
    EXPECT_FALSE(mSprite->isFlipX());
    EXPECT_FALSE(mSprite->isFlipY());
    Node* plain = Node::create();
    flipX->startWithTarget(plain);
    flipX->step(0.0f);
    EXPECT_TRUE(flipX->isDone());
}
