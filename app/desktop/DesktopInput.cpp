// The window's input as script events. Every press remembers what it was applied as (a held
// touch, a held key), so that its release undoes exactly that even when a screen has changed in
// between: Space pressed in a run and released over the pause screen still lifts the touch.
// The stick is read once a frame for the run's tilt (rounded, with the accelerometer's dead
// zone, sent only when it changed) and on each motion for the menu focus (press and release
// thresholds, so a push moves one step; held, the direction repeats after a delay).
#include "app/desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/GLView.h"
#include "run/GameInput.h"

namespace {

/// The keys that tilt in a run, as the run's tilt keys.
constexpr int kTiltLeftKey = 'C';
constexpr int kTiltRightKey = 'V';
constexpr int kPauseKey = 'p';
/// The characters posted as keys: printable ASCII without the space.
constexpr int kFirstKeyCharacter = 0x21;
constexpr int kLastKeyCharacter = 0x7e;
constexpr float kAxisMax = 32767.0f;

/// The source of a controller button: below every key code's source.
int buttonSource(int button) {
    return -1 - button;
}

bool isButtonSource(int source) {
    return source < 0;
}

ScriptEvent event(ScriptEvent::Kind kind) {
    ScriptEvent e;
    e.kind = kind;
    return e;
}

ScriptEvent touchEvent(ScriptEvent::Kind kind, const engine::Vec2& at) {
    ScriptEvent e = event(kind);
    e.x = at.x;
    e.y = at.y;
    return e;
}

ScriptEvent keyEvent(ScriptEvent::Kind kind, int character) {
    ScriptEvent e = event(kind);
    e.character = character;
    return e;
}

ScriptEvent focusEvent(ScriptEvent::Direction direction) {
    ScriptEvent e = event(ScriptEvent::Kind::Focus);
    e.direction = direction;
    return e;
}

engine::Vec2 mousePoints(const InputContext& context, int x, int y) {
    if (!context.view) return {};
    return windowToPoints(*context.view, context.windowWidth, context.windowHeight, static_cast<float>(x),
                          static_cast<float>(y));
}

engine::Vec2 fingerPoints(const InputContext& context, float x, float y) {
    if (!context.view) return {};
    const engine::Size frame = context.view->getFrameSize();
    return context.view->convertFramePixelToPoints(x * frame.width, y * frame.height);
}

float axisValue(Sint16 value) {
    return std::clamp(static_cast<float>(value) / kAxisMax, -1.0f, 1.0f);
}

/// The stick's x as the run applies it: rounded to kStickTiltSteps, 0 inside the dead zone.
float stickTilt(float x) {
    const float rounded = std::round(x * DesktopInput::kStickTiltSteps) / DesktopInput::kStickTiltSteps;
    return GameInput::tiltFromAcceleration(static_cast<double>(rounded)) == 0.0f ? 0.0f : rounded;
}

/// How far the stick points in `direction` (negative: the other way).
float along(ScriptEvent::Direction direction, float x, float y) {
    switch (direction) {
        case ScriptEvent::Direction::Up:
            return -y;
        case ScriptEvent::Direction::Down:
            return y;
        case ScriptEvent::Direction::Left:
            return -x;
        case ScriptEvent::Direction::Right:
            return x;
    }
    return 0.0f;
}

std::optional<ScriptEvent::Direction> arrowDirection(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return ScriptEvent::Direction::Up;
        case SDLK_DOWN:
            return ScriptEvent::Direction::Down;
        case SDLK_LEFT:
            return ScriptEvent::Direction::Left;
        case SDLK_RIGHT:
            return ScriptEvent::Direction::Right;
        default:
            return std::nullopt;
    }
}

std::optional<ScriptEvent::Direction> padDirection(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return ScriptEvent::Direction::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return ScriptEvent::Direction::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return ScriptEvent::Direction::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return ScriptEvent::Direction::Right;
        default:
            return std::nullopt;
    }
}

/// The tilt key of a direction in a run (Left and Right only).
int tiltKey(ScriptEvent::Direction direction) {
    if (direction == ScriptEvent::Direction::Left) return kTiltLeftKey;
    if (direction == ScriptEvent::Direction::Right) return kTiltRightKey;
    return 0;
}

}  // namespace

engine::Vec2 windowToPoints(const engine::GLView& view, int windowWidth, int windowHeight, float x, float y) {
    const engine::Size frame = view.getFrameSize();
    const float sx = windowWidth > 0 ? frame.width / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? frame.height / static_cast<float>(windowHeight) : 1.0f;
    return view.convertFramePixelToPoints(x * sx, y * sy);
}

DesktopInput::~DesktopInput() {
    closeControllers();
}

void DesktopInput::closeControllers() {
    for (auto& [id, controller] : mControllers) SDL_GameControllerClose(controller);
    mControllers.clear();
}

void DesktopInput::handle(const SDL_Event& e, const InputContext& context, std::vector<ScriptEvent>& out,
                          WindowChanges& window) {
    noteContext(context);
    switch (e.type) {
        case SDL_QUIT:
            out.push_back(event(ScriptEvent::Kind::Quit));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mMouseDown = true;
                out.push_back(touchEvent(ScriptEvent::Kind::Down, mousePoints(context, e.button.x, e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mMouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                out.push_back(touchEvent(ScriptEvent::Kind::Move, mousePoints(context, e.motion.x, e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mMouseDown) {
                mMouseDown = false;
                out.push_back(touchEvent(ScriptEvent::Kind::Up, mousePoints(context, e.button.x, e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
            out.push_back(touchEvent(ScriptEvent::Kind::Down, fingerPoints(context, e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            out.push_back(touchEvent(ScriptEvent::Kind::Move, fingerPoints(context, e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_FINGERUP:
            out.push_back(touchEvent(ScriptEvent::Kind::Up, fingerPoints(context, e.tfinger.x, e.tfinger.y)));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key, e.type == SDL_KEYDOWN, context, out, window);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            handleButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, context, out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) mStickX = axisValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) mStickY = axisValue(e.caxis.value);
            if (!context.inRun) updateStickFocus(true, out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (mOpenControllers) {
                if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which)) {
                    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                    if (mControllers.count(id))
                        SDL_GameControllerClose(controller);
                    else
                        mControllers[id] = controller;
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto open = mControllers.find(e.cdevice.which);
            if (open != mControllers.end()) {
                SDL_GameControllerClose(open->second);
                mControllers.erase(open);
            }
            // What the controller held is let go, as if its buttons and stick were released.
            releaseControllers(out);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.push_back(event(ScriptEvent::Kind::FocusLost));
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window.resized = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void DesktopInput::handleKey(const SDL_KeyboardEvent& key, bool down, const InputContext& context,
                             std::vector<ScriptEvent>& out, WindowChanges& window) {
    const SDL_Keycode code = key.keysym.sym;
    const int source = static_cast<int>(code);
    if (!down) {
        release(source, out);
        return;
    }
    const std::optional<ScriptEvent::Direction> arrow = arrowDirection(code);
    if (arrow && !context.inRun) {
        // Menus: every press, and the system's key repeat, moves the focus a step.
        out.push_back(focusEvent(*arrow));
        return;
    }
    if (key.repeat) return;
    if (code == SDLK_F11) {
        window.toggleFullscreen = true;
    } else if (code == SDLK_ESCAPE || code == SDLK_BACKSPACE || code == SDLK_AC_BACK) {
        out.push_back(event(ScriptEvent::Kind::Back));
    } else if (code == SDLK_SPACE || code == SDLK_RETURN || code == SDLK_KP_ENTER) {
        pressCentre(source, context, out);
    } else if (arrow) {
        if (const int tilt = tiltKey(*arrow)) holdKey(source, tilt, out);
    } else if (code == kPauseKey && context.inRun) {
        out.push_back(event(ScriptEvent::Kind::Pause));
    } else if (code >= kFirstKeyCharacter && code <= kLastKeyCharacter) {
        int character = static_cast<int>(code);
        if ((key.keysym.mod & KMOD_SHIFT) && character >= 'a' && character <= 'z') character -= 'a' - 'A';
        holdKey(source, character, out);
    }
}

void DesktopInput::handleButton(int button, bool down, const InputContext& context, std::vector<ScriptEvent>& out) {
    const int source = buttonSource(button);
    const std::optional<ScriptEvent::Direction> pad = padDirection(button);
    if (!down) {
        release(source, out);
        if (pad) releaseDirection(*pad);
        return;
    }
    if (mHeld.count(source)) return;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            pressCentre(source, context, out);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            out.push_back(event(ScriptEvent::Kind::Back));
            break;
        case SDL_CONTROLLER_BUTTON_START:
            if (context.inRun)
                out.push_back(event(ScriptEvent::Kind::Pause));
            else if (context.menuFocusable)
                activate(context, out);
            break;
        default:
            if (!pad) break;
            if (!context.inRun)
                pressDirection(*pad, out);
            else if (const int tilt = tiltKey(*pad))
                holdKey(source, tilt, out);
            break;
    }
}

void DesktopInput::activate(const InputContext& context, std::vector<ScriptEvent>& out) {
    // With nothing focused a move focuses the first button in view, whatever its direction.
    out.push_back(context.menuFocused ? event(ScriptEvent::Kind::Activate) : focusEvent(ScriptEvent::Direction::Down));
}

void DesktopInput::pressCentre(int source, const InputContext& context, std::vector<ScriptEvent>& out) {
    if (!context.inRun && context.menuFocusable) {
        activate(context, out);
        return;
    }
    if (mTouchHolders.empty()) {
        mTouchAt = context.centre;
        out.push_back(touchEvent(ScriptEvent::Kind::Down, mTouchAt));
    }
    mTouchHolders.insert(source);
    mHeld[source].touch = true;
}

void DesktopInput::holdKey(int source, int character, std::vector<ScriptEvent>& out) {
    Held& held = mHeld[source];
    held.key = true;
    held.character = character;
    out.push_back(keyEvent(ScriptEvent::Kind::Key, character));
}

void DesktopInput::release(int source, std::vector<ScriptEvent>& out) {
    const auto held = mHeld.find(source);
    if (held == mHeld.end()) return;
    if (held->second.key) out.push_back(keyEvent(ScriptEvent::Kind::KeyUp, held->second.character));
    if (held->second.touch) {
        mTouchHolders.erase(source);
        if (mTouchHolders.empty()) out.push_back(touchEvent(ScriptEvent::Kind::Up, mTouchAt));
    }
    mHeld.erase(held);
}

void DesktopInput::releaseControllers(std::vector<ScriptEvent>& out) {
    std::vector<int> buttons;
    for (const auto& [source, held] : mHeld)
        if (isButtonSource(source)) buttons.push_back(source);
    for (const int source : buttons) release(source, out);
    mStickX = mStickY = 0.0f;
    mStickDirection.reset();
    mRepeatDirection.reset();
}

void DesktopInput::pressDirection(ScriptEvent::Direction direction, std::vector<ScriptEvent>& out) {
    out.push_back(focusEvent(direction));
    mRepeatDirection = direction;
    mRepeatFrames = 0;
}

void DesktopInput::releaseDirection(ScriptEvent::Direction direction) {
    if (mRepeatDirection == direction) mRepeatDirection.reset();
}

void DesktopInput::updateStickFocus(bool emit, std::vector<ScriptEvent>& out) {
    if (mStickDirection && along(*mStickDirection, mStickX, mStickY) < kStickRelease) {
        releaseDirection(*mStickDirection);
        mStickDirection.reset();
    }
    if (mStickDirection) return;
    const float ax = std::fabs(mStickX), ay = std::fabs(mStickY);
    if (std::max(ax, ay) < kStickPress) return;
    const ScriptEvent::Direction direction =
        ax >= ay ? (mStickX < 0.0f ? ScriptEvent::Direction::Left : ScriptEvent::Direction::Right)
                 : (mStickY < 0.0f ? ScriptEvent::Direction::Up : ScriptEvent::Direction::Down);
    mStickDirection = direction;
    if (emit) pressDirection(direction, out);
}

void DesktopInput::noteContext(const InputContext& context) {
    if (mWasInRun == context.inRun) return;
    const bool first = !mWasInRun;
    mWasInRun = context.inRun;
    if (first) return;
    // A stick already pushed when a menu appears moves the focus only after a new push.
    mRepeatDirection.reset();
    mStickDirection.reset();
    std::vector<ScriptEvent> none;
    if (!context.inRun) updateStickFocus(false, none);
}

void DesktopInput::endFrame(const InputContext& context, std::vector<ScriptEvent>& out) {
    noteContext(context);
    if (context.inRun) {
        const float tilt = stickTilt(mStickX);
        if (tilt != mAppliedStickTilt) {
            ScriptEvent e = event(ScriptEvent::Kind::Tilt);
            e.x = tilt;
            out.push_back(e);
            mAppliedStickTilt = tilt;
        }
        return;
    }
    if (!mRepeatDirection) return;
    ++mRepeatFrames;
    if (mRepeatFrames == kRepeatDelayFrames ||
        (mRepeatFrames > kRepeatDelayFrames && (mRepeatFrames - kRepeatDelayFrames) % kRepeatIntervalFrames == 0))
        out.push_back(focusEvent(*mRepeatDirection));
}

void DesktopInput::poll(const std::function<InputContext()>& context,
                        const std::function<void(const ScriptEvent&)>& apply, WindowChanges& window) {
    std::vector<ScriptEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        events.clear();
        handle(e, context(), events, window);
        for (const ScriptEvent& applied : events) apply(applied);
    }
    events.clear();
    endFrame(context(), events);
    for (const ScriptEvent& applied : events) apply(applied);
}
