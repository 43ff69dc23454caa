#pragma once

#include <cstddef>
#include <deque>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

class RGBANode;
class VisualNotificationDelegate;

/// Short banners (a mission completed, an achievement unlocked) that slide up from the bottom
/// edge of the screen, stay for a given time and slide back down, strictly one after another in
/// the order queued. The banner node is the director's notification node, drawn above every
/// scene, so a banner keeps sliding across screen changes and over pushed pop-ups. Its
/// background comes from the delegate; without one nothing is shown and queued banners wait.
///
/// Created on first use and kept for the process (release() ends it); the banner node is built
/// on the first addNode and stays the director's notification node from then on, resting
/// invisible below the screen between banners. Frame-loop thread only.
class VisualNotificationManager : public engine::Ref {
public:
    /// Tags inside the banner node: the shown content and the background.
    static constexpr int kContentTag = 123;
    static constexpr int kBackgroundTag = 124;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kContentZ = 1;
    /// The banner's outer size as fractions of the window (width, height), and the content area
    /// as fractions of the outer size.
    static constexpr float kOuterWidthShare = 0.56f;
    static constexpr float kOuterHeightShare = 0.12f;
    static constexpr float kInnerWidthShare = 0.94f;
    static constexpr float kInnerHeightShare = 0.75f;
    /// Room beside content wider than the content area (points).
    static constexpr float kContentPadding = 10.0f;
    /// Where the content sits in the background (fractions of its size).
    static constexpr float kContentX = 0.5f;
    static constexpr float kContentY = 0.45f;
    /// The slide in and out (seconds) and the rate of its ease.
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kSlideEaseRate = 2.0f;

    /// The manager, created on first use without a delegate.
    static VisualNotificationManager* getInstance();
    /// The manager if it exists, else null (for code that runs during shutdown).
    static VisualNotificationManager* peekInstance() { return mInstance; }
    /// Ends the manager: queued banners are dropped, and the banner node (if it is still the
    /// director's notification node) stops and is taken off the director.
    static void release();

    /// The delegate that makes the banner background (not owned; null for none). The
    /// configuration sets itself at start-up, before any banner is queued.
    void setDelegate(VisualNotificationDelegate* delegate) { mDelegate = delegate; }
    VisualNotificationDelegate* getDelegate() const { return mDelegate; }

    /// Queues `content` (retained while queued; null is ignored) to be shown for `duration`
    /// seconds between its slides. Builds the banner node first when the director has none;
    /// starts showing at once when no banner is on its way, otherwise the banner in progress
    /// shows the next one when it has slid out.
    void addNode(engine::Node* content, float duration);
    /// Shows the next queued banner, if any and if there is a delegate: the previous content
    /// goes, the background widens for wide content, and the banner slides in, stays and slides
    /// out, then shows the next one.
    void showNext();
    /// Builds the banner node at its resting place below the screen (invisible, with the
    /// delegate's background when there is a delegate) and installs it as the director's
    /// notification node.
    void createParentNode();

    /// The banner node (the director's notification node once built), or null.
    engine::Node* getBannerNode() const;
    /// Banners waiting to be shown.
    std::size_t getQueuedCount() const { return mQueue.size(); }
    /// The banner's places: below the screen and on screen (its bottom edge on the screen's).
    const engine::Vec2& getHiddenPosition() const { return mHiddenPosition; }
    const engine::Vec2& getShownPosition() const { return mShownPosition; }

private:
    struct QueuedBanner {
        engine::RefPtr<engine::Node> content;
        float duration = 0.0f;
    };

    VisualNotificationManager() = default;
    ~VisualNotificationManager() override = default;

    /// The background of the banner node, made by the delegate now if the node has none yet.
    engine::Node* backgroundOf(engine::Node* banner);

    static VisualNotificationManager* mInstance;
    VisualNotificationDelegate* mDelegate = nullptr;
    std::deque<QueuedBanner> mQueue;
    engine::RefPtr<RGBANode> mBanner;
    engine::Vec2 mHiddenPosition;
    engine::Vec2 mShownPosition;
    engine::Size mInnerSize;
    engine::Size mMarginSize;
};
