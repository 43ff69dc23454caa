#pragma once

#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/base/Types.h"

/// A seeded bot that plays the whole game as a careless player would, through the engine's real
/// input: taps on the enabled buttons of the running scene at their world positions (preferring
/// ones it has not tried yet on that screen), taps, holds and drags anywhere, tilts, the X, C
/// and V keys, the back key at any moment, lost focus, mashing (several taps, back keys and
/// focus losses in one frame, on the buttons as they were when it began) and the keyboard's
/// arrows and Enter through the menu focus. During a run it mostly holds and lets
/// go; on the other screens it mostly presses buttons. The player acts before each frame; it
/// draws every decision from its own generator, so the game's random sequence stays the game's.
class CarelessPlayer {
public:
    /// What the player may do, counted in `getActionCounts`.
    enum class Action { Button, Tap, Hold, Drag, Back, FocusLoss, Tilt, Key, Wait, Mash, Arrows };

    explicit CarelessPlayer(unsigned seed);

    /// Acts on the running scene before a frame; `screen` is its name (the class of its first
    /// layer), `quitAllowed` whether the exit question's yes may be pressed.
    void act(const std::string& screen, bool quitAllowed);
    /// Lets go of a held touch or key at once (before the game is shut down).
    void letGo();

    /// How often each action was started.
    const std::map<Action, int>& getActionCounts() const { return mActionCounts; }
    /// The buttons pressed, as "screen/button".
    const std::set<std::string>& getPressedButtons() const { return mPressed; }
    static const char* actionName(Action action);

private:
    /// What goes on over several frames: a touch held (and maybe dragged), a key held, a wait.
    struct Ongoing {
        int framesLeft = 0;
        bool touch = false;
        engine::Vec2 at;
        engine::Vec2 step;  ///< moved by this each frame (a drag)
        int key = 0;        ///< the character held, or 0
    };

    void start(Action action, const std::string& screen, bool quitAllowed);
    void pressButton(const std::string& screen, bool quitAllowed);
    void mash(bool quitAllowed);
    void pressArrows();
    void beginTouch(const engine::Vec2& at, int frames, const engine::Vec2& step);
    void continueOngoing();
    engine::Vec2 anywhere();
    int between(int low, int high);
    float between(float low, float high);
    bool chance(double probability);

    std::mt19937 mRandom;
    Ongoing mOngoing;
    std::map<Action, int> mActionCounts;
    std::set<std::string> mPressed;
};
