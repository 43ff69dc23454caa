/*
 * Adds a drilling distance and an icon to the stored count.
 */
#include "pickups/PowerupHeadStart.h"

PowerupHeadStart::PowerupHeadStart(PowerupType type, int distance) : Powerup(type), mDistance(distance) {
    mIconName = kIconFrame;
}
