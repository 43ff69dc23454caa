#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/desktop/InputScript.h"
#include "engine/base/Types.h"

namespace engine {
class GLView;
}

/// What the input means where it arrives: in a run the keys and the gamepad steer the hero,
/// elsewhere (menus) they move the menu focus and activate the focused button.
struct InputContext {
    /// A run is the top screen.
    bool inRun = false;
    /// The top scene has an enabled button the focus can reach.
    bool menuFocusable = false;
    /// A button has the focus (else the first activation only shows the focus on the first one).
    bool menuFocused = false;
    /// The centre of the screen in points: where the keys' and the gamepad's touch lands.
    engine::Vec2 centre;
    /// The drawing surface, for mouse and finger positions (not owned; none: they give (0, 0)).
    const engine::GLView* view = nullptr;
    /// The window's size in window coordinates (mouse positions come in these).
    int windowWidth = 0;
    int windowHeight = 0;
};

/// What a poll asks of the window itself.
struct WindowChanges {
    /// F11: switch between the window and desktop full screen.
    bool toggleFullscreen = false;
    /// The window's size changed: read the frame size again.
    bool resized = false;
};

/// A window position (window coordinates, origin top left) in points of the design area, on a
/// surface whose drawable may have more pixels than the window has coordinates (high DPI) and
/// whose design area may be letterboxed.
engine::Vec2 windowToPoints(const engine::GLView& view, int windowWidth, int windowHeight, float x, float y);

/// Maps the window's input (mouse, fingers, keyboard, game controllers, window focus) into
/// script events, the one form in which the host applies and records input:
/// - mouse and fingers: down / move / up at their position;
/// - Space, Enter and the gamepad's south button: the touch at the centre of the screen (held:
///   down, released: up), or in a menu with a focusable button, activate (with no button
///   focused yet: a focus move, which focuses the screen's first button);
/// - arrows, D-pad and left stick: in a run Left/Right and the D-pad tilt as the C/V keys do and
///   the stick tilts as the accelerometer does (same dead zone); in menus they move the focus,
///   the stick one step a push (with hysteresis) and, held, repeating;
/// - Escape, Backspace, the gamepad's east and back buttons: the back key; P and Start pause a
///   run (Start activates in menus); other printable keys: key / keyup with their character;
/// - window focus lost, minimised or hidden: focus-lost; the window closed: quit.
/// A press is released as what it was pressed as, whatever the context has become since.
class DesktopInput {
public:
    /// Tuning: the stick's focus thresholds (of full deflection), the held direction's repeat
    /// (frames), the steps the stick's tilt is rounded to.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;
    static constexpr int kRepeatDelayFrames = 24;
    static constexpr int kRepeatIntervalFrames = 9;
    static constexpr float kStickTiltSteps = 100.0f;

    DesktopInput() = default;
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// With true, a game controller plugged in (or present at start) is opened; without, its
    /// events still arrive when pushed but no device is opened (headless runs).
    void setOpenControllers(bool open) { mOpenControllers = open; }

    /// Maps one SDL event: appends the events to apply to `out` and window requests to `window`.
    void handle(const SDL_Event& event, const InputContext& context, std::vector<ScriptEvent>& out,
                WindowChanges& window);
    /// Once a frame, after the frame's events: the stick's tilt in a run (when it changed), the
    /// held focus direction's repeats in menus.
    void endFrame(const InputContext& context, std::vector<ScriptEvent>& out);
    /// Takes every pending event from SDL's queue through handle(), asking `context` for each,
    /// and hands each event to `apply`; then endFrame.
    void poll(const std::function<InputContext()>& context, const std::function<void(const ScriptEvent&)>& apply,
              WindowChanges& window);

    /// Controllers open now.
    std::size_t openControllers() const { return mControllers.size(); }
    /// Closes the open controllers; before SDL is shut down (SDL_Quit frees them itself).
    void closeControllers();

private:
    /// One held key or button: the events its release applies.
    struct Held {
        bool touch = false;
        int character = 0;
        bool key = false;
    };

    /// Activates the focused button, or with none focuses the first.
    void activate(const InputContext& context, std::vector<ScriptEvent>& out);
    void pressCentre(int source, const InputContext& context, std::vector<ScriptEvent>& out);
    void holdKey(int source, int character, std::vector<ScriptEvent>& out);
    void release(int source, std::vector<ScriptEvent>& out);
    void pressDirection(ScriptEvent::Direction direction, std::vector<ScriptEvent>& out);
    void releaseDirection(ScriptEvent::Direction direction);
    void updateStickFocus(bool emit, std::vector<ScriptEvent>& out);
    void handleKey(const SDL_KeyboardEvent& key, bool down, const InputContext& context, std::vector<ScriptEvent>& out,
                   WindowChanges& window);
    void handleButton(int button, bool down, const InputContext& context, std::vector<ScriptEvent>& out);
    void releaseControllers(std::vector<ScriptEvent>& out);
    /// Notes whether a run is on top; a change drops the held focus direction.
    void noteContext(const InputContext& context);

    std::map<int, Held> mHeld;
    /// Sources holding the centre touch, and where it went down.
    std::set<int> mTouchHolders;
    engine::Vec2 mTouchAt;
    bool mMouseDown = false;
    float mStickX = 0.0f;
    float mStickY = 0.0f;
    /// The stick's direction past the press threshold (menus), kept until below the release one.
    std::optional<ScriptEvent::Direction> mStickDirection;
    /// The direction held for repeats, and for how many frames.
    std::optional<ScriptEvent::Direction> mRepeatDirection;
    int mRepeatFrames = 0;
    float mAppliedStickTilt = 0.0f;
    std::optional<bool> mWasInRun;
    bool mOpenControllers = false;
    std::map<SDL_JoystickID, SDL_GameController*> mControllers;
};
