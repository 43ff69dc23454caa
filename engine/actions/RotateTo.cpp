// Rotations in degrees. RotateTo keeps the node's own start angle (no jump when it starts, even
// after many turns) and adds the shortest turn, the angle difference reduced modulo 360 into
// (-180, 180]; half a turn either way goes clockwise (+180).
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
}  // namespace

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleasedWith<RotateTo>(
        [&](RotateTo& action) { return action.initWithDuration(duration, degrees); });
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    RotateBy::initWithDuration(duration, 0.0f);
    mEndAngle = degrees;
    return true;
}

float RotateTo::shortestTurn(float from, float to) {
    float turn = std::fmod(to - from, kFullTurn);
    if (turn > kHalfTurn) turn -= kFullTurn;
    if (turn <= -kHalfTurn) turn += kFullTurn;
    return turn;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    if (target) mTurn = shortestTurn(mStartAngle, mEndAngle);
}

RotateTo* RotateTo::clone() const {
    return create(mDuration, mEndAngle);
}

}  // namespace engine
