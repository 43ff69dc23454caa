#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

/// The desktop's views of the local score service, pushed over the current screen: the
/// leaderboard (best scores, best first, with the day each was made) or the achievements (each of
/// the game's ten with its progress). A dimmed screen with a panel from the widget kit, a title,
/// one row per entry and an OK button; OK or the back key pops it again. The phone shows the
/// platform's own views instead.
class ScoreListScene : public engine::Layer {
public:
    /// One leaderboard entry: the score and its day as yyyy-mm-dd (empty when unknown).
    struct LeaderboardRow {
        int score = 0;
        std::string date;
    };
    /// One shown row: the text at the left and the one at the right.
    using Row = std::pair<std::string, std::string>;

    /// Rows the leaderboard shows at most.
    static constexpr int kMaxRows = 10;
    /// Achievement identifiers and their length that the achievements view takes at most.
    static constexpr int kMaxAchievementIds = 64;
    static constexpr std::size_t kMaxIdLength = 64;
    /// Localized texts: the two titles, the empty leaderboard's line and the button.
    static constexpr const char* kLeaderboardTitleKey = "button_message_leaderboard";
    static constexpr const char* kAchievementsTitleKey = "button_message_achievements";
    static constexpr const char* kEmptyLeaderboardKey = "desktop_scores_empty";
    static constexpr const char* kCloseKey = "button_message_ok";

    /// The leaderboard's rows ("1.  1,234" and the date), at most kMaxRows.
    static std::vector<Row> leaderboardRows(const std::vector<LeaderboardRow>& entries);
    /// The achievements' rows: each of the build's achievements in order, its localized name
    /// (the text before the description's colon) and its progress ("100%", "40%"); `progress`
    /// maps identifiers to percent, a missing one counts as 0.
    static std::vector<Row> achievementRows(const std::map<std::string, float>& progress);

    /// Pushes the leaderboard view over the running scene; false when nothing runs.
    static bool pushLeaderboard(const std::vector<LeaderboardRow>& entries);
    /// Pushes the achievements view over the running scene; false when nothing runs.
    static bool pushAchievements(const std::map<std::string, float>& progress);

    /// An autoreleased scene holding one view with `title` and `rows` (an empty list shows
    /// `emptyText`).
    static engine::Scene* scene(const std::string& title, const std::vector<Row>& rows, const std::string& emptyText);
    using engine::Layer::init;
    bool init(const std::string& title, const std::vector<Row>& rows, const std::string& emptyText);

    /// The rows shown.
    const std::vector<Row>& getRows() const { return mRows; }
    /// Pops the view. The OK button and the back key call it.
    void pressedClose(engine::Ref* sender);
    void keyBackClicked() override;

private:
    ScoreListScene() = default;

    std::vector<Row> mRows;
    bool mClosed = false;
};
