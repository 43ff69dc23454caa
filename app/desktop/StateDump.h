#pragma once

#include <string>

#include <nlohmann/json.hpp>

/// The game's state as JSON: "frames" (frames run) and "scenes" (for each scene of the stack,
/// bottom first, the class name of its first child layer), plus what the game's subsystems add:
/// "run", "wallet", "parts" ({"head": prefix, "legs": prefix, "bought": [indexes]}).
nlohmann::json dumpState(long framesRun);

/// The class name of an object without namespaces ("engine::Layer" -> "Layer").
std::string shortClassName(const std::type_info& type);
