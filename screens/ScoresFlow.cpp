/*
 * Puts two checks in front of the scores question, connection first and login second, and stops at
 * the first one that fails. start() then hands over to showQuestion(), which builds the box, gives
 * its two buttons the caller's target and handlers, and shows it.
 */
#include "screens/ScoresFlow.h"

#include "foundation/LanguageManager.h"
#include "foundation/StringUtils.h"
#include "progression/ScoreManager.h"
#include "screens/Config.h"
#include "ui/MessageBox.h"

namespace ScoresFlow {

namespace {

constexpr float kIconMargin = 10.0f;
/// The back key leaves the question open.
constexpr int kNoBackButton = -1;

}  // namespace

MessageBox* start(engine::Ref* target, engine::SEL_MenuHandler leaderboard, engine::SEL_MenuHandler achievements) {
    Config* config = Config::getInstance();
    if (!config->hasInternet()) {
        config->showNoInternetMessage();
        return nullptr;
    }
    ScoreManager* scores = ScoreManager::getInstance();
    if (!scores->isLoggedIn()) {
        // start() does not wait for the login's result: it returns null here, and the question
        // appears on a later call that finds the player logged in.
        scores->login();
        return nullptr;
    }
    return showQuestion(target, leaderboard, achievements);
}

MessageBox* showQuestion(engine::Ref* target, engine::SEL_MenuHandler leaderboard,
                         engine::SEL_MenuHandler achievements) {
    MessageBox* box = MessageBox::messageBoxWithText(LanguageManager::text(kTitleKey),
                                                     StringUtils::escapeCharacters(LanguageManager::text(kTextKey)),
                                                     nullptr, MessageBox::kSideLeft, kIconMargin);
    // Null reaches the caller just as it does after a failed check.
    if (!box) return nullptr;
    box->addButton(LanguageManager::text(kLeaderboardKey), target, leaderboard, 0, kButtonFontSize,
                   MessageBox::kFontName);
    box->addButton(LanguageManager::text(kAchievementsKey), target, achievements, 0, kButtonFontSize,
                   MessageBox::kFontName);
    box->setBackButtonIndex(kNoBackButton);
    box->show();
    return box;
}

}  // namespace ScoresFlow
