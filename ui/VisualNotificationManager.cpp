// The banner queue. One banner node serves every banner: it rests invisible below the bottom
// edge of the screen; showing a banner swaps its content, fits the background to it (content
// wider than the default area widens the background by its excess), and runs slide in - stay -
// slide out - hide - show the next. Whether a banner is on its way is whether the node runs an
// action, so a banner queued meanwhile waits for the running one to end.
//
// A banner node built before a delegate was set has no background; it gets one from the delegate
// when the first banner is shown.
#include "ui/VisualNotificationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/ToggleVisibility.h"
#include "engine/scene/Director.h"
#include "ui/RGBANode.h"
#include "ui/VisualNotificationDelegate.h"

VisualNotificationManager* VisualNotificationManager::mInstance = nullptr;

VisualNotificationManager* VisualNotificationManager::getInstance() {
    if (mInstance == nullptr) mInstance = new VisualNotificationManager();
    return mInstance;
}

void VisualNotificationManager::release() {
    VisualNotificationManager* manager = mInstance;
    mInstance = nullptr;
    if (!manager) return;
    if (engine::Node* banner = manager->getBannerNode()) {
        banner->stopAllActions();
        engine::Director::getInstance()->setNotificationNode(nullptr);
    }
    manager->mQueue.clear();
    manager->mBanner.reset();
    manager->engine::Ref::release();
}

engine::Node* VisualNotificationManager::getBannerNode() const {
    engine::Director* director = engine::Director::peekInstance();
    if (!director || !mBanner || director->getNotificationNode() != mBanner.get()) return nullptr;
    return mBanner.get();
}

void VisualNotificationManager::createParentNode() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size outer(kOuterWidthShare * window.width, kOuterHeightShare * window.height);
    mInnerSize = engine::Size(kInnerWidthShare * outer.width, kInnerHeightShare * outer.height);
    mMarginSize = engine::Size(outer.width - mInnerSize.width, outer.height - mInnerSize.height);
    mHiddenPosition = engine::Vec2(window.width / 2.0f, -outer.height);
    mShownPosition = engine::Vec2(window.width / 2.0f, 0.0f);

    RGBANode* banner = RGBANode::node();
    banner->setContentSize(outer);
    banner->setPosition(mHiddenPosition);
    banner->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    banner->setVisible(false);
    mBanner = banner;
    backgroundOf(banner);
    // Installing it runs its enter hooks, so its actions run although it belongs to no scene.
    engine::Director::getInstance()->setNotificationNode(banner);
}

engine::Node* VisualNotificationManager::backgroundOf(engine::Node* banner) {
    if (engine::Node* back = banner->getChildByTag(kBackgroundTag)) return back;
    if (!mDelegate) return nullptr;
    const engine::Size outer = banner->getContentSize();
    engine::Node* back = mDelegate->createNotificationBack(outer, mInnerSize);
    if (!back) return nullptr;
    back->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    back->setPosition(engine::Vec2(outer.width / 2.0f, outer.height / 2.0f));
    banner->addChild(back, kBackgroundZ, kBackgroundTag);
    return back;
}

void VisualNotificationManager::addNode(engine::Node* content, float duration) {
    if (!content) return;
    // A time that is no time (negative, not a number) shows the banner for none.
    mQueue.push_back({content, std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f});
    engine::Node* banner = getBannerNode();
    if (!banner) {
        createParentNode();
        banner = getBannerNode();
    }
    if (banner && banner->numberOfRunningActions() == 0) showNext();
}

void VisualNotificationManager::showNext() {
    if (mQueue.empty() || !mDelegate) return;
    engine::Node* banner = getBannerNode();
    if (!banner) {
        createParentNode();
        banner = getBannerNode();
    }
    banner->removeChildByTag(kContentTag, true);
    const QueuedBanner next = mQueue.front();
    mQueue.pop_front();
    engine::Node* content = next.content.get();

    const float contentWidth = content->getContentSize().width * std::fabs(content->getScaleX());
    const float width = std::max(mInnerSize.width, contentWidth + kContentPadding);
    const engine::Size inner(width, mInnerSize.height);
    const engine::Size outer(width + mMarginSize.width, inner.height + mMarginSize.height);
    engine::Node* back = backgroundOf(banner);
    mDelegate->resizeNotificationBack(back, outer, inner);
    const engine::Size backSize = back ? back->getContentSize() : outer;
    banner->setContentSize(backSize);
    if (back) back->setPosition(engine::Vec2(backSize.width / 2.0f, backSize.height / 2.0f));

    if (content->getParent()) content->removeFromParentAndCleanup(true);
    content->setPosition(engine::Vec2(kContentX * backSize.width, kContentY * backSize.height));
    banner->addChild(content, kContentZ, kContentTag);

    banner->setVisible(true);
    banner->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(kSlideTime, mShownPosition), kSlideEaseRate),
        engine::DelayTime::create(next.duration),
        engine::EaseIn::create(engine::MoveTo::create(kSlideTime, mHiddenPosition), kSlideEaseRate),
        engine::ToggleVisibility::create(),
        engine::CallFunc::create(this, engine::callFuncSelector(&VisualNotificationManager::showNext))));
}
