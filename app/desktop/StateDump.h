#pragma once

#include <nlohmann/json.hpp>

#include <string>

/// The game's state as JSON: "frames" (frames run) and "scenes" (for each scene of the stack,
/// bottom first, the class name of its first child layer), plus what the game's subsystems add;
/// `javaRunning` tells whether the Java side runs ("score").
nlohmann::json dumpState(long framesRun, bool javaRunning);

/// The class name of an object without namespaces ("engine::Layer" -> "Layer").
std::string shortClassName(const std::type_info& type);
