#pragma once

namespace engine {
class Ref;
}

class Game;

/// The powers of a run and what opens the tunnel: the powerups used before the run (the magnet
/// for the whole run, the head start's drilling), the drilling of a continue, the caught letters
/// and letter mode, in which the tunnel opens and fills with coins, the tilt pushes the hero and
/// the word dances until he has fallen 6000 points. Owned by the run controller, which calls
/// endDrillingWhenCovered from its camera step. Frame-loop thread only.
class RunPowers {
public:
    /// Powers of `game`, which owns them.
    explicit RunPowers(Game& game) : mGame(game) {}

    /// "OnUsePowerup" with the powerup used before the run: the magnet goes on for the run; a
    /// head start opens the tunnel and drills its distance (5000 points) below the start point
    /// from the first touch on, with a 1.5 s shake. Other payloads do nothing.
    void onUsePowerup(engine::Ref* object);
    /// "OnCatchBlixoLetter" with the caught letter (posted inside the physics step; only nodes
    /// change): a missing letter is recorded and a copy flies into its slot; after the fifth's
    /// flight checkBlixoLetters follows. A letter already owned is ignored.
    void onBlixoLetterCaught(engine::Ref* object);
    /// When all five letters are owned: the word dances, letter mode starts, the last entry of
    /// the sound set "blixo" plays and "OnBlixoStarted" is posted.
    void checkBlixoLetters();
    /// Letter mode on (the tunnel opens and fills with coins for 6000 points of fall from the
    /// hero, the tilt pushes him, the screen shakes 1.5 s, the tilt message shows) or off (the
    /// letters are lost, the column shrinks away, the tilt message goes).
    void setBlixoMode(bool on);

    /// A drilling of `distance` points of fall below `fromY` (world-node points): the tunnel
    /// opens and the camera stops accelerating until it is covered. The hero's drill is the
    /// caller's.
    void startDrilling(float distance, float fromY);
    /// The camera step's check: once the hero is `distance` below its start, the drilling or
    /// letter mode is over (the tunnel closes, coin fill, drill and push stop; letter mode ends).
    void endDrillingWhenCovered();
    /// A new run's physics: no drilling (letter mode and its span keep their values).
    void clearDrilling() { mDrilling = false; }

    /// True while a head start or a continue is pending or drilling.
    bool isDrilling() const { return mDrilling; }
    bool isLetterMode() const { return mLetterMode; }
    /// The current drilling's length and start (points).
    float getDrillDistance() const { return mDrillDistance; }
    float getDrillStartY() const { return mDrillStartY; }

private:
    Game& mGame;
    bool mDrilling = false;
    float mDrillStartY = 0.0f;
    float mDrillDistance = 0.0f;
    bool mLetterMode = false;
};
