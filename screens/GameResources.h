#pragma once

/// The sprite sheets every screen of the game draws from, in loading order; each name goes
/// through Config::convertFilename (the "-hd" sheets in high definition).
constexpr const char* kGameSheets[] = {"blixo.plist", "ui_text.plist", "store.plist",
                                       "gui.plist",   "tunnel_top.plist", "mainmenu.plist"};

/// Loads the six game sheets into the sprite-frame cache through the search paths (the start-up
/// screen calls it once, after the search paths are set; development scenes call it too; a sheet
/// already loaded is not loaded again). Returns false when a sheet could not be read; the others
/// are loaded anyway.
bool loadGameSheets();
