#pragma once

#include "engine/base/Selectors.h"

namespace engine {
class Ref;
}

class MessageBox;

/// What the scores buttons of the main menu and the game-over screen do: without a connection the
/// no-connection message; before the player has logged in to the score service, the login (the
/// player presses again once logged in); otherwise a question with two buttons, leaderboard and
/// achievements, that only its buttons close (the back key does nothing).
namespace ScoresFlow {

/// Texts of the question and the size of its captions.
constexpr const char* kTitleKey = "scores_message_title";
constexpr const char* kTextKey = "scores_message_text";
constexpr const char* kLeaderboardKey = "button_message_leaderboard";
constexpr const char* kAchievementsKey = "button_message_achievements";
constexpr float kButtonFontSize = 28.0f;

/// Runs the flow; the question's buttons call `leaderboard` and `achievements` on `target`
/// (retained by the box). Returns the question's box when it was shown, else null.
MessageBox* start(engine::Ref* target, engine::SEL_MenuHandler leaderboard, engine::SEL_MenuHandler achievements);

/// The question itself, as start() shows it once the player is online and logged in.
MessageBox* showQuestion(engine::Ref* target, engine::SEL_MenuHandler leaderboard,
                         engine::SEL_MenuHandler achievements);

}  // namespace ScoresFlow
