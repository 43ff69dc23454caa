#pragma once

#include <nlohmann/json.hpp>

#include <string>

/// The game's state as JSON: "frames" (frames run) and "scenes" (for each scene of the stack,
/// bottom first, the class name of its first child layer), plus what the game's subsystems add:
/// "run", "wallet", "buttons" (each visible button of the top scene: "name", centre "x" and "y"
/// in points, "enabled"), "focused" (the name of the button with the keyboard focus, or null),
/// "mute" ({"sfx", "music"}, the audio switches), "missions" ({"level": N,
/// "current": [{"type", "complete", "count", "max"} for each current mission]}), "achievements"
/// (the indexes of the complete ones), "parts" ({"head": prefix, "legs": prefix, "bought":
/// [indexes]}), "powerups" ([head starts, magnets] owned), "continues" (owned), "score"
/// ({"best", "signedIn", "java": whether the Java side runs, `javaRunning`; "pending": the
/// pending scores and progressions}).
nlohmann::json dumpState(long framesRun, bool javaRunning);

/// The class name of an object without namespaces ("engine::Layer" -> "Layer").
std::string shortClassName(const std::type_info& type);
