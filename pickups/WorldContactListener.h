#pragma once

#include <box2d/box2d.h>

/// The contact listener installed on every physics world of a run (the run controller owns
/// one). It turns the hero's contacts with walls, coins and letters into game events; its
/// callbacks run inside b2World::Step and never create or destroy bodies or fixtures.
///
/// So far it only lets the hero pass through coins and letters: a touching pair of a coin
/// fixture and a hero fixture is disabled for the step, so the hero never bounces off one.
class WorldContactListener : public b2ContactListener {
public:
    static constexpr uint16_t kHeroBit = 0x0100;
    static constexpr uint16_t kCoinBit = 0x1000;

    void BeginContact(b2Contact* contact) override {}
    void EndContact(b2Contact* contact) override {}
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {
        if (isCoinAndHero(contact)) contact->SetEnabled(false);
    }
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {}

    /// True when one fixture carries the coin bit and the other the hero bit.
    static bool isCoinAndHero(const b2Contact* contact) {
        const uint16_t a = contact->GetFixtureA()->GetFilterData().categoryBits;
        const uint16_t b = contact->GetFixtureB()->GetFilterData().categoryBits;
        return ((a & kCoinBit) && (b & kHeroBit)) || ((a & kHeroBit) && (b & kCoinBit));
    }
};
