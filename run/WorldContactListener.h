#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "pickups/CollisionCategory.h"
#include "run/Blixo.h"

/// The contact listener installed on every physics world of a run (the run controller owns one
/// and installs it right after creating each world). It turns the hero's contacts into game
/// events: a magnet sensor meeting a coin starts the coin's flight, coins and letters touched by
/// the hero are caught and let him pass, and his contacts with the walls post "OnTouchGround",
/// "OnHeadBump" and "OnBackCrack" and show the hurt face, a moan, hit particles and the head-hit
/// flash.
///
/// Fixtures are told apart only by their category bits, sensor flag and user data (the hero's
/// bodies carry the Blixo, a coin's body its Coin, a magnet sensor fixture the Blixo). All four
/// callbacks run inside b2World::Step; they and the observers of what they post never create or
/// destroy a body or fixture (flash and particles are plain nodes added to the hero's parent).
/// The decisions are kept in the static rule functions below so they can be checked alone.
class WorldContactListener : public b2ContactListener {
public:
    /// First normal impulses (N s) above which a head contact is a head bump and any hero
    /// contact a hard hit; equal values are neither.
    static constexpr float kHeadBumpImpulse = 12.0f;
    static constexpr float kHardHitImpulse = 8.0f;
    /// The back-crack test passes when the torso's angle is closer than this to the wall's
    /// upward normal (radians, compared in double precision).
    static constexpr double kBackCrackAngle = 1.5707963267948966;
    /// Head-hit flash: frames "ui_hit_head_0.png" ... "ui_hit_head_4.png", seconds per frame,
    /// scale.
    static constexpr const char* kFlashFrameFormat = "ui_hit_head_%d.png";
    static constexpr int kFlashFrameCount = 5;
    static constexpr float kFlashFrameDelay = 0.05f;
    static constexpr float kFlashScale = 2.0f;
    static constexpr float kFlashTurnWhenWallIsA = 180.0f;
    /// Hit particles of a hard hit.
    static constexpr int kHitParticleCount = 10;
    /// Sound set of a hard hit.
    static constexpr const char* kMoanSoundSet = "moan";

    /// What a contact between the hero and a wall leads to ("OnTouchGround" always comes first).
    struct HeroWallReaction {
        bool headBump = false;       ///< head bump: the flash, and no hard hit
        bool postHeadBump = false;   ///< "OnHeadBump" is posted (a head bump while not limp)
        bool hardHit = false;        ///< hurt face, moan and hit particles
        bool backCrackTest = false;  ///< a hard hit on the torso: run the back-crack test
        /// True when the contact point is needed (flash or particles).
        bool needsPoint() const { return headBump || hardHit; }
    };

    /// What a touching pair of the hero and a coin or letter leads to (the contact is always
    /// disabled for the step).
    struct CoinCatchReaction {
        bool callOnCaught = false;  ///< the coin's onCaught() is called
        bool headCatch = false;     ///< "OnHeadCatchCoin" is posted
        bool legCatch = false;      ///< "OnLegCatchCoin" is posted
    };

    /// Magnet attraction: when one fixture is a sensor and the pair is a coin and the hero, the
    /// coin starts flying towards the node in the other fixture's user data.
    void BeginContact(b2Contact* contact) override;
    /// Does nothing.
    void EndContact(b2Contact* contact) override {}
    /// Catching: a coin-and-hero pair is disabled for the step; a coin not caught yet gets
    /// onCaught() and the head and leg catches are posted for coins (not letters).
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    /// The hero against a wall: "OnTouchGround", then the head bump or the hard hit.
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    /// The fixture (0 = A, 1 = B) that is the coin of a coin-and-hero pair of category bits `a`
    /// and `b` (A coin and B hero is tried first), or -1 when the pair is none.
    static int coinSideOf(std::uint16_t a, std::uint16_t b);
    /// The fixture (0 = A, 1 = B) that is the wall of a hero-and-wall pair (B hero and A wall is
    /// tried first), or -1 when the pair is none.
    static int wallSideOf(std::uint16_t a, std::uint16_t b);
    /// The catching rule for a hero fixture of category bits `heroBits` touching a coin of
    /// `coinType` that `wasCaught` already or not.
    static CoinCatchReaction classifyCoinCatch(bool wasCaught, std::uint16_t heroBits, int coinType);
    /// The hero-and-wall rule: `isHead`/`isBack` say whether the hero fixture carries the head or
    /// back bit, `impulse` is the contact's first normal impulse (N s), then the run's first-play
    /// and tutorial flags, whether the drill is on and the hero's pose.
    static HeroWallReaction classifyHeroWallContact(bool isHead, bool isBack, float impulse, bool firstPlay,
                                                    bool tutorial, bool drilling, Blixo::BodyState bodyState);
    /// The back-crack test: `v0` and `v1` are vertices 0 and 1 of the wall triangle as Box2D
    /// stores them (metres), `torsoAngle` the torso body's angle (radians). True when the torso
    /// points within a quarter turn of the wall edge's upward normal.
    static bool passesBackCrackTest(const b2Vec2& v0, const b2Vec2& v1, float torsoAngle);
    /// The flash's rotation in degrees for the manifold normal `normal` (from A to B), turned
    /// half round when the wall is fixture A.
    static float flashRotation(const b2Vec2& normal, bool wallIsA);

private:
    static void showHeadHitFlash(Blixo* hero, const engine::Vec2& point, float rotation);
    static void showHitParticles(Blixo* hero, const engine::Vec2& point);
};
