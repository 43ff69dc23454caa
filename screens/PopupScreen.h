#pragma once

#include <cstdint>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Menu;
class Node;
}  // namespace engine

/// The base of the screens pushed above a frozen screen that they dim: the pause, options and
/// game-over screens. It holds the dimming layer (black and transparent until the screen's entry
/// fades it in, under everything of the screen) and the screen's menu, which takes touches only
/// while the screen is shown. The back key leaves while the menu takes touches. A screen leaves
/// in two steps: leave() turns the touches off and runs the exit animation, after which onEnd()
/// pops the screen or goes on elsewhere. Frame-loop thread only.
class PopupScreen : public engine::Layer {
public:
    /// How a panel pops in over the dimmed screen and shrinks away again.
    struct PopIn {
        float growTime;           ///< the panel's elastic growth to full size, seconds
        float elasticPeriod;      ///< of that growth
        float dimTime;            ///< the dimming's fade in, seconds
        std::uint8_t dimOpacity;  ///< the dimming's opacity once shown
        float shrinkTime;         ///< the panel's shrinking and the dimming's fade out, seconds
    };

    /// The back key: onBackKey() while the menu takes touches.
    void keyBackClicked() override;
    /// Touches off and the exit animation; onEnd() follows when it is over.
    virtual void leave() = 0;
    /// The end of leave(): pops the screen or goes on to the next one.
    virtual void onEnd() = 0;

    engine::Menu* getMenu() const { return mMenu; }
    engine::LayerColor* getDimLayer() const { return mDim; }

protected:
    PopupScreen() = default;

    /// Sets the layer up: the dimming layer added at `dimZ`, the menu made at the origin (not
    /// added: the screen puts it where its buttons go), the back key on. False when the layer
    /// cannot be set up.
    bool initPopup(int dimZ);
    /// What the back key does while the menu takes touches: leave().
    virtual void onBackKey();
    /// The menu takes touches; `panel` grows from its scale to full size while the screen dims;
    /// when it has grown, `onGrown` of this screen runs (when given).
    void popIn(engine::Node* panel, const PopIn& popIn, engine::SEL_CallFunc onGrown = nullptr);
    /// The menu stops taking touches; `panel` shrinks away while the dimming goes; then onEnd().
    void popOut(engine::Node* panel, const PopIn& popIn);

    engine::Menu* mMenu = nullptr;
    engine::LayerColor* mDim = nullptr;
};
