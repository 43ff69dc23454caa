/*
 * Fixes the type, then names the icon the base leaves empty.
 */
#include "pickups/PowerupMagnet.h"

PowerupMagnet::PowerupMagnet() : Powerup(PowerupType::Magnet) {
    mIconName = kIconFrame;
}
