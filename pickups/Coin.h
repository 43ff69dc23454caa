#pragma once

#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"

class b2Body;

namespace engine {
class SpriteFrame;
}

/// One collectible coin of the tunnel: a spinning sprite in the tunnel's coin batch with its own
/// static physics body (whose user data is the coin). It is caught when the hero touches it or,
/// pulled by the magnet, when it flies within 20 points of him; it then grows and fades, credits
/// the run's coins, plays a coin sound and posts "OnCatchCoin".
///
/// Life: free -> (attracted) -> caught -> finished, or free -> marked for removal -> finished.
/// The tunnel drives update(), markForRemoval(), hasFinished() and removeFromScene();
/// onAttracted() and onCaught() may run inside the physics step and never touch a body.
class Coin : public engine::Sprite {
public:
    /// Coin kinds; the number is also the bit the game compares.
    enum CoinType { Normal = 1, Blue = 2, Red = 4, Letter = 8 };

    /// Entries of the spin cycle and the seconds each stays.
    static constexpr int kSpinEntries = 8;
    static constexpr float kSpinEntrySeconds = 0.1f;
    /// Magnet flight speed (points per second) and the catch distance (points).
    static constexpr float kFlightSpeed = 1500.0f;
    static constexpr float kCatchDistance = 20.0f;
    /// The catch effect: scale reached and the seconds it takes, together with the fade to 0.
    static constexpr float kCatchScale = 5.0f;
    static constexpr float kCatchSeconds = 0.25f;
    /// Rows in "y / kInitFrameRowHeight" that pick a new coin's first spin entry (points).
    static constexpr float kInitFrameRowHeight = 10.0f;

    /// A new autoreleased coin of `type` owning `body` (not yet its user data), or null when a
    /// frame of its spin cycle is missing from the sprite-frame cache (types other than
    /// Normal, Blue and Red have none).
    static Coin* create(int type, b2Body* body);
    /// The still picture of a normal coin: the texture of the tunnel's coin batch, the size of a
    /// laid coin, the HUD's coin icon.
    static constexpr const char* kNormalFrame = "ui_coin_normal.png";
    /// The spin frames of a type: its base name and the frame's number ("ui_coin_blue3.png").
    static constexpr const char* kSpinFrameFormat = "%s%d.png";

    /// The frame base name of `type` ("ui_coin_normal", "ui_coin_blue", "ui_coin_red"; empty
    /// for any other type).
    static const char* baseNameForType(int type);
    /// The base value of `type`: 1, 2, 4; 0 for letters and other types.
    static int valueForType(int type);
    /// The next entry of the sound set "coin" that a caught coin plays (shared by all coins).
    static int getCoinSoundIndex() { return mCoinSoundIndex; }

    /// Looks up the eight spin entries "<name>1.png" ... "<name>5.png", "<name>4.png" ...
    /// "<name>2.png" and shows entry 0; false when a frame is missing.
    bool initWithBaseName(const char* name);
    /// Called by the tunnel right after positioning a new coin: shows entry |y / 10| mod 8 (y in
    /// points) with a full 0.1 s to run, so neighbouring coins spin out of step.
    void initFrame();

    /// Called by the tunnel every frame: advances the spin by at most one entry (carrying any
    /// overdraft of the timer) and flies an attracted coin towards its attractor.
    void update(float dt) override;
    /// Called by the contact rules when a magnet sensor meets the coin: a free coin starts flying
    /// towards `node` (not retained; it shares the coin batch's space) and stops its actions.
    virtual void onAttracted(engine::Node* node);
    /// Called by the contact rules when the hero touches the coin: catches a free coin; a coin
    /// already flying to the hero is caught only by its flight.
    virtual void onCaught();
    /// True once the coin was caught.
    virtual bool wasCaught() const { return mCaught; }
    /// Called by the tunnel when the coin has left the top of the view.
    virtual void markForRemoval() { mMarkedForRemoval = true; }
    /// True when the coin is marked for removal, or caught with its catch effect over.
    virtual bool hasFinished() const;
    /// Destroys the body (outside the physics step only) and removes the coin from its parent
    /// with cleanup. Called by the tunnel for a finished coin.
    virtual void removeFromScene();
    /// The base value (1, 2, 4; 0 for a letter).
    virtual int getValue() const { return mValue; }
    /// Catches the coin: catch effect, run credit, the next coin sound, "OnCatchCoin".
    virtual void catchCoin();

    /// The coin's kind (CoinType values); the state of its removal, magnet flight and spin frame.
    int getCoinType() const { return mType; }
    /// The coin's static body; null after removeFromScene.
    b2Body* getBody() const { return mBody; }
    bool isMarkedForRemoval() const { return mMarkedForRemoval; }
    bool isAttracted() const { return mAttracted; }
    engine::Node* getAttractor() const { return mAttractor; }
    int getFrameIndex() const { return mFrameIndex; }
    float getFrameTimer() const { return mFrameTimer; }

    ~Coin() override;

protected:
    Coin();
    /// Shows spin entry `index`, flipped horizontally for the entries that repeat the cycle
    /// backwards (5-7).
    void showEntry(int index);
    /// Stops the actions and runs the scale to 5 and fade to 0 over 0.25 s.
    void runCatchEffect();

    int mType = 0;
    b2Body* mBody = nullptr;
    bool mCaught = false;
    bool mMarkedForRemoval = false;
    int mValue = 0;
    engine::RefPtr<engine::SpriteFrame> mFrames[kSpinEntries];
    int mFrameIndex = 0;
    float mFrameTimer = 0.0f;
    bool mAttracted = false;
    engine::Node* mAttractor = nullptr;

private:
    static int mCoinSoundIndex;
};
