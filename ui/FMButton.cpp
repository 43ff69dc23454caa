// Scale animations: the animated node is the background while "scale sprite only" is on (else
// the button). Every press, release or enable change stops the running scale-to tagged
// kScaleActionTag on that node before starting its own, so the newest animation always wins and
// starts from the scale reached so far.
//
// Child forwarding: while "scale sprite only" is on, children added to the button go into the
// background, and lookups, removals and reorders by tag or node look there. A node whose parent
// is the button itself (the background, or anything added before forwarding was on) is still
// removed and reordered by the button, so that the background's own removeFromParent and
// setZOrder keep working.
//
// Callbacks (press, release, activation) may remove the button from its menu; the button keeps
// itself alive until they return.
#include "ui/FMButton.h"

#include "audio/AudioManager.h"
#include "engine/actions/ScaleTo.h"
#include "ui/NodeUtils.h"

std::string FMButton::mDefaultActivateSound;

FMButton::FMButton() : mActivateSound(mDefaultActivateSound) {}

FMButton* FMButton::buttonWithBackground(engine::Node* background, engine::Ref* target,
                                         engine::SEL_MenuHandler selector) {
    auto* button = new FMButton();
    if (!button->initWithBackground(background, target, selector)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

void FMButton::setDefaultActivateSound(const char* name) {
    mDefaultActivateSound = name ? name : "";
}

void FMButton::setActivateSound(const char* name) {
    mActivateSound = name ? name : "";
}

bool FMButton::initWithBackground(engine::Node* background, engine::Ref* target, engine::SEL_MenuHandler selector) {
    if (!background || background->getParent()) return false;
    if (!initWithTarget(target, selector)) return false;
    engine::Node::addChild(background, kBackgroundZOrder);
    mSprite = background;
    mScaleSpriteOnly = true;
    setContentSize(background->getContentSize());
    return true;
}

void FMButton::setContentSize(const engine::Size& size) {
    engine::MenuItem::setContentSize(size);
    if (!mSprite) return;
    mSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    mSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
}

engine::Node* FMButton::animatedNode() {
    return forwardsChildren() ? mSprite.get() : this;
}

void FMButton::animateScale(float scale, float seconds) {
    engine::Node* node = animatedNode();
    node->stopActionByTag(kScaleActionTag);
    engine::ScaleTo* action = engine::ScaleTo::create(seconds, scale);
    action->setTag(kScaleActionTag);
    node->runAction(action);
}

void FMButton::notify(engine::Ref* target, engine::SEL_MenuHandler selector) {
    if (!mEnabled || !target || !selector) return;
    engine::RefPtr<FMButton> keepAlive(this);
    (target->*selector)(this);
}

void FMButton::selected() {
    engine::MenuItem::selected();
    animateScale(mSelectedScale, mSelectScaleDuration);
    notify(mPressTarget, mPressSelector);
}

void FMButton::unselected() {
    engine::MenuItem::unselected();
    animateScale(mUnselectedScale, mUnselectScaleDuration);
    notify(mReleaseTarget, mReleaseSelector);
}

void FMButton::activate() {
    if (mEnabled && !mActivateSound.empty()) AudioManager::getInstance()->playSFX(mActivateSound);
    engine::MenuItem::activate();
}

void FMButton::setEnabled(bool enabled) {
    engine::MenuItem::setEnabled(enabled);
    if (enabled)
        animateScale(mUnselectedScale, mUnselectScaleDuration);
    else
        animateScale(mDisabledScale, mDisabledScaleDuration);
}

void FMButton::setOpacity(std::uint8_t opacity) {
    mOpacity = opacity;
    if (forwardsChildren()) {
        NodeUtils::recursiveSetOpacity(mSprite.get(), opacity);
        return;
    }
    for (engine::Node* child : getChildren()) NodeUtils::recursiveSetOpacity(child, opacity);
}

void FMButton::setColor(const engine::Color3B& color) {
    mColor = color;
    if (forwardsChildren()) {
        NodeUtils::recursiveSetColor(mSprite.get(), color);
        return;
    }
    for (engine::Node* child : getChildren()) NodeUtils::recursiveSetColor(child, color);
}

engine::Node* FMButton::getChildByTag(int tag) const {
    return forwardsChildren() ? mSprite->getChildByTag(tag) : engine::Node::getChildByTag(tag);
}

void FMButton::addChild(engine::Node* child) {
    if (forwardsChildren())
        mSprite->addChild(child);
    else
        engine::Node::addChild(child);
}

void FMButton::addChild(engine::Node* child, int zOrder) {
    if (forwardsChildren())
        mSprite->addChild(child, zOrder);
    else
        engine::Node::addChild(child, zOrder);
}

void FMButton::addChild(engine::Node* child, int zOrder, int tag) {
    if (forwardsChildren())
        mSprite->addChild(child, zOrder, tag);
    else
        engine::Node::addChild(child, zOrder, tag);
}

void FMButton::removeChild(engine::Node* child, bool cleanup) {
    if (!child) return;
    if (forwardsChildren() && child->getParent() != this) {
        mSprite->removeChild(child, cleanup);
        return;
    }
    const bool wasSprite = child == mSprite.get();
    engine::Node::removeChild(child, cleanup);
    if (wasSprite && child->getParent() != this) mSprite.reset();
}

void FMButton::removeChildByTag(int tag, bool cleanup) {
    if (forwardsChildren()) {
        mSprite->removeChildByTag(tag, cleanup);
        return;
    }
    if (engine::Node* child = engine::Node::getChildByTag(tag)) removeChild(child, cleanup);
}

void FMButton::reorderChild(engine::Node* child, int zOrder) {
    if (forwardsChildren() && child && child->getParent() != this)
        mSprite->reorderChild(child, zOrder);
    else
        engine::Node::reorderChild(child, zOrder);
}

void FMButton::removeAllChildrenWithCleanup(bool cleanup) {
    engine::MenuItem::removeAllChildrenWithCleanup(cleanup);
    mSprite.reset();
}
