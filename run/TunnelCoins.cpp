#include <algorithm>
#include <cmath>

#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "pickups/BlixoLetter.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/Coin.h"
#include "run/PhysicsUtils.h"
#include "run/Tunnel.h"

// Coins of the tunnel. Rows lie along the upper side of wall slopes that jut into the tunnel:
// the segment is shortened by 0.6 coin widths at each end and holds as many coins as whole coin
// widths fit into its horizontal extent after 0.4 widths of margin, the first one at the upper
// end. Path coins hang singly halfway across the tunnel at a random depth of a new segment, or,
// in letter mode, two to four anywhere across the open width. A position too close to a live
// coin (squared distance in m^2 not above twice that coin's radius in m) is dropped, not moved.
//
// Random draws per laid coin, in this order: the letter chance (only while a letter is still
// missing), then two draws r and r2 for the type: red when r is above the row's red threshold,
// else blue when r2 is above the blue one, else normal.

namespace {

constexpr float kLetterChance = 0.012f;
constexpr float kRowLift = 0.6f;      // coin heights a slope row is raised by (times lift)
constexpr float kRowEndInset = 0.6f;  // coin widths cut off each end of a row
constexpr float kRowMargin = 0.4f;    // coin widths of margin before counting row coins
constexpr float kSlopeRedAbove = 0.90f;
constexpr float kSlopeBlueAbove = 0.70f;
constexpr float kPathRedAbove = 0.95f;
constexpr float kPathBlueAbove = 0.85f;
constexpr int kFillCoinsMin = 2;
constexpr int kFillCoinsEnd = 5;  // exclusive: 2 to 4 coins
constexpr float kPathProbeLength = 0.01f;
constexpr float kCoinRadiusFactor = 0.5f;
constexpr float kSpacingRadiusFactor = 2.0f;
constexpr float kNoWall = 3.4028235e38f;

/// The coin frame's rectangle in metres, or zero when the frame is missing.
b2Vec2 coinSizeInMetres() {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(Coin::kNormalFrame);
    if (frame == nullptr) return {0.0f, 0.0f};
    const engine::Rect rect = frame->getRect();
    return {rect.size.width * kMetresPerPoint, rect.size.height * kMetresPerPoint};
}

}  // namespace

void Tunnel::addCoins(const b2Vec2& a, const b2Vec2& b, float lift) {
    if (mWallBody == nullptr || mCoinBatch == nullptr) return;
    const b2Vec2 size = coinSizeInMetres();
    if (size.x <= 0.0f || size.y <= 0.0f) return;

    const b2Vec2 raise(0.0f, kRowLift * size.y * lift);
    const b2Vec2 A = a + mWallBody->GetPosition() + raise;
    const b2Vec2 B = b + mWallBody->GetPosition() + raise;

    std::vector<b2Vec2> positions;
    if (a.x == b.x) {
        positions.push_back(A);
    } else {
        const float k = kRowEndInset * size.x / (B - A).Length();
        const b2Vec2 start = A + k * (B - A);
        const b2Vec2 finish = B + k * (A - B);
        const int m = static_cast<int>(std::trunc((std::fabs(start.x - finish.x) - kRowMargin * size.x) / size.x));
        for (int i = 0; i < m; ++i)
            positions.push_back(start + (static_cast<float>(i) / static_cast<float>(m)) * (finish - start));
    }

    for (const b2Vec2& p : positions) createCoinAt(p, lift);
}

void Tunnel::createCoinAt(const b2Vec2& p, float lift) {
    for (const engine::RefPtr<Coin>& coin : mCoins) {
        const b2Body* body = coin->getBody();
        if (body == nullptr || body->GetFixtureList() == nullptr) continue;
        const float radius = body->GetFixtureList()->GetShape()->m_radius;
        if (b2DistanceSquared(p, body->GetPosition()) <= kSpacingRadiusFactor * radius) return;
    }

    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(Coin::kNormalFrame);
    if (frame == nullptr) return;
    const engine::Rect rect = frame->getRect();

    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position = p;
    b2Body* body = mWorld->CreateBody(&bodyDef);
    b2CircleShape circle;
    circle.m_p.SetZero();
    circle.m_radius = kCoinRadiusFactor * std::max(rect.size.width, rect.size.height) * kMetresPerPoint;
    b2FixtureDef def;
    def.shape = &circle;
    def.friction = kCoinFriction;
    def.restitution = 0.0f;
    def.density = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = kCoinCategory;
    def.filter.maskBits = kAllCategories;
    def.filter.groupIndex = 0;
    body->CreateFixture(&def);

    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    const engine::Vec2 position(p.x * kPointsPerMetre, p.y * kPointsPerMetre);
    Coin* coin = nullptr;
    if (!letters->hasAllLetters() && Utils::generateFloat(0.0f, 1.0f) < kLetterChance) {
        coin = BlixoLetter::create(letters->getMissingLetter(), body);
        if (coin != nullptr) coin->setPosition(position);
    } else {
        const bool slopeRow = lift > 0.0f;
        const float r = Utils::generateFloat(0.0f, 1.0f);
        const float r2 = Utils::generateFloat(0.0f, 1.0f);
        int type = Coin::Normal;
        if (r > (slopeRow ? kSlopeRedAbove : kPathRedAbove)) {
            type = Coin::Red;
        } else if (r2 > (slopeRow ? kSlopeBlueAbove : kPathBlueAbove)) {
            type = Coin::Blue;
        }
        coin = Coin::create(type, body);
        if (coin != nullptr) {
            coin->setPosition(position);
            coin->initFrame();
        }
    }
    if (coin == nullptr) {
        mWorld->DestroyBody(body);
        return;
    }
    mCoinBatch->addChild(coin);
    setPhysicsUserData(body, coin);
    mCoins.emplace_back(coin);
}

void Tunnel::createPathCoins(int side, const b2Vec2& a, const b2Vec2& b) {
    if (mFillWithCoins) {
        const int n = Utils::generateInt(kFillCoinsMin, kFillCoinsEnd);
        for (int i = 0; i < n; ++i) {
            b2Vec2 p;
            p.x = Utils::generateFloat(mParams.leftMinX + mParams.coinMinInward,
                                       mParams.rightMaxX - mParams.coinMinInward);
            p.y = Utils::generateFloat(std::min(a.y, b.y), std::max(a.y, b.y));
            addCoins(p, p, 0.0f);
        }
        return;
    }

    const float t = Utils::generateFloat(0.0f, 1.0f);
    b2Vec2 p = (1.0f - t) * a + t * b;
    if (Utils::generateFloat(0.0f, 1.0f) < mParams.pathCoinSkip) return;
    const float distanceSquared = getClosestDistanceSqr(otherSide(side), p, p + b2Vec2(kPathProbeLength, 0.0f));
    if (distanceSquared >= kNoWall) return;
    const float d = std::sqrt(distanceSquared);
    p.x += side == Left ? d * 0.5f : -d * 0.5f;
    addCoins(p, p, 0.0f);
}

void Tunnel::updateAndCullCoins(float dt, float viewTop, const engine::AffineTransform& worldToTunnel) {
    for (const engine::RefPtr<Coin>& coin : mCoins) {
        coin->update(dt);
        if (!coin->wasCaught() && !coin->hasFinished() && isAboveView(coin.get(), viewTop, worldToTunnel))
            coin->markForRemoval();
    }
}

void Tunnel::updateCoins() {
    auto finished = std::stable_partition(mCoins.begin(), mCoins.end(),
                                          [](const engine::RefPtr<Coin>& coin) { return !coin->hasFinished(); });
    for (auto it = finished; it != mCoins.end(); ++it) (*it)->removeFromScene();
    mCoins.erase(finished, mCoins.end());
}
