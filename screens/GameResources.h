#pragma once

/// Sets the game's resource search paths and loads its six sprite sheets, as the start-up screen
/// does (Config::initPaths; GameAssets is the single place that knows them). For the host's
/// development scenes and tools that start without the start-up screen; safe to call again
/// (nothing is added or read twice). Returns false when a sheet could not be read; the others are
/// loaded anyway. Code below the screens calls GameAssets::loadSheets instead.
bool loadGameSheets();
