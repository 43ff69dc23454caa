// The window's input as the host applies and records it: keys, controller buttons and the stick
// in a run, in a menu with a focusable button and on a screen without one; mouse positions on a
// letterboxed surface; controller events through SDL's own queue and the host's polling.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/DesktopInput.h"
#include "engine/platform/GLView.h"

namespace {

class FrameOnlyView : public engine::GLView {
public:
    FrameOnlyView(float width, float height) { setFrameSize(width, height); }
    bool isOpenGLReady() const override { return false; }
    void swapBuffers() override {}
};

InputContext context(bool inRun, bool focusable, bool focused = true) {
    InputContext c;
    c.inRun = inRun;
    c.menuFocusable = focusable;
    c.menuFocused = focusable && focused;
    c.centre = engine::Vec2(320.0f, 480.0f);
    return c;
}

const InputContext kRun = context(true, false);
const InputContext kMenu = context(false, true);
/// A menu before the first focus move.
const InputContext kMenuUnfocused = context(false, true, false);
/// A screen without a focusable button (the logos).
const InputContext kBare = context(false, false);

/// Marks the end of a frame in a list of steps.
constexpr Uint32 kEndFrame = SDL_USEREVENT;

struct Step {
    SDL_Event event;
    InputContext context;
};

Step key(const InputContext& c, SDL_Keycode code, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return {e, c};
}

/// A key pressed and released.
std::vector<Step> tap(const InputContext& c, SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    return {key(c, code, true, false, mod), key(c, code, false, false, mod)};
}

Step button(const InputContext& c, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return {e, c};
}

std::vector<Step> press(const InputContext& c, SDL_GameControllerButton b) {
    return {button(c, b, true), button(c, b, false)};
}

Step axis(const InputContext& c, SDL_GameControllerAxis a, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return {e, c};
}

Step stickX(const InputContext& c, float value) {
    return axis(c, SDL_CONTROLLER_AXIS_LEFTX, value);
}

Step endFrame(const InputContext& c) {
    SDL_Event e{};
    e.type = kEndFrame;
    return {e, c};
}

std::vector<Step> endFrames(const InputContext& c, int n) {
    return std::vector<Step>(static_cast<std::size_t>(n), endFrame(c));
}

Step plain(const InputContext& c, Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    return {e, c};
}

std::vector<Step> concat(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// The events as script lines without their frame, joined by ", ".
std::string lines(const std::vector<ScriptEvent>& events) {
    std::string text;
    for (const ScriptEvent& e : events) {
        const std::string line = formatScriptEvent(e);
        text += (text.empty() ? "" : ", ") + line.substr(line.find(' ') + 1);
    }
    return text;
}

std::string run(DesktopInput& input, const std::vector<Step>& steps, WindowChanges* window = nullptr) {
    std::vector<ScriptEvent> out;
    WindowChanges changes;
    for (const Step& step : steps) {
        if (step.event.type == kEndFrame)
            input.endFrame(step.context, out);
        else
            input.handle(step.event, step.context, out, changes);
    }
    if (window) *window = changes;
    return lines(out);
}

struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* expected;
};

void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        DesktopInput input;
        EXPECT_EQ(run(input, c.steps), c.expected) << c.what;
    }
}

}  // namespace

TEST(DesktopInput, KeysInARunInMenusAndOnAScreenWithoutButtons) {
    expectCases({
        {"Space in a run is the touch at the centre", tap(kRun, SDLK_SPACE), "down 320 480, up 320 480"},
        {"held Enter repeats nothing",
         {key(kRun, SDLK_RETURN, true), key(kRun, SDLK_RETURN, true, true), key(kRun, SDLK_RETURN, false)},
         "down 320 480, up 320 480"},
        {"the keypad's Enter too", tap(kRun, SDLK_KP_ENTER), "down 320 480, up 320 480"},
        {"Space and Enter hold one touch",
         {key(kRun, SDLK_SPACE, true), key(kRun, SDLK_RETURN, true), key(kRun, SDLK_SPACE, false),
          key(kRun, SDLK_RETURN, false)},
         "down 320 480, up 320 480"},
        {"Space in a menu activates", tap(kMenu, SDLK_SPACE), "activate"},
        {"the first Space in a menu only shows the focus",
         concat({tap(kMenuUnfocused, SDLK_SPACE), tap(kMenu, SDLK_SPACE)}), "focus down, activate"},
        {"Enter on a screen without buttons touches", tap(kBare, SDLK_RETURN), "down 320 480, up 320 480"},
        {"arrows move the focus in menus, repeating with the system",
         concat({{key(kMenu, SDLK_DOWN, true), key(kMenu, SDLK_DOWN, true, true), key(kMenu, SDLK_DOWN, false)},
                 tap(kMenu, SDLK_UP),
                 tap(kMenu, SDLK_LEFT),
                 tap(kMenu, SDLK_RIGHT)}),
         "focus down, focus down, focus up, focus left, focus right"},
        {"Left and Right tilt in a run as C and V; Up and Down do nothing",
         concat({{key(kRun, SDLK_LEFT, true), key(kRun, SDLK_LEFT, true, true), key(kRun, SDLK_LEFT, false)},
                 tap(kRun, SDLK_RIGHT),
                 tap(kRun, SDLK_UP),
                 tap(kRun, SDLK_DOWN)}),
         "key C, keyup C, key V, keyup V"},
        {"P pauses a run and is a plain key elsewhere", concat({tap(kRun, SDLK_p), tap(kMenu, SDLK_p)}),
         "pause, key p, keyup p"},
        {"Escape and Backspace are the back key, once a press",
         {key(kRun, SDLK_ESCAPE, true), key(kRun, SDLK_ESCAPE, true, true), key(kRun, SDLK_ESCAPE, false),
          key(kMenu, SDLK_BACKSPACE, true), key(kMenu, SDLK_BACKSPACE, false)},
         "back, back"},
        {"letters keep their case; a shifted letter is released as pressed",
         concat({tap(kRun, SDLK_c, KMOD_LSHIFT),
                 {key(kRun, SDLK_x, true, false, KMOD_LSHIFT), key(kRun, SDLK_x, false)},
                 tap(kRun, SDLK_v)}),
         "key C, keyup C, key X, keyup X, key v, keyup v"},
        {"keys without a script character are not posted", concat({tap(kRun, SDLK_TAB), tap(kMenu, SDLK_F1)}), ""},
        {"a press is released as what it was: Space held into the pause screen still lifts the touch",
         {key(kRun, SDLK_SPACE, true), key(kMenu, SDLK_SPACE, false)},
         "down 320 480, up 320 480"},
        {"Space that activated is released as nothing in the run it opened",
         {key(kMenu, SDLK_SPACE, true), key(kRun, SDLK_SPACE, false)},
         "activate"},
        {"Left held into a menu still lifts its tilt key",
         {key(kRun, SDLK_LEFT, true), key(kMenu, SDLK_LEFT, false)},
         "key C, keyup C"},
    });
}

TEST(DesktopInput, F11SwitchesFullScreenAndTheWindowsEventsPauseOrQuit) {
    DesktopInput input;
    WindowChanges window;
    EXPECT_EQ(run(input, tap(kRun, SDLK_F11), &window), "");
    EXPECT_TRUE(window.toggleFullscreen);
    EXPECT_FALSE(window.resized);
    EXPECT_EQ(run(input,
                  {plain(kRun, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST),
                   plain(kRun, SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED),
                   plain(kRun, SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN),
                   plain(kRun, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED),
                   plain(kRun, SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED), plain(kMenu, SDL_QUIT)},
                  &window),
              "focus-lost, focus-lost, focus-lost, quit");
    EXPECT_TRUE(window.resized);
    EXPECT_FALSE(window.toggleFullscreen);
}

TEST(DesktopInput, ControllerButtons) {
    expectCases({
        {"south in a run is the touch", press(kRun, SDL_CONTROLLER_BUTTON_A), "down 320 480, up 320 480"},
        {"south in a menu activates", press(kMenu, SDL_CONTROLLER_BUTTON_A), "activate"},
        {"south and start in a menu with nothing focused focus the first button",
         concat({press(kMenuUnfocused, SDL_CONTROLLER_BUTTON_A), press(kMenuUnfocused, SDL_CONTROLLER_BUTTON_START)}),
         "focus down, focus down"},
        {"south without buttons touches", press(kBare, SDL_CONTROLLER_BUTTON_A), "down 320 480, up 320 480"},
        {"south and Space hold one touch",
         {button(kRun, SDL_CONTROLLER_BUTTON_A, true), key(kRun, SDLK_SPACE, true),
          button(kRun, SDL_CONTROLLER_BUTTON_A, false), key(kRun, SDLK_SPACE, false)},
         "down 320 480, up 320 480"},
        {"east and back are the back key",
         concat({press(kRun, SDL_CONTROLLER_BUTTON_B), press(kMenu, SDL_CONTROLLER_BUTTON_BACK)}), "back, back"},
        {"start pauses a run, activates in a menu, does nothing without buttons",
         concat({press(kRun, SDL_CONTROLLER_BUTTON_START), press(kMenu, SDL_CONTROLLER_BUTTON_START),
                 press(kBare, SDL_CONTROLLER_BUTTON_START)}),
         "pause, activate"},
        {"the D-pad tilts in a run as C and V",
         concat({press(kRun, SDL_CONTROLLER_BUTTON_DPAD_LEFT), press(kRun, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                 press(kRun, SDL_CONTROLLER_BUTTON_DPAD_UP)}),
         "key C, keyup C, key V, keyup V"},
        {"the D-pad moves the focus in menus",
         concat({press(kMenu, SDL_CONTROLLER_BUTTON_DPAD_UP), press(kMenu, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                 press(kMenu, SDL_CONTROLLER_BUTTON_DPAD_LEFT), press(kMenu, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}),
         "focus up, focus down, focus left, focus right"},
        {"a held D-pad repeats after the delay, then at the interval",
         concat({{button(kMenu, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)},
                 endFrames(kMenu, DesktopInput::kRepeatDelayFrames - 1),
                 {key(kMenu, SDLK_F1, true)},  // nothing yet
                 endFrames(kMenu, 1 + 2 * DesktopInput::kRepeatIntervalFrames),
                 {button(kMenu, SDL_CONTROLLER_BUTTON_DPAD_DOWN, false)},
                 endFrames(kMenu, 30)}),
         "focus down, focus down, focus down, focus down"},
        {"a controller unplugged lets go of what it held",
         {button(kRun, SDL_CONTROLLER_BUTTON_A, true), button(kRun, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
          key(kRun, SDLK_RIGHT, true), plain(kRun, SDL_CONTROLLERDEVICEREMOVED)},
         "down 320 480, key C, key V, keyup C, up 320 480"},
    });
}

TEST(DesktopInput, TheStickTiltsARunWithTheAccelerometersDeadZoneAndStepsTheMenuFocus) {
    expectCases({
        {"inside the dead zone nothing; then once a frame when it changed",
         {stickX(kRun, 0.05f), endFrame(kRun), stickX(kRun, 0.3f), stickX(kRun, 0.5f), endFrame(kRun), endFrame(kRun),
          stickX(kRun, -1.0f), endFrame(kRun), stickX(kRun, 0.1f), endFrame(kRun), stickX(kRun, 0.12f), endFrame(kRun)},
         "tilt 0.5, tilt -1, tilt 0, tilt 0.119999997"},
        {"the stick's y does not tilt", {axis(kRun, SDL_CONTROLLER_AXIS_LEFTY, 1.0f), endFrame(kRun)}, ""},
        {"in a run the stick does not move the focus", {stickX(kRun, 0.9f)}, ""},
        {"one push, one step: below the release threshold before the next",
         {stickX(kMenu, 0.6f), stickX(kMenu, 0.4f), stickX(kMenu, 0.7f), stickX(kMenu, 0.2f), stickX(kMenu, 0.6f),
          stickX(kMenu, 0.0f), axis(kMenu, SDL_CONTROLLER_AXIS_LEFTY, -0.8f),
          axis(kMenu, SDL_CONTROLLER_AXIS_LEFTY, 0.0f), stickX(kMenu, -0.55f)},
         "focus right, focus right, focus up, focus left"},
        {"a push that turns to another axis steps that way",
         {stickX(kMenu, -0.9f), axis(kMenu, SDL_CONTROLLER_AXIS_LEFTY, 0.9f), stickX(kMenu, 0.0f)},
         "focus left, focus down"},
        {"held, the stick repeats",
         concat({{stickX(kMenu, 1.0f)},
                 endFrames(kMenu, DesktopInput::kRepeatDelayFrames),
                 {stickX(kMenu, 0.0f)},
                 endFrames(kMenu, 40)}),
         "focus right, focus right"},
        {"a stick pushed when a menu appears steps only after a new push",
         {stickX(kRun, 1.0f), endFrame(kRun), endFrame(kMenu), stickX(kMenu, 0.9f), stickX(kMenu, 0.0f),
          stickX(kMenu, 0.9f)},
         "tilt 1, focus right"},
        {"back in the run the tilt follows the stick again",
         {stickX(kRun, 1.0f), endFrame(kRun), endFrame(kMenu), stickX(kMenu, 0.0f), endFrame(kMenu), endFrame(kRun)},
         "tilt 1, tilt 0"},
    });
}

TEST(DesktopInput, MousePositionsLandOnTheDesignAreaOfALetterboxedSurface) {
    struct Case {
        const char* what;
        float frameW, frameH;
        int windowW, windowH;
        float x, y;
        float pointX, pointY;
    };
    // The design area is 640 x 960 points, shown whole.
    const Case cases[] = {
        {"full screen at twice the window's coordinates: the centre", 1920, 1080, 960, 540, 480, 270, 320, 480},
        {"full screen: the left bar's edge is x 0", 1920, 1080, 960, 540, 300, 540, 0, 0},
        {"full screen: the top right corner", 1920, 1080, 960, 540, 660, 0, 640, 960},
        {"a portrait window, bars above and below: the centre", 540, 960, 540, 960, 270, 480, 320, 480},
        {"a portrait window: the top bar's edge", 540, 960, 540, 960, 0, 75, 0, 960},
        {"a portrait window: inside the bottom bar, below the area", 540, 960, 540, 960, 540, 960, 640, -88.8888931f},
    };
    for (const Case& c : cases) {
        FrameOnlyView view(c.frameW, c.frameH);
        view.setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
        const engine::Vec2 p = windowToPoints(view, c.windowW, c.windowH, c.x, c.y);
        EXPECT_NEAR(p.x, c.pointX, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.pointY, 1e-3) << c.what;
    }

    FrameOnlyView view(1920, 1080);
    view.setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ShowAll);
    InputContext c = kMenu;
    c.view = &view;
    c.windowWidth = 960;
    c.windowHeight = 540;
    auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        return Step{e, c};
    };
    DesktopInput input;
    EXPECT_EQ(run(input, {mouse(SDL_MOUSEMOTION, 480, 270), mouse(SDL_MOUSEBUTTONDOWN, 480, 270),
                          mouse(SDL_MOUSEMOTION, 300, 540), mouse(SDL_MOUSEBUTTONUP, 660, 0),
                          mouse(SDL_MOUSEBUTTONDOWN, 480, 270, SDL_TOUCH_MOUSEID), mouse(SDL_MOUSEBUTTONUP, 480, 270)}),
              "down 320 480, move 0 0, up 640 960")
        << "moves count only while the button is down; a touch screen's mouse copies are left out";
}

TEST(DesktopInput, ControllerEventsArriveThroughSdlsQueue) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto push = [](const Step& step) {
        ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&step.event)), 1) << SDL_GetError();
    };
    DesktopInput input;
    input.setOpenControllers(true);
    std::vector<ScriptEvent> applied;
    WindowChanges window;
    InputContext now = kRun;
    auto poll = [&] {
        applied.clear();
        input.poll([&] { return now; },
                   [&](const ScriptEvent& e) {
                       applied.push_back(e);
                       if (e.kind == ScriptEvent::Kind::Pause) now = kMenu;
                   },
                   window);
        return lines(applied);
    };

    // A device index with no device behind it: nothing opens, nothing breaks.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 99;
    push({added, now});
    push(button(now, SDL_CONTROLLER_BUTTON_A, true));
    push(stickX(now, 0.75f));
    push(button(now, SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_EQ(poll(), "down 320 480, up 320 480, tilt 0.75");
    EXPECT_EQ(input.openControllers(), 0u);

    // The context is asked for each event: once the start button has paused the run, the south
    // button activates the pause screen's focused button.
    push(stickX(now, 0.0f));
    push(button(now, SDL_CONTROLLER_BUTTON_START, true));
    push(button(now, SDL_CONTROLLER_BUTTON_A, true));
    push(button(now, SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_EQ(poll(), "pause, activate");
    push(axis(now, SDL_CONTROLLER_AXIS_LEFTY, 1.0f));
    EXPECT_EQ(poll(), "focus down");
    EXPECT_EQ(poll(), "") << "the queue is empty";
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

TEST(DesktopInput, AControllerPluggedInIsOpenedAndItsButtonsAndStickArriveUntilItIsUnplugged) {
    // SDL's virtual game controller: a device without hardware, plugged and unplugged by the test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    DesktopInput input;
    input.setOpenControllers(true);
    std::vector<ScriptEvent> applied;
    WindowChanges window;
    auto poll = [&](const InputContext& now) {
        applied.clear();
        SDL_GameControllerUpdate();
        input.poll([&] { return now; }, [&](const ScriptEvent& e) { applied.push_back(e); }, window);
        return lines(applied);
    };

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    EXPECT_EQ(poll(kRun), "");
    ASSERT_EQ(input.openControllers(), 1u) << "opened when it was plugged in";
    SDL_Joystick* device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(device, nullptr);

    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(poll(kRun), "down 320 480, tilt -1");
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(poll(kRun), "up 320 480, tilt 0");

    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    EXPECT_EQ(poll(kRun), "back, key C");
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    EXPECT_EQ(poll(kRun), "keyup C") << "unplugged: what it held is let go";
    EXPECT_EQ(input.openControllers(), 0u) << "closed when it was unplugged";
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}
