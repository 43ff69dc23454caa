#pragma once

namespace engine {
class Ref;
}

class Game;

/// The run's input: a touch anywhere (or the X key) stretches the hero, and the first one drops
/// him off the start ledge; lifting it curls him up and counts a tutorial release; during a
/// knock-out taps shorten it instead. The tilt (the accelerometer, or the C and V keys) pushes him
/// sideways in letter mode and does nothing visible otherwise. Owned by the run controller, whose
/// layer hooks, key observers and stretch button call it. Frame-loop thread only, outside the
/// physics step.
class GameInput {
public:
    /// Character codes of the keys: X stretches, C tilts left, V right (either case).
    static constexpr int kKeyStretchUpper = 88;
    static constexpr int kKeyStretchLower = 120;
    static constexpr int kKeyTiltLeftUpper = 67;
    static constexpr int kKeyTiltLeftLower = 99;
    static constexpr int kKeyTiltRightUpper = 86;
    static constexpr int kKeyTiltRightLower = 118;

    /// Input for `game`, which owns it.
    explicit GameInput(Game& game) : mGame(game) {}

    /// A touch or the X key went down: shortens a knock-out by 0.15 s, or drops the hero off the
    /// ledge (switching a pending head start's drill on) and stretches him.
    void pressed();
    /// The touch or key went up: curls the hero and counts a tutorial release (nothing during a
    /// knock-out); the ledge goes too, without the drill.
    void released();
    /// The tilt of a sample's x component (in g): 0 within |x| <= 0.1, +/-0.25 from |x| >= 0.5,
    /// x / 2 between; 0 for a non-finite sample.
    static float tiltFromAcceleration(double x);
    /// A tilt from the accelerometer or the C/V keys (-0.5 to 0.5; a non-finite value is 0):
    /// ignored while the hero is on the ledge; in letter mode it pushes the pelvis with 200 N per
    /// unit; otherwise it asks for a rotation whose gain is zero.
    void onAccelerometer(float value);
    /// "PressedKey" / "ReleasedKey" with a text object holding a character code: X stretches
    /// and curls, C and V tilt left and right by 0.5 until released; other codes do nothing. A
    /// key pressed while a pop-up is above the run is ignored, and so is its release.
    void onKeyPressed(engine::Ref* object);
    void onKeyReleased(engine::Ref* object);
    /// The run's layer leaves the running scene: a stretch or tilt key still held is let go.
    void releaseHeldKeys();

private:
    Game& mGame;
    /// The stretch key and a tilt key whose presses reached the run and are not released yet.
    bool mStretchKeyDown = false;
    bool mTiltKeyDown = false;
};
