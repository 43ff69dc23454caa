#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Touch;

/// Flags handed down the tree while visiting.
enum VisitFlags : std::uint32_t {
    /// The world transform of the node changed since the last visit.
    kVisitTransformDirty = 1u << 0,
};

/// A node of the scene graph.
///
/// Geometry is in points, origin bottom left, y up; rotation in degrees, clockwise positive.
/// The transform to the parent is
///   translate(position) * rotate(-rotation) * scale(scaleX, scaleY) * translate(-anchor * size),
/// except that nodes which ignore the anchor for their position (scenes, layers) leave out the
/// last factor. Children are kept ordered by z order, equal z in the order they were added.
/// Children, running actions and scheduled selectors retain what they hold; the node owns its
/// children (it releases them when they are removed or when it dies).
class Node : public Ref {
public:
    /// Tag of a node that has none.
    static constexpr int kInvalidTag = -1;

    /// An autoreleased empty node, or null when init fails.
    static Node* create();
    /// Initialises the node; subclasses extend it. Returns false on failure.
    virtual bool init();
    ~Node() override;

    /// Where the anchor point sits in the parent's space, points.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return mPosition; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    void setPositionX(float x) { setPosition(Vec2(x, mPosition.y)); }
    void setPositionY(float y) { setPosition(Vec2(mPosition.x, y)); }

    /// Anchor point in units of the content size ((0.5, 0.5) is the centre).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    /// The anchor point in points of the node's own space.
    Vec2 getAnchorPointInPoints() const {
        return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return mContentSize; }

    /// Sets both scale factors.
    virtual void setScale(float scale);
    /// The x scale (both are usually equal).
    float getScale() const { return mScaleX; }
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    /// Rotation in degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return mRotation; }
    virtual void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }
    /// Depth written into the z coordinate of the node's vertices (no depth test by default).
    virtual void setVertexZ(float z) { mVertexZ = z; }
    float getVertexZ() const { return mVertexZ; }
    /// When true (scenes and layers) the node is placed as if its anchor were (0, 0).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchorPointForPosition; }

    /// Adds `child` at its own z order, with its own tag. A child added to a running node
    /// enters at once. The child must not have a parent.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// The first child with `tag`, or null.
    virtual Node* getChildByTag(int tag) const;
    /// Children in drawing order (z order, then arrival).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return mChildren.size(); }
    /// Nodes of the process created and not yet destroyed (what a leak check watches).
    static std::size_t getLiveCount();
    Node* getParent() const { return mParent; }

    /// Removes this node from its parent, with cleanup.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    /// Removes `child`; with `cleanup` its actions and schedules (and its children's) stop.
    /// The child exits first when it was running.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Gives `child` a new z order; it is drawn after (in front of) the children that already
    /// have that z.
    virtual void reorderChild(Node* child, int zOrder);
    /// Sorts the children by z order and arrival if a change asked for it.
    void sortAllChildren() const;

    /// Drawing order among the siblings: lower first; below 0 behind the parent.
    int getZOrder() const { return mZOrder; }
    /// Changes the z order, through the parent's reorderChild when there is a parent.
    void setZOrder(int zOrder);
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    /// Opaque pointer for the owner's use; not retained.
    void* getUserData() const { return mUserData; }
    void setUserData(void* data) { mUserData = data; }
    /// An engine object kept with the node (retained).
    Ref* getUserObject() const { return mUserObject; }
    void setUserObject(Ref* object);

    /// Called when the node becomes part of the running scene (recursively, parent first).
    /// Resumes the node's actions and scheduled selectors.
    virtual void onEnter();
    /// Called after the scene's entry transition has finished (recursively).
    virtual void onEnterTransitionDidFinish();
    /// Called when the scene's exit transition starts (recursively).
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene (recursively, children first).
    /// Pauses its actions and scheduled selectors.
    virtual void onExit();
    bool isRunning() const { return mRunning; }
    /// Stops the node's actions and scheduled selectors, and its children's.
    virtual void cleanup();

    /// Draws the subtree when visible: children with z < 0, the node's own draw, the others.
    /// `parentTransform` is the parent's node-to-world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags);
    /// Draws the node itself; `transform` is its node-to-world transform. Nothing by default.
    virtual void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags);
    /// Visits this node as the root of a frame (identity parent transform).
    void visitAsRoot(Renderer& renderer);

    /// The node's transform to its parent's space and to world space, and their inverses.
    const AffineTransform& nodeToParentTransform() const {
        // Inline, so that a caller that goes on with the transform (a sprite writing its quad)
        // keeps the fresh values in registers instead of reading them back at once.
        if (mParentTransformCacheDirty) rebuildNodeToParentTransform();
        return mTransform;
    }
    /// The same transform as a value: a caller that goes on with it right after it was rebuilt
    /// works from the computed values, not from the cache just written.
    AffineTransform nodeToParentTransformValue() const {
        if (!mParentTransformCacheDirty) return mTransform;
        return rebuildNodeToParentTransform();
    }
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    /// A world point in the node's space (origin at the node's bottom-left corner).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// A point of the node's space in world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// As convertToNodeSpace, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    /// As convertToWorldSpace, for a point relative to the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The touch's location in the node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// The node's rectangle (0, 0, content size) in the parent's space (bounding box).
    Rect boundingBox() const;
    /// The node-to-world transform computed during the last visit.
    const AffineTransform& getWorldTransformOfLastVisit() const { return mWorldTransform; }

    /// Starts `action` on this node (it takes its first step at the action manager's next
    /// run) and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    /// Calls update(dt) every frame while the node runs (priority 0).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    /// Lower priorities are updated first; equal priorities in the order of scheduling.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    /// Calls `selector` on this node every `interval` seconds (every frame for 0), `repeat`
    /// more times after the first (kRepeatForever for ever), the first time after `delay`.
    void schedule(SEL_SCHEDULE selector, float interval = 0.0f);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    /// Pauses the node's actions and scheduled selectors (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    /// The per-frame update, `dt` in seconds.
    virtual void update(float dt);

    /// Order of arrival among siblings; used to keep equal z orders stable.
    std::uint64_t getOrderOfArrival() const { return mOrderOfArrival; }

    Node();

protected:
    /// Recomputes the cached node-to-parent transform from position, rotation, scale and anchor;
    /// returns it.
    AffineTransform rebuildNodeToParentTransform() const {
        const float c = mRotationCos, s = mRotationSin;
        AffineTransform t;
        t.a = c * mScaleX;
        t.b = s * mScaleX;
        t.c = -s * mScaleY;
        t.d = c * mScaleY;
        t.tx = mPosition.x;
        t.ty = mPosition.y;
        if (!mIgnoreAnchorPointForPosition) {
            const Vec2 anchor = getAnchorPointInPoints();
            t.tx -= t.a * anchor.x + t.c * anchor.y;
            t.ty -= t.b * anchor.x + t.d * anchor.y;
        }
        mTransform = t;
        mParentTransformCacheDirty = false;
        return t;
    }
    /// Marks the transform (and the transforms of all descendants) as changed.
    void markTransformDirty() {
        mTransformDirty = true;
        mParentTransformCacheDirty = true;
    }
    bool isTransformDirty() const { return mTransformDirty; }
    /// Inserts `child` in order; the tree's shared part of addChild.
    void insertChild(Node* child, int zOrder, int tag);
    /// Detaches `child` at index `index` (exit, cleanup, release).
    void detachChild(std::size_t index, bool cleanup);

    // What a frame reads and writes of every node comes first and together (a geometry setter
    // and its dirty flags share one cache line; the visit's transforms follow), the rest after.
    Vec2 mPosition;
    Vec2 mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mRotation = 0.0f;
    // The rotation's cosine and sine, kept by setRotation: a node that moves without turning
    // rebuilds its transform without them (sin(-0) is -0, as the rebuild computed it before).
    float mRotationCos = 1.0f;
    float mRotationSin = -0.0f;
    float mVertexZ = 0.0f;
    bool mVisible = true;
    bool mIgnoreAnchorPointForPosition = false;
    mutable bool mTransformDirty = true;
    mutable bool mParentTransformCacheDirty = true;
    mutable bool mReorderChildDirty = false;
    int mZOrder = 0;
    mutable std::vector<Node*> mChildren;
    mutable AffineTransform mTransform;
    AffineTransform mWorldTransform;

    bool mRunning = false;
    int mTag = kInvalidTag;
    Node* mParent = nullptr;
    void* mUserData = nullptr;
    Ref* mUserObject = nullptr;

private:
    std::uint64_t mOrderOfArrival = 0;
};

}  // namespace engine
