#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "foundation/Singleton.h"
#include "progression/Objective.h"

namespace engine {
class Node;
}

/// The missions: a table of 16 levels of three missions, the current level and its three
/// current missions. It drives the missions every frame of a run, keeps their state in the save
/// store, moves to the next level once all three are complete (when the game-over screen's
/// panel pays the level's reward), and builds the mission panel of the pause and game-over
/// screens (ObjectivesManagerPanel.cpp). After the last level the cycle starts again at the first.
///
/// Save keys: "SavedCurrentObjectivesLevel" (the level, 0-15) and "saved_objective_<k>" for the
/// positions 0-2 ("<type>;<state text>", for example 6;0 400 127).
///
/// A service that is an engine object (foundation/Singleton.h): the configuration fills it with
/// addObjective and restores it with loadState at start-up; it lives for the process and owns the
/// current missions. Frame-loop thread only.
class ObjectivesManager : public engine::Ref, public Singleton<ObjectivesManager> {
public:
    using Singleton<ObjectivesManager>::release;

    static constexpr int kLevelCount = 16;
    static constexpr int kObjectivesPerLevel = 3;
    /// The type of an empty table entry.
    static constexpr int kEmptyEntry = -1;
    /// Save keys: the level, and printf format of a mission's with its position.
    static constexpr const char* kLevelKey = "SavedCurrentObjectivesLevel";
    static constexpr const char* kObjectiveKeyFormat = "saved_objective_%d";
    /// Coins paid for a completed level, per level number counted from 1.
    static constexpr int kRewardPerLevel = 50;

    // The panel (ObjectivesManagerPanel.cpp): frames and fonts.
    static constexpr const char* kPanelBackFrame = "go_obj_back.png";
    static constexpr const char* kPanelTitleFrame = "pause_txt_objectives.png";
    static constexpr const char* kRowBackFrame = "go_objective_slot.png";
    static constexpr const char* kCheckboxFrame = "go_objective_checkbox.png";
    static constexpr const char* kCheckFrame = "go_check.png";
    static constexpr const char* kHaloFrame = "ui_halo.png";
    static constexpr const char* kRewardCoinFrame = "go_objective_coin.png";
    static constexpr const char* kNumberFont = "obelixpro_regular_12.fnt";
    static constexpr const char* kDescriptionFont = "bradbunr.ttf";
    static constexpr float kDescriptionFontSize = 32.0f;
    /// A description that does not fit this share of its row's height at that size is set
    /// smaller, in steps of 2 points down to 20 at the least.
    static constexpr float kDescriptionHeightShare = 0.8f;
    static constexpr float kDescriptionFontStep = 2.0f;
    static constexpr float kDescriptionMinFontSize = 20.0f;
    static constexpr const char* kCheckSound = "objective_check";
    // The panel's layout: rows as fractions of the background, the margin in a row.
    static constexpr float kRowWidthShare = 0.95f;
    static constexpr float kRowsHeightShare = 0.8f;
    static constexpr float kRowsTopGapShare = 0.1f;
    static constexpr float kRowSpacing = 1.1f;
    static constexpr float kRowMarginShare = 0.05f;
    static constexpr float kDescriptionGapMargins = 1.2f;
    // The level-completion sequence (seconds; scales).
    static constexpr float kFirstTickDelay = 0.5f;
    static constexpr float kTickStep = 0.55f;
    static constexpr float kTickStartScale = 5.0f;
    static constexpr float kTickFadeTime = 0.06f;
    static constexpr float kTickDropTime = 0.3f;
    static constexpr float kCheckSoundDelay = 0.6f;
    static constexpr float kRowShrinkTime = 0.4f;
    /// The badge waits for the last tick, the rows' shrinking, a tick's drop and this lead.
    static constexpr float kBadgeLead = 0.125f;
    static constexpr float kBadgeGrowTime = 0.5f;
    static constexpr float kBadgeScale = 1.5f;
    static constexpr float kBadgeElasticPeriod = 0.3f;
    static constexpr float kBadgeStayTime = 1.5f;
    static constexpr float kBadgeShrinkTime = 0.125f;
    static constexpr float kHaloScale = 2.0f;
    static constexpr float kHaloTurnTime = 4.0f;
    static constexpr float kCoinGapShare = 1.2f;
    static constexpr float kNewRowsExtraDelay = 2.0f;
    static constexpr float kNewRowGrowTime = 0.5f;
    static constexpr float kNewRowElasticPeriod = 0.5f;
    static constexpr engine::Color3B kRewardColour{255, 204, 0};
    // Z orders in the panel and in a row.
    static constexpr int kPanelBackZ = 0;
    static constexpr int kPanelTitleZ = 1;
    static constexpr int kRowZ = 2;
    static constexpr int kBadgeZ = 3;
    static constexpr int kRowBackZ = -1;
    static constexpr int kRowItemZ = 0;
    static constexpr int kTickZ = 1;

    /// One table entry: the mission type (kEmptyEntry for none) and its two parameters.
    struct Entry {
        int type = kEmptyEntry;
        int a = 0;
        int b = 0;
    };

    /// Puts (type, a, b) into the first empty entry of `level`; nothing when the level's three
    /// entries are full or the level is outside 0-15. Called while the configuration fills the
    /// table.
    void addObjective(int type, int level, int a, int b);
    /// Restores the current level and its missions from the save store; a position with no
    /// saved mission, or a damaged one, gets a new mission from the table (and the state is then
    /// saved). A saved level outside 0-15 starts again at level 0, and a missing or damaged level
    /// text is saved again as the level played. Called once at start-up, right after the table
    /// is complete.
    void loadState();
    /// Writes the current level and the missions' states and synchronizes the save store.
    /// Called after every game over, when a run is left from the pause screen, and when the
    /// level changes.
    void saveState();
    /// The per-frame step of the current missions (dt in seconds), in list order. Called by the
    /// run controller every frame while the hero falls and while he is revived.
    void update(float dt);
    /// Moves to the next level when all current missions are complete (or there are none),
    /// fills the list from the table and saves. Called by the game-over screen's panel.
    void updateCurrentList();

    /// The mission at position `index`, or null outside the list.
    Objective* getObjectiveAtIndex(int index) const;
    /// The current missions (normally three).
    int getObjectiveCount() const { return static_cast<int>(mCurrent.size()); }
    /// How many of the current missions are complete.
    int getCompletedCount() const;
    /// The level (0-15) whose missions are current.
    int getCurrentLevel() const { return mCurrentLevel; }
    /// The table entry `index` of `level`; an empty entry outside the table.
    const Entry& getEntry(int level, int index) const;
    /// The coins a completed `level` pays: 50 x (level + 1).
    static int rewardForLevel(int level) { return kRewardPerLevel * level + kRewardPerLevel; }

    /// The mission panel, an autoreleased node of `size` (points) anchored at its centre: the
    /// three missions as rows. With `animate` (the game-over screen) and all three complete it
    /// plays the level completion: the ticks drop in one after another, the rows shrink away,
    /// the level's reward is paid into the wallet and shown, and the next level's missions
    /// (saved at once) grow in. Without, it shows the missions as they stand (the pause screen).
    engine::Node* createObjectivesNode(const engine::Size& size, bool animate);
    /// One row of `rowSize` (points) for `mission`: its description and its progress pair or a
    /// box, ticked when complete. With `animate` and a complete mission the tick drops in after
    /// `tickDelay` seconds and the row shrinks away `hideExtra` seconds after the next tick's
    /// turn. Autoreleased.
    engine::Node* createObjectiveNode(Objective* mission, const engine::Size& rowSize, float tickDelay, float hideExtra,
                                      bool animate);
    /// Plays the tick's sound "objective_check".
    void playCheckSound();

private:
    friend class Singleton<ObjectivesManager>;
    ObjectivesManager() = default;
    ~ObjectivesManager() override;

    /// Deletes the current missions, last first.
    void clearCurrent();
    /// A new mission from entry `index` of the current level; null for an empty entry.
    engine::RefPtr<Objective> newObjectiveFromTable(int index) const;

    Entry mLevels[kLevelCount][kObjectivesPerLevel];
    int mCurrentLevel = 0;
    std::vector<engine::RefPtr<Objective>> mCurrent;
};
