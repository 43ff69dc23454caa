#pragma once

#include "pickups/Coin.h"

/// A letter of the word "blixo" laid in the tunnel in a coin's place: the frame
/// "ui_<letter>_small.png" with a slowly turning halo behind it. It neither spins nor flies to
/// the magnet, credits no coins, and on its catch plays its entry of the sound set "blixo" and
/// posts "OnCatchBlixoLetter"; the run controller records the letter.
class BlixoLetter : public Coin {
public:
    /// Halo turn: degrees per period and the period in seconds.
    static constexpr float kHaloTurnDegrees = 180.0f;
    static constexpr float kHaloTurnSeconds = 2.0f;
    /// The letter's frame (printf format of the letter), also the frame of its copy in the HUD.
    static constexpr const char* kFrameFormat = "ui_%c_small.png";
    /// The sound set of the letters: an entry per letter caught, the last one for the start of
    /// letter mode.
    static constexpr const char* kSoundSet = "blixo";

    /// A new autoreleased letter (one of b, l, i, x, o) owning `body`, or null when its frame is
    /// missing from the sprite-frame cache.
    static BlixoLetter* create(char letter, b2Body* body);

    /// The sprite shows "ui_%c_small.png" of the letter; a "ui_halo.png" child at z -1 in its
    /// centre turns 180 degrees every 2 s. False when the letter's frame is missing.
    bool init() override;
    char getLetter() const { return mLetter; }

    /// Letters do not spin.
    void update(float dt) override {}
    /// Letters ignore the magnet.
    void onAttracted(engine::Node* node) override {}
    /// Catch effect, the sound entry min(letters owned, entries - 2) of "blixo" (the last entry
    /// belongs to the start of letter mode; with fewer than two entries, letters owned), then
    /// "OnCatchBlixoLetter".
    void catchCoin() override;

    ~BlixoLetter() override;

private:
    BlixoLetter();
    char mLetter = 0;
};
