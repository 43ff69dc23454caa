#pragma once

/// The game's packaged assets by name: the search paths and sprite sheets every screen draws
/// from, and the choice between standard and high-definition ("-hd") files. Every layer from
/// the interface kit up names its images, sheets and fonts through here. Frame-loop thread only.
namespace engine {
class GLView;
}

namespace GameAssets {

/// Frames at least this many pixels wide or high use the "-hd" assets.
inline constexpr float kHighDefinitionThreshold = 600.0f;
/// Resource search paths appended behind the engine's, in this order.
inline constexpr const char* kSearchPaths[] = {"audio_android", "audio_android/sfx"};
/// The sprite sheets every screen draws from, in loading order; each name goes through
/// convertFilename first.
inline constexpr const char* kSpriteSheets[] = {"blixo.plist", "ui_text.plist",    "store.plist",
                                                "gui.plist",   "tunnel_top.plist", "mainmenu.plist"};
/// The sound catalogue.
inline constexpr const char* kSoundCatalogue = "audio.plist";
/// The game's fonts: the TrueType font of messages and captions, and the bitmap font of the
/// counters (its file name goes through convertFilename).
inline constexpr const char* kTrueTypeFont = "bradbunr.ttf";
inline constexpr const char* kBitmapFont = "obelixpro_regular_12.fnt";
/// The scrolling dirt background of the run and the tunnel scene (through convertFilename).
inline constexpr const char* kDirtBackground = "dirt_back.png";

/// True when the game draws with the "-hd" assets: the choice fixed at launch for the
/// director's GL view (chooseDefinition), otherwise whether that view's frame is at least 600
/// pixels wide or high (false without a view).
bool useHD();
/// Fixes the definition for `view` from its frame as it is now, at launch: a window resized or
/// switched to full screen later keeps the sheets, fonts and content scale it started with,
/// instead of loading the other definition's files at the launch's scale.
void chooseDefinition(const engine::GLView* view);
/// Drops the fixed choice (the application is gone); useHD follows the frame again.
void forgetDefinition();
/// The name to load for the current definition: with high definition "-hd" goes before the
/// last dot ("gui.plist" -> "gui-hd.plist", "a.b.png" -> "a.b-hd.png"), otherwise the name
/// unchanged (null gives ""). The text belongs to an autoreleased engine string, valid until
/// the end of the frame.
const char* convertFilename(const char* name);
/// Appends the search paths (a path already present is not added again) and loads the six
/// sprite sheets into the sprite-frame cache (a sheet already loaded is not read again).
/// Returns false when a sheet could not be read (the others are loaded anyway).
bool loadSheets();

}  // namespace GameAssets
