#pragma once

#include <cstdint>

/// Box2D category bits by which the contact rules recognise a fixture. Every game fixture also
/// carries the default bit; masks are 0xFFFF and groups 0, so every category meets every other.
/// Here, below the coins and the run, so that both can name them.
namespace CollisionCategory {
constexpr std::uint16_t Default = 0x0001;
constexpr std::uint16_t Head = 0x0010;  ///< the hero's head
constexpr std::uint16_t Back = 0x0020;  ///< the hero's torso
constexpr std::uint16_t Legs = 0x0040;  ///< the hero's lower leg
constexpr std::uint16_t Wall = 0x0080;  ///< every tunnel wall triangle
constexpr std::uint16_t Hero = 0x0100;  ///< every fixture of the hero, magnet sensors included
constexpr std::uint16_t Coin = 0x1000;  ///< every coin and letter
}  // namespace CollisionCategory
