#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

/// Supplies the look of the banners of VisualNotificationManager: the background box behind a
/// banner's content. The game's configuration implements it. Frame-loop thread only.
class VisualNotificationDelegate {
public:
    virtual ~VisualNotificationDelegate() = default;

    /// A new autoreleased background node for a banner of `outerSize` around a content area of
    /// `innerSize` (points), or null when none can be made.
    virtual engine::Node* createNotificationBack(const engine::Size& outerSize, const engine::Size& innerSize) = 0;
    /// Adapts `back` (made by createNotificationBack; may be null) to new sizes (points).
    virtual void resizeNotificationBack(engine::Node* back, const engine::Size& outerSize,
                                        const engine::Size& innerSize) = 0;
};
