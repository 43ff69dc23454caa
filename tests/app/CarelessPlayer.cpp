// The player's choices: each frame without an ongoing action starts one with a chance that
// depends on the screen, drawn from that screen's weights. A touch or key that is held goes on
// over the next frames and is let go when its time is up, whatever screen is showing by then.
#include "tests/app/CarelessPlayer.h"

#include <algorithm>
#include <vector>

#include "app/desktop/SceneButtons.h"
#include "bridge/natives/JavaNatives.h"
#include "engine/base/String.h"
#include "engine/input/InputDispatchers.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/MenuFocus.h"
#include "engine/scene/Director.h"
#include "engine_ext/NotificationCenter.h"

namespace {

constexpr const char* kRunScreen = "Game";
/// The exit question's yes: pressed only when quitting is allowed, and then rarely.
constexpr const char* kQuitButton = "button_yes";
constexpr double kQuitChance = 0.25;
/// How often a button not pressed yet on a screen is preferred to any button.
constexpr double kCuriosity = 0.6;
/// A tap that slides off its button before it ends.
constexpr double kSlideChance = 0.1;
constexpr float kMargin = 10.0f;
/// Inputs in one frame when mashing.
constexpr int kFewestMashed = 2;
constexpr int kMostMashed = 6;
/// Arrow presses in one go, before Enter.
constexpr int kMostArrows = 4;
/// The longest a touch or a key is held, frames: in a run long enough to stay wedged until the
/// camera leaves the hero behind; elsewhere a few seconds.
constexpr int kLongestRunHold = 600;
constexpr int kLongestHold = 150;

struct Weighted {
    CarelessPlayer::Action action;
    int weight;
};

using A = CarelessPlayer::Action;
/// In a run: mostly holding and letting go, the pause and continue buttons now and then.
const std::vector<Weighted> kRunWeights = {
    {A::Hold, 100}, {A::Tap, 40},      {A::Button, 4}, {A::Tilt, 16}, {A::Key, 8},    {A::Drag, 4},
    {A::Back, 2},   {A::FocusLoss, 1}, {A::Wait, 20},  {A::Mash, 1},  {A::Arrows, 1},
};
/// On every other screen: mostly buttons.
const std::vector<Weighted> kScreenWeights = {
    {A::Button, 60}, {A::Tap, 8},  {A::Hold, 4},      {A::Drag, 8}, {A::Back, 6},   {A::Tilt, 1},
    {A::Key, 1},     {A::Wait, 8}, {A::FocusLoss, 2}, {A::Mash, 4}, {A::Arrows, 6},
};
/// The chance per frame of starting something when nothing goes on.
constexpr double kRunActChance = 1.0 / 8.0;
constexpr double kScreenActChance = 1.0 / 15.0;

const int kKeys[] = {'x', 'X', 'c', 'C', 'v', 'V', 'a'};

void postKey(const char* name, int character) {
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(
        name, engine::String::createWithFormat("%d", character));
}

engine::TouchDispatcher* touches() {
    return engine::Director::getInstance()->getTouchDispatcher();
}

}  // namespace

CarelessPlayer::CarelessPlayer(unsigned seed) : mRandom(seed) {}

const char* CarelessPlayer::actionName(Action action) {
    switch (action) {
        case Action::Button:
            return "button";
        case Action::Tap:
            return "tap";
        case Action::Hold:
            return "hold";
        case Action::Drag:
            return "drag";
        case Action::Back:
            return "back";
        case Action::FocusLoss:
            return "focus-loss";
        case Action::Tilt:
            return "tilt";
        case Action::Key:
            return "key";
        case Action::Wait:
            return "wait";
        case Action::Mash:
            return "mash";
        case Action::Arrows:
            return "arrows";
    }
    return "?";
}

void CarelessPlayer::act(const std::string& screen, bool quitAllowed) {
    if (mOngoing.framesLeft > 0) {
        continueOngoing();
        return;
    }
    const bool run = screen == kRunScreen;
    if (!chance(run ? kRunActChance : kScreenActChance)) return;
    const std::vector<Weighted>& weights = run ? kRunWeights : kScreenWeights;
    int total = 0;
    for (const Weighted& w : weights) total += w.weight;
    int pick = between(0, total - 1);
    for (const Weighted& w : weights) {
        if (pick < w.weight) {
            start(w.action, screen, quitAllowed);
            return;
        }
        pick -= w.weight;
    }
}

void CarelessPlayer::letGo() {
    if (mOngoing.touch) touches()->touchEnded(mOngoing.at);
    if (mOngoing.key) postKey("ReleasedKey", mOngoing.key);
    mOngoing = Ongoing();
}

void CarelessPlayer::start(Action action, const std::string& screen, bool quitAllowed) {
    ++mActionCounts[action];
    engine::Director* director = engine::Director::getInstance();
    switch (action) {
        case Action::Button:
            pressButton(screen, quitAllowed);
            break;
        case Action::Tap:
            beginTouch(anywhere(), between(0, 4), engine::Vec2());
            break;
        case Action::Hold:
            beginTouch(anywhere(), between(5, screen == kRunScreen ? kLongestRunHold : kLongestHold),
                       engine::Vec2(between(-1.0f, 1.0f), between(-1.0f, 1.0f)));
            break;
        case Action::Drag:
            beginTouch(anywhere(), between(3, 40), engine::Vec2(between(-4.0f, 4.0f), between(-40.0f, 40.0f)));
            break;
        case Action::Back:
            director->getKeypadDispatcher()->dispatchBackClicked();
            break;
        case Action::FocusLoss:
            JavaNatives::onFocusChanged(false);
            break;
        case Action::Tilt: {
            engine::Acceleration sample;
            sample.x = between(-1.2f, 1.2f);
            sample.y = between(-1.0f, 1.0f);
            sample.z = between(-1.0f, 1.0f);
            director->getAccelerometerDispatcher()->dispatch(sample);
            break;
        }
        case Action::Key:
            mOngoing.key = kKeys[between(0, static_cast<int>(std::size(kKeys)) - 1)];
            mOngoing.framesLeft = between(1, screen == kRunScreen ? kLongestRunHold : kLongestHold);
            postKey("PressedKey", mOngoing.key);
            break;
        case Action::Wait:
            mOngoing.framesLeft = between(30, 300);
            break;
        case Action::Mash:
            mash(quitAllowed);
            break;
        case Action::Arrows:
            pressArrows();
            break;
    }
}

void CarelessPlayer::pressArrows() {
    engine::MenuFocus* focus = engine::Director::getInstance()->getMenuFocus();
    const int moves = between(0, kMostArrows);
    for (int i = 0; i < moves; ++i) focus->move(static_cast<engine::FocusDirection>(between(0, 3)));
    // Enter, sometimes twice in a row.
    const int enters = between(0, 2);
    for (int i = 0; i < enters; ++i) focus->activate();
}

void CarelessPlayer::mash(bool quitAllowed) {
    std::vector<SceneButton> buttons;
    for (const SceneButton& button : topSceneButtons())
        if (button.enabled && (button.name != kQuitButton || quitAllowed)) buttons.push_back(button);
    const int inputs = between(kFewestMashed, kMostMashed);
    for (int i = 0; i < inputs; ++i) {
        const int pick = between(0, 99);
        if (pick < 50 && !buttons.empty()) {
            const engine::Vec2 at =
                buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))].centre;
            touches()->touchBegan(at);
            touches()->touchEnded(at);
        } else if (pick < 70) {
            engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
        } else if (pick < 85) {
            const engine::Vec2 at = anywhere();
            touches()->touchBegan(at);
            touches()->touchEnded(at);
        } else {
            JavaNatives::onFocusChanged(false);
        }
    }
}

void CarelessPlayer::pressButton(const std::string& screen, bool quitAllowed) {
    std::vector<SceneButton> enabled;
    for (const SceneButton& button : topSceneButtons()) {
        if (!button.enabled) continue;
        if (button.name == kQuitButton && !(quitAllowed && chance(kQuitChance))) continue;
        enabled.push_back(button);
    }
    if (enabled.empty()) {
        beginTouch(anywhere(), between(0, 4), engine::Vec2());
        return;
    }
    std::vector<const SceneButton*> untried;
    for (const SceneButton& button : enabled)
        if (!mPressed.count(screen + "/" + button.name)) untried.push_back(&button);
    const SceneButton& button =
        !untried.empty() && chance(kCuriosity)
            ? *untried[static_cast<std::size_t>(between(0, static_cast<int>(untried.size()) - 1))]
            : enabled[static_cast<std::size_t>(between(0, static_cast<int>(enabled.size()) - 1))];
    mPressed.insert(screen + "/" + button.name);
    const engine::Vec2 slide =
        chance(kSlideChance) ? engine::Vec2(between(-15.0f, 15.0f), between(-15.0f, 15.0f)) : engine::Vec2();
    beginTouch(button.centre, between(0, 6), slide);
}

void CarelessPlayer::beginTouch(const engine::Vec2& at, int frames, const engine::Vec2& step) {
    touches()->touchBegan(at);
    if (frames == 0) {
        touches()->touchEnded(at);
        return;
    }
    mOngoing.touch = true;
    mOngoing.at = at;
    mOngoing.step = step;
    mOngoing.framesLeft = frames;
}

void CarelessPlayer::continueOngoing() {
    if (--mOngoing.framesLeft > 0) {
        if (mOngoing.touch && (mOngoing.step.x != 0.0f || mOngoing.step.y != 0.0f)) {
            mOngoing.at = mOngoing.at + mOngoing.step;
            touches()->touchMoved(mOngoing.at);
        }
        return;
    }
    letGo();
}

engine::Vec2 CarelessPlayer::anywhere() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(between(kMargin, window.width - kMargin), between(kMargin, window.height - kMargin));
}

int CarelessPlayer::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(mRandom);
}

float CarelessPlayer::between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(mRandom);
}

bool CarelessPlayer::chance(double probability) {
    return std::bernoulli_distribution(probability)(mRandom);
}
