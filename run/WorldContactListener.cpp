// Contact rules of a run.
//
// Pairs are recognised by category bits in Box2D's fixture order: a coin-and-hero pair is A coin
// and B hero, or else A hero and B coin; a hero-and-wall pair is B hero and A wall, or else A
// hero and B wall. Only a magnet sensor meets a coin in BeginContact (sensor pairs get no
// PreSolve), so catching by touch and attraction by the magnet never mix.
//
// Hero against wall, every solver pass: "OnTouchGround" first. A head contact harder than 12 N s
// outside the first play, the tutorial and the drill is a head bump: the flash at the contact
// point, and "OnHeadBump" unless the hero already hangs limp (a knock-out cannot be renewed).
// Otherwise any contact harder than 8 N s is a hard hit: hurt face, a moan and hit particles, and
// for the torso the back-crack test, which compares the torso's angle with the upward normal of
// the wall edge (vertices 0 and 1 of the triangle are the wall segment).
#include "run/WorldContactListener.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "pickups/Coin.h"
#include "progression/RunInfo.h"
#include "run/ParticleHit.h"
#include "run/PhysicsUtils.h"
#include "ui/ActionRemoveFromParent.h"

namespace {

bool hasBit(std::uint16_t bits, std::uint16_t bit) {
    return (bits & bit) != 0;
}

std::uint16_t categoryOf(const b2Fixture* fixture) {
    return fixture->GetFilterData().categoryBits;
}

void post(const char* name) {
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
}

}  // namespace

int WorldContactListener::coinSideOf(std::uint16_t a, std::uint16_t b) {
    if (hasBit(a, CollisionCategory::Coin) && hasBit(b, CollisionCategory::Hero)) return 0;
    if (hasBit(a, CollisionCategory::Hero) && hasBit(b, CollisionCategory::Coin)) return 1;
    return -1;
}

int WorldContactListener::wallSideOf(std::uint16_t a, std::uint16_t b) {
    if (hasBit(b, CollisionCategory::Hero) && hasBit(a, CollisionCategory::Wall)) return 0;
    if (hasBit(a, CollisionCategory::Hero) && hasBit(b, CollisionCategory::Wall)) return 1;
    return -1;
}

WorldContactListener::CoinCatchReaction WorldContactListener::classifyCoinCatch(bool wasCaught, std::uint16_t heroBits,
                                                                                int coinType) {
    CoinCatchReaction reaction;
    if (wasCaught) return reaction;
    reaction.callOnCaught = true;
    // Letters never count as head or leg catches.
    const bool coin = coinType != Coin::Letter;
    reaction.headCatch = coin && hasBit(heroBits, CollisionCategory::Head);
    reaction.legCatch = coin && hasBit(heroBits, CollisionCategory::Legs);
    return reaction;
}

WorldContactListener::HeroWallReaction WorldContactListener::classifyHeroWallContact(bool isHead, bool isBack,
                                                                                     float impulse, bool firstPlay,
                                                                                     bool tutorial, bool drilling,
                                                                                     Blixo::BodyState bodyState) {
    HeroWallReaction reaction;
    if (isHead && !firstPlay && !tutorial && !drilling && impulse > kHeadBumpImpulse) {
        reaction.headBump = true;
        reaction.postHeadBump = bodyState != Blixo::Idle;
        return reaction;
    }
    if (impulse > kHardHitImpulse) {
        reaction.hardHit = true;
        reaction.backCrackTest = isBack;
    }
    return reaction;
}

bool WorldContactListener::passesBackCrackTest(const b2Vec2& v0, const b2Vec2& v1, float torsoAngle) {
    const bool firstIsUpper = v0.y >= v1.y;
    const b2Vec2& upper = firstIsUpper ? v0 : v1;
    const b2Vec2& lower = firstIsUpper ? v1 : v0;
    const b2Vec2 d = lower - upper;
    b2Vec2 n = lower.x > upper.x ? b2Vec2(-d.y, d.x) : b2Vec2(d.y, -d.x);
    n.Normalize();
    const float alpha = std::atan2(n.y, n.x);
    return static_cast<double>(Utils::angleRadiansDistance(alpha, torsoAngle)) < kBackCrackAngle;
}

float WorldContactListener::flashRotation(const b2Vec2& normal, bool wallIsA) {
    float degrees = std::atan2(normal.y, normal.x) * kDegreesPerRadian;
    if (wallIsA) degrees += kFlashTurnWhenWallIsA;
    return degrees;
}

void WorldContactListener::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!a->IsSensor() && !b->IsSensor()) return;
    const int coinSide = coinSideOf(categoryOf(a), categoryOf(b));
    if (coinSide < 0) return;
    b2Fixture* coinFixture = coinSide == 0 ? a : b;
    b2Fixture* otherFixture = coinSide == 0 ? b : a;
    Coin* coin = physicsUserData<Coin>(coinFixture->GetBody());
    auto* attractor = physicsUserData<Blixo>(otherFixture);
    if (coin && attractor) coin->onAttracted(attractor);
}

void WorldContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const int coinSide = coinSideOf(categoryOf(a), categoryOf(b));
    if (coinSide < 0) return;
    contact->SetEnabled(false);
    b2Fixture* coinFixture = coinSide == 0 ? a : b;
    b2Fixture* heroFixture = coinSide == 0 ? b : a;
    Coin* coin = physicsUserData<Coin>(coinFixture->GetBody());
    if (!coin) return;
    const CoinCatchReaction reaction =
        classifyCoinCatch(coin->wasCaught(), categoryOf(heroFixture), coin->getCoinType());
    if (reaction.callOnCaught) coin->onCaught();
    if (reaction.headCatch) post("OnHeadCatchCoin");
    if (reaction.legCatch) post("OnLegCatchCoin");
}

void WorldContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const int wallSide = wallSideOf(categoryOf(a), categoryOf(b));
    if (wallSide < 0) return;
    const bool wallIsA = wallSide == 0;
    b2Fixture* wallFixture = wallIsA ? a : b;
    b2Fixture* heroFixture = wallIsA ? b : a;

    post("OnTouchGround");

    // Without a live run controller (a bare world) there is neither a first play nor a tutorial.
    const RunInfo* run = RunInfo::getCurrent();
    const bool firstPlay = run ? run->isFirstPlay() : false;
    const bool tutorial = run ? run->isTutorialActive() : false;
    Blixo* hero = physicsUserData<Blixo>(heroFixture->GetBody());
    if (!hero) return;

    const std::uint16_t heroBits = categoryOf(heroFixture);
    const HeroWallReaction reaction = classifyHeroWallContact(
        hasBit(heroBits, CollisionCategory::Head), hasBit(heroBits, CollisionCategory::Back),
        impulse->normalImpulses[0], firstPlay, tutorial, hero->isDrillActive(), hero->getBodyState());
    if (!reaction.needsPoint()) return;

    if (reaction.headBump && reaction.postHeadBump) post("OnHeadBump");
    if (reaction.hardHit) {
        if (reaction.backCrackTest && wallFixture->GetType() == b2Shape::e_polygon) {
            const auto* wall = static_cast<const b2PolygonShape*>(wallFixture->GetShape());
            if (wall->m_count >= 2 &&
                passesBackCrackTest(wall->m_vertices[0], wall->m_vertices[1], heroFixture->GetBody()->GetAngle()))
                post("OnBackCrack");
        }
        hero->setFace(Blixo::Hurt);
        AudioManager::getInstance()->playFromSet(kMoanSoundSet);
    }

    b2WorldManifold manifold;
    manifold.Initialize(contact->GetManifold(), a->GetBody()->GetTransform(), a->GetShape()->m_radius,
                        b->GetBody()->GetTransform(), b->GetShape()->m_radius);
    const engine::Vec2 point(manifold.points[0].x * kPointsPerMetre, manifold.points[0].y * kPointsPerMetre);
    if (reaction.headBump) showHeadHitFlash(hero, point, flashRotation(manifold.normal, wallIsA));
    if (reaction.hardHit) showHitParticles(hero, point);
}

void WorldContactListener::showHeadHitFlash(Blixo* hero, const engine::Vec2& point, float rotation) {
    engine::Node* parent = hero->getParent();
    if (!parent) return;
    std::vector<engine::SpriteFrame*> frames;
    char name[32];
    for (int i = 0; i < kFlashFrameCount; ++i) {
        std::snprintf(name, sizeof name, kFlashFrameFormat, i);
        frames.push_back(engine::SpriteFrameCache::getInstance().spriteFrameByName(name));
    }
    if (!frames.front()) return;
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrame(frames.front());
    if (!flash) return;
    flash->setRotation(rotation);
    flash->setScale(kFlashScale);
    flash->setPosition(point);
    parent->addChild(flash, hero->getZOrder() + 1);
    flash->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kFlashFrameDelay)),
        ActionRemoveFromParent::create()));
}

void WorldContactListener::showHitParticles(Blixo* hero, const engine::Vec2& point) {
    engine::Node* parent = hero->getParent();
    if (!parent) return;
    ParticleHit* particles = ParticleHit::particleWithCount(kHitParticleCount);
    if (!particles) return;
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(point);
    parent->addChild(particles, hero->getZOrder() + 1);
}
