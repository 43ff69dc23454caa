#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "pickups/BlixoLettersManager.h"

namespace engine {
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class BlixoLetter;
class Game;

/// The run's heads-up display and prompts, a node the run controller owns above its scrolling
/// world: the pause button, the coin and continue counters, the letters column, the knock-out
/// message with its bar, the tutorial (stretch button, tap hint, darkening, message) with its
/// switch and the "first_play" flag, the continue offer and the tilt message of letter mode.
///
/// It sits at the origin of the run's layer, so its points are the layer's; its children keep
/// the layer's z orders (4 to 13). Prompts are built on first use and removed by their hide
/// operation. When they are shown is decided by the run controller, its input and its powers;
/// the buttons call back into the run controller, which outlives the HUD's actions (it owns the
/// node). Frame-loop thread only.
class GameHud : public engine::Node {
public:
    /// Tags of the HUD's nodes: the knock-out message (790), inside it the node 791 holding the
    /// bar 792; the continue button (793) and the stretch button (794) in the HUD menu; the tap
    /// hint (795), the darkening (796), the tutorial message (797), the tilt message (798).
    static constexpr int kHeadBumpMessageTag = 790;
    static constexpr int kKnockOutNodeTag = 791;
    static constexpr int kKnockOutBarTag = 792;
    static constexpr int kContinueButtonTag = 793;
    static constexpr int kStretchButtonTag = 794;
    static constexpr int kTapHintTag = 795;
    static constexpr int kDarkeningTag = 796;
    static constexpr int kTutorialMessageTag = 797;
    static constexpr int kTiltMessageTag = 798;
    /// Save key of the first-play flag (true until the first tutorial has been passed).
    static constexpr const char* kFirstPlayKey = "first_play";

    /// A new autoreleased HUD for `game` (not owned; the game owns the HUD) with the pause
    /// button, the counters and the letters column built; null when the node cannot be set up.
    static GameHud* create(Game* game);
    using engine::Node::init;
    bool init(Game* game);

    /// True until the first tutorial has been passed (save key "first_play", default true).
    static bool isFirstPlay();
    /// Stores that the first tutorial has been passed and synchronizes the save store.
    static void passedFirstPlay();

    /// Shows the run's coin count ("=N") when it changed; the icon moves just left of the number.
    void updateCoins();
    /// Shows the continues owned ("=N", thousands separated by commas).
    void onContinueCountChanged();
    /// Shows the owned letters in the column at scale 0.75 (animated: the column shrinks away).
    void resetBlixoLetters(bool animated);
    /// A copy of the caught `letter` flies from where it is on screen into slot `index` (0.75 s);
    /// the slot then pops to 0.75, and when `completesWord` the run's checkBlixoLetters follows.
    void flyLetterIntoColumn(BlixoLetter* letter, int index, bool completesWord);
    /// The five letters line up centred at 80 % of the height, one after the other, and dance
    /// for ever with random timing (three draws per letter, in word order).
    void danceWord();

    /// The knock-out message (tag 790) pops in; built on first show, replayed afterwards.
    void showHeadBumpMessage();
    /// It fades out and removes itself.
    void hideHeadBumpMessage();
    /// It goes at once (the run's rebuild).
    void removeHeadBumpMessage();
    /// The knock-out bar at `percent` (0 - 100); nothing without the message.
    void setKnockOutProgress(float percent);
    /// A knock-out tap: the term picture and the bar jiggle through four random points (two
    /// draws each) and back; nothing without the message.
    void jiggleKnockOut();

    /// Starts (6 releases needed on the first play, else 3) or ends the tutorial; at its end the
    /// stretch button stays usable for 10 s.
    void setTutorialMode(bool on);
    bool isTutorialActive() const { return mTutorialActive; }
    /// Counts one release of the hero; the tutorial ends when enough were counted.
    void countRelease();
    int getReleaseCount() const { return mReleaseCount; }
    int getReleasesNeeded() const { return mReleasesNeeded; }
    /// The tutorial's stretch button (tag 794), tap hint, darkening and message pop in.
    void showStretchButton();
    /// Takes the tutorial prompts away, the stretch button too when `withButton`.
    void hideStretchButton(bool withButton);
    /// End of the stretch button's linger after the tutorial: hides it and releases the hero.
    void onStretchButtonHidding();
    /// The first touch: the darkening fades out and goes.
    void fadeOutDarkening();

    /// The continue offer (tag 793 in the HUD menu) pops in; hiding pops it out and removes it.
    void showContinueButton();
    void hideContinueButton();
    /// The continue button, or null when it is gone.
    engine::MenuItem* getContinueButton() const;

    /// The tilt message of letter mode (tag 798) pops in rocking; hiding pops it out.
    void showTiltMessage();
    void hideTiltMessage();

    /// The HUD's nodes, for the run's tests and tools: the menu of the pause, continue and stretch
    /// buttons, the counters (bitmap-font labels and the coin icon), the letters column's sprite
    /// `index` of "blixo" (null when out of range or its frame is missing) below lettersOrigin.
    engine::Menu* getHudMenu() const { return mHudMenu; }
    engine::Node* getCoinLabel() const { return mCoinLabel; }
    engine::Sprite* getCoinIcon() const { return mCoinIcon; }
    engine::Node* getContinueLabel() const { return mContinueLabel; }
    engine::Sprite* getLetterSprite(int index) const {
        return index >= 0 && index < kLetterCount ? mLetterSprites[index] : nullptr;
    }
    const engine::Vec2& getLettersOrigin() const { return mLettersOrigin; }

private:
    friend struct engine::Construction;
    static constexpr int kLetterCount = BlixoLettersManager::kLetterCount;

    GameHud() = default;

    void createCounters();

    Game* mGame = nullptr;
    engine::Size mWinSize;
    engine::Menu* mHudMenu = nullptr;
    engine::Sprite* mCoinIcon = nullptr;
    engine::Node* mCoinLabel = nullptr;
    engine::Node* mContinueLabel = nullptr;
    int mLastCoinCount = -1;
    engine::Sprite* mLetterSprites[kLetterCount] = {};
    engine::Vec2 mLettersOrigin;
    bool mTutorialActive = false;
    int mReleaseCount = 0;
    int mReleasesNeeded = 0;
};
