// Scene-graph node.
//
// Children are kept in one vector, sorted lazily (stable by z order, then order of arrival)
// before they are drawn or listed. The node-to-parent transform is cached and rebuilt when a
// geometry setter changed it; the world transform is rebuilt while visiting, only below nodes
// whose transform changed, and the change is handed down as kVisitTransformDirty so that
// sprites rebuild their vertices only when they moved.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
std::uint64_t gNextOrderOfArrival = 1;
std::size_t gLiveNodes = 0;

}  // namespace

Node::Node() {
    ++gLiveNodes;
}

Node::~Node() {
    --gLiveNodes;
    if (Director* director = Director::peekInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    for (Node* child : mChildren) {
        child->mParent = nullptr;
        child->release();
    }
    if (mUserObject) mUserObject->release();
}

std::size_t Node::getLiveCount() {
    return gLiveNodes;
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

void Node::setPosition(const Vec2& position) {
    if (mPosition == position) return;
    mPosition = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (mAnchorPoint == anchor) return;
    mAnchorPoint = anchor;
    markTransformDirty();
}

// The size enters the transform through the anchor offset (anchor times size), so a resize
// invalidates it just as a move does.
void Node::setContentSize(const Size& size) {
    if (mContentSize == size) return;
    mContentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    mScaleX = mScaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    mScaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    mScaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    constexpr float kDegreesToRadians = 0.017453292519943295f;
    mRotation = degrees;
    const float radians = -degrees * kDegreesToRadians;
    mRotationCos = std::cos(radians);
    mRotationSin = std::sin(radians);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    mIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setUserObject(Ref* object) {
    // Retaining before releasing matters when the same object is set again: releasing first could
    // destroy it if the node held the last reference.
    if (object) object->retain();
    if (mUserObject) mUserObject->release();
    mUserObject = object;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->mZOrder : 0, child ? child->mTag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->mTag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    insertChild(child, zOrder, tag);
}

void Node::insertChild(Node* child, int zOrder, int tag) {
    // Null, a child that already has a parent and the node itself are ignored silently. To move a
    // child, remove it from its old parent first.
    if (!child || child->mParent || child == this) return;
    child->retain();
    child->mZOrder = zOrder;
    child->mTag = tag;
    child->mOrderOfArrival = gNextOrderOfArrival++;
    child->mParent = this;
    // The child's last world transform was computed under another parent, or never, so it must be
    // rebuilt even if its own geometry did not change.
    child->markTransformDirty();
    mChildren.push_back(child);
    mReorderChildDirty = true;
    // The child is already listed and has its parent set, so its hooks see the finished tree. Both
    // hooks run back to back here, with no wait for a transition.
    if (mRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : mChildren)
        if (child->mTag == tag) return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return mChildren;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (mParent) mParent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    detachChild(static_cast<std::size_t>(it - mChildren.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // The qualified calls bypass virtual dispatch: overrides of getChildByTag or removeChild in a
    // subclass are not run from here.
    if (Node* child = Node::getChildByTag(tag)) Node::removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!mChildren.empty()) detachChild(mChildren.size() - 1, cleanup);
}

// The child leaves the list first but keeps its parent pointer until the hooks are done. A hook
// that calls removeFromParent therefore finds no entry and returns, so the reference is dropped
// once. The release comes last because it may destroy the child.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = mChildren[index];
    // Keep the child alive through its exit hooks and cleanup.
    mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->mRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, the actions and schedules of a child that was running stay registered but
    // paused by onExit, and resume if it enters again.
    if (cleanup) child->cleanup();
    child->mParent = nullptr;
    child->release();
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->mParent != this) return;
    child->mZOrder = zOrder;
    // A fresh number is taken even if z stays the same. With A (arrival 1) and B (arrival 2) both
    // at z 0, reordering A to 0 gives it 3, so it is now drawn after B.
    child->mOrderOfArrival = gNextOrderOfArrival++;
    mReorderChildDirty = true;
}

void Node::setZOrder(int zOrder) {
    if (mParent)
        mParent->reorderChild(this, zOrder);
    else
        mZOrder = zOrder;
}

void Node::sortAllChildren() const {
    if (!mReorderChildDirty) return;
    std::stable_sort(mChildren.begin(), mChildren.end(), [](const Node* a, const Node* b) {
        if (a->mZOrder != b->mZOrder) return a->mZOrder < b->mZOrder;
        return a->mOrderOfArrival < b->mOrderOfArrival;
    });
    mReorderChildDirty = false;
}

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their hooks enters at once,
    // and actions started there on this node are not created paused.
    mRunning = true;
    // A copy: hooks may add or remove children.
    std::vector<Node*> children = getChildren();
    // All children are retained before the first hook runs, since a hook may remove a sibling that
    // is still ahead in the copy. The parent check then skips that sibling, and the running check
    // skips one that has already entered.
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->mParent == this && !child->mRunning) child->onEnter();
        child->release();
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->mParent == this) child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->mParent == this) child->onExitTransitionDidStart();
        child->release();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added to this node by their hooks is not
    // entered.
    mRunning = false;
    std::vector<Node*> children = getChildren();
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->mParent == this && child->mRunning) child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    // Order does not matter here, so the list is copied without sorting. Cleanup leaves the
    // children attached and does not touch the running state.
    std::vector<Node*> children = mChildren;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        child->cleanup();
        child->release();
    }
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    if (!mVisible) {
        // The world transform was not refreshed; refresh it (and the subtree's) when it shows.
        if (parentFlags & kVisitTransformDirty) mTransformDirty = true;
        return;
    }
    std::uint32_t flags = parentFlags;
    // Once set, the flag goes down to the whole subtree, because a moved ancestor moves every
    // descendant.
    if (mTransformDirty) flags |= kVisitTransformDirty;
    if (flags & kVisitTransformDirty) mWorldTransform = parentTransform * nodeToParentTransform();
    // Only the world flag is cleared here. The local cache has its own flag because
    // nodeToParentTransform may refresh it between frames, while the world transform still waits
    // for a visit.
    mTransformDirty = false;

    sortAllChildren();
    std::size_t i = 0;
    const std::size_t n = mChildren.size();
    // With z orders -2, -1, 0 and 3 this loop stops at i = 2, the node draws itself, and the
    // second loop goes on from there. The count is taken up front, so drawing must not add or
    // remove children.
    for (; i < n && mChildren[i]->mZOrder < 0; ++i) mChildren[i]->visit(renderer, mWorldTransform, flags);
    draw(renderer, mWorldTransform, flags);
    for (; i < n; ++i) mChildren[i]->visit(renderer, mWorldTransform, flags);
}

void Node::draw(Renderer&, const AffineTransform&, std::uint32_t) {}

void Node::visitAsRoot(Renderer& renderer) {
    // The root's parent transform never changes, so only its own changes count.
    visit(renderer, AffineTransform::identity(), 0);
}

// Climbs the parents using their local transforms instead of the world transform of the last
// visit, so changes made since then are included.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With the anchor at (50, 25) points, a touch at (60, 25) in node space becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0.0f, 0.0f, mContentSize.width, mContentSize.height));
}

Action* Node::runAction(Action* action) {
    // The last argument asks for a paused start while the node is not running; onEnter resumes it
    // later. The schedule calls below follow the same rule.
    Director::getInstance()->getActionManager()->addAction(action, this, !mRunning);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    Director::getInstance()->getScheduler()->scheduleUpdateForTarget(this, priority, !mRunning);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdateForTarget(this);
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::kRepeatForever, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    Director::getInstance()->getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !mRunning);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // The repeat count excludes the first call, so 0 means a single call after the delay.
    schedule(selector, 0.0f, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    Director::getInstance()->getScheduler()->unscheduleSelector(selector, this);
}

void Node::unscheduleAllSelectors() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

void Node::update(float) {}

}  // namespace engine
