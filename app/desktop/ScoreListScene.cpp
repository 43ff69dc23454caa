// A view asked for from a message box's button (the scores question) arrives while that box is
// still closing; it is pushed once the box has gone (or after at most a second), so that the
// frozen half-closed box does not stay under it.
//
// Layout, in points, from the top of the panel down: the title, one row per entry (the left text
// left-aligned, the right one right-aligned), then the OK button. The panel grows with the rows
// and sits in the middle of the window over a dimmed copy of the screen below (the scene stack
// draws the frozen screens under a pushed one).
#include "app/desktop/ScoreListScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "blixo/BuildSettings.h"
#include "engine/base/Scheduler.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "foundation/LanguageManager.h"
#include "foundation/StringUtils.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/MessageBox.h"

namespace {

constexpr const char* kFont = "bradbunr.ttf";
constexpr const char* kPanelFrame = "go_obj_back.png";
constexpr const char* kButtonFrame = "ui_custom_button.png";
constexpr const char* kAchievementTextFormat = "achievement_description_%d";
constexpr float kPanelWidth = 580.0f;
constexpr float kTitleHeight = 110.0f;
constexpr float kRowHeight = 52.0f;
constexpr float kButtonAreaHeight = 130.0f;
constexpr float kSideMargin = 40.0f;
constexpr float kTitleSize = 48.0f;
constexpr float kRowSize = 30.0f;
constexpr float kButtonTextSize = 40.0f;
const engine::Size kButtonSize(220.0f, 84.0f);
constexpr std::uint8_t kDimOpacity = 160;
const engine::Color3B kTitleColour(30, 60, 150);
const engine::Color3B kRowColour(90, 50, 20);
const engine::Color3B kButtonTextColour(255, 255, 255);
constexpr float kFullProgress = 100.0f;
constexpr int kThousandsGroup = 3;
/// The shown rows never make the panel taller than this many.
constexpr int kMostRowsShown = 12;

std::string localized(const char* key) {
    return LanguageManager::getInstance()->getText(key);
}

engine::LabelTTF* label(const std::string& text, float size, const engine::Color3B& colour) {
    engine::LabelTTF* made = engine::LabelTTF::create(text, kFont, size);
    if (made) made->setColor(colour);
    return made;
}

/// The longest a view waits for a closing message box, seconds.
constexpr float kMostWaitForBox = 1.0f;

/// True while the top scene is a message box that no longer takes touches: it is closing.
bool messageBoxClosing() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return false;
    for (engine::Node* child : running->getChildren())
        if (auto* box = dynamic_cast<MessageBox*>(child)) return !box->acceptsTouches();
    return false;
}

/// Holds a view until no message box is closing on top, then pushes it. It holds its own
/// reference while it waits (the scheduler does not retain its targets) and lets go when done.
class PendingPush : public engine::Ref {
public:
    explicit PendingPush(engine::Scene* scene) : mScene(scene) {}
    void start() {
        engine::Director::getInstance()->getScheduler()->scheduleSelector(engine::scheduleSelector(&PendingPush::check),
                                                                          this, 0.0f, false);
    }

private:
    void check(float dt) {
        mWaited += dt;
        engine::Director* director = engine::Director::getInstance();
        if (director->getNextScene() || (messageBoxClosing() && mWaited < kMostWaitForBox)) return;
        if (director->getRunningScene()) director->pushScene(mScene.get());
        director->getScheduler()->unscheduleSelector(engine::scheduleSelector(&PendingPush::check), this);
        autorelease();
    }

    engine::RefPtr<engine::Scene> mScene;
    float mWaited = 0.0f;
};

bool push(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (!scene || !director->getRunningScene()) return false;
    if (!messageBoxClosing() && !director->getNextScene()) {
        director->pushScene(scene);
        return true;
    }
    (new PendingPush(scene))->start();
    return true;
}

}  // namespace

std::vector<ScoreListScene::Row> ScoreListScene::leaderboardRows(const std::vector<LeaderboardRow>& entries) {
    std::vector<Row> rows;
    for (const LeaderboardRow& entry : entries) {
        if (static_cast<int>(rows.size()) >= kMaxRows) break;
        const std::string rank = std::to_string(rows.size() + 1) + ".  ";
        rows.emplace_back(rank + StringUtils::valueWithSeparator(entry.score, ',', kThousandsGroup), entry.date);
    }
    return rows;
}

std::vector<ScoreListScene::Row> ScoreListScene::achievementRows(const std::map<std::string, float>& progress) {
    std::vector<Row> rows;
    int type = 0;
    for (const char* id : blixo::settings::kAchievementIds) {
        char key[64];
        std::snprintf(key, sizeof key, kAchievementTextFormat, type++);
        std::string name = localized(key);
        const auto colon = name.find(':');
        if (colon != std::string::npos) name.resize(colon);
        const auto found = progress.find(id);
        float percent = found == progress.end() ? 0.0f : found->second;
        if (!(percent >= 0.0f)) percent = 0.0f;
        percent = std::min(percent, kFullProgress);
        rows.emplace_back(name, std::to_string(static_cast<int>(std::floor(percent))) + "%");
    }
    return rows;
}

bool ScoreListScene::pushLeaderboard(const std::vector<LeaderboardRow>& entries) {
    return push(scene(localized(kLeaderboardTitleKey), leaderboardRows(entries), localized(kEmptyLeaderboardKey)));
}

bool ScoreListScene::pushAchievements(const std::map<std::string, float>& progress) {
    return push(scene(localized(kAchievementsTitleKey), achievementRows(progress), std::string()));
}

engine::Scene* ScoreListScene::scene(const std::string& title, const std::vector<Row>& rows,
                                     const std::string& emptyText) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new ScoreListScene();
    if (!layer->init(title, rows, emptyText)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

bool ScoreListScene::init(const std::string& title, const std::vector<Row>& rows, const std::string& emptyText) {
    if (!Layer::init()) return false;
    mRows = rows;
    if (mRows.size() > static_cast<std::size_t>(kMostRowsShown)) mRows.resize(static_cast<std::size_t>(kMostRowsShown));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity)), -1);

    const int lines = std::max<int>(1, static_cast<int>(mRows.size()));
    const float height = kTitleHeight + static_cast<float>(lines) * kRowHeight + kButtonAreaHeight;
    engine::Node* panel = GUIFactory::getInstance()->createSprite(kPanelFrame);
    if (!panel) panel = engine::Node::create();
    panel->setContentSize(engine::Size(kPanelWidth, height));
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);

    if (engine::LabelTTF* heading = label(title, kTitleSize, kTitleColour)) {
        heading->setPosition(kPanelWidth / 2, height - kTitleHeight / 2);
        panel->addChild(heading);
    }
    float y = height - kTitleHeight - kRowHeight / 2;
    if (mRows.empty()) {
        if (engine::LabelTTF* empty = label(emptyText, kRowSize, kRowColour)) {
            empty->setPosition(kPanelWidth / 2, y);
            panel->addChild(empty);
        }
    }
    for (const Row& row : mRows) {
        if (engine::LabelTTF* left = label(row.first, kRowSize, kRowColour)) {
            left->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            left->setPosition(kSideMargin, y);
            panel->addChild(left);
        }
        if (engine::LabelTTF* right = label(row.second, kRowSize, kRowColour)) {
            right->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
            right->setPosition(kPanelWidth - kSideMargin, y);
            panel->addChild(right);
        }
        y -= kRowHeight;
    }

    engine::LabelTTF* caption = label(localized(kCloseKey), kButtonTextSize, kButtonTextColour);
    FMButton* close = GUIFactory::getInstance()->createButton(
        kButtonFrame, caption, this, engine::menuSelector(&ScoreListScene::pressedClose), kButtonSize);
    if (close) {
        engine::Menu* menu = engine::Menu::createWithItems({close});
        menu->setPosition(kPanelWidth / 2, kButtonAreaHeight / 2);
        panel->addChild(menu);
    }
    setKeypadEnabled(true);
    return true;
}

void ScoreListScene::pressedClose(engine::Ref*) {
    if (mClosed) return;
    mClosed = true;
    engine::Director* director = engine::Director::getInstance();
    if (director->getSceneStack().size() > 1) director->popScene();
}

void ScoreListScene::keyBackClicked() {
    pressedClose(nullptr);
}
