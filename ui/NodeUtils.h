#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/label/TextAlignment.h"

namespace engine {
class LabelTTF;
class MenuItem;
class Node;
class Scene;
}  // namespace engine

class RGBANode;

/// Labels with a drop shadow, menu spacers, a screen's scene, the buttons' growth into view, and
/// colour, opacity and action control applied to a whole subtree. Every function tolerates a
/// null node (it does nothing, or returns null).
namespace NodeUtils {

/// Where a TrueType label's shadow sits inside the label, in points (right of and below the text).
constexpr float kTTFShadowOffsetX = 1.0f;
constexpr float kTTFShadowOffsetY = -1.0f;
/// Z order of a TrueType label's shadow inside the label (behind the text).
constexpr int kTTFShadowZOrder = -1;
/// Where a bitmap-font label's shadow sits inside its container, in points.
constexpr float kBMFontShadowOffsetX = 0.5f;
constexpr float kBMFontShadowOffsetY = -0.5f;
/// Z orders of a bitmap-font label and its shadow inside their container.
constexpr int kBMFontLabelZOrder = 1;
constexpr int kBMFontShadowZOrder = 0;

/// An autoreleased TrueType label of `text` in `fontName` at `fontSize` points, tinted `colour`,
/// holding its shadow (the same text tinted `shadowColour`) as a child; null when the font
/// cannot be loaded.
engine::LabelTTF* createTTFLabelWithShadow(const std::string& text, const std::string& fontName, float fontSize,
                                           const engine::Color3B& colour, const engine::Color3B& shadowColour);
/// The same label placed at (`x`, `y`) points and added to `parent` (when given) at z order `z`.
engine::LabelTTF* createTTFLabelWithShadow(const std::string& text, const std::string& fontName, float fontSize,
                                           float x, float y, engine::Node* parent, const engine::Color3B& colour,
                                           const engine::Color3B& shadowColour, int z);
/// The same for a label set in `dimensions` (points) with `alignment`; label and shadow share
/// both.
engine::LabelTTF* createTTFLabelWithShadow(const std::string& text, const std::string& fontName, float fontSize,
                                           const engine::Size& dimensions, engine::TextAlignment alignment, float x,
                                           float y, engine::Node* parent, const engine::Color3B& colour,
                                           const engine::Color3B& shadowColour, int z);
/// A container at (`x`, `y`) in `parent` (when given) at z order `z`, holding a bitmap-font label
/// of `text` tinted `colour` and its shadow tinted `shadowColour`, both anchored bottom left; the
/// font file name goes through the configuration's file-name conversion first. The container's
/// content size is the label's (zero when the font cannot be loaded: the container is empty).
RGBANode* createBMFontLabelWithShadow(const std::string& text, const std::string& fontFile, float x, float y,
                                      engine::Node* parent, const engine::Color3B& colour,
                                      const engine::Color3B& shadowColour, int z);
/// An autoreleased, empty, disabled menu item of `size` x `size` points: a spacer in menus.
engine::MenuItem* createSeparator(float size);
/// The size of `node` as drawn: its content size times its scale, points; zero without a node.
engine::Size drawnSize(const engine::Node* node);
/// A new autoreleased scene holding `layer` (a screen's one layer) as its child; null without a
/// layer or when no scene can be made.
engine::Scene* sceneWith(engine::Node* layer);
/// Stops what `node` runs and runs instead: a random wait of `minWait` to `maxWait` seconds
/// (from the game's shared generator), then an elastic growth to full size in `growTime` seconds
/// (period `elasticPeriod`). How the screens' buttons come into view one after another.
void growInAfterRandomWait(engine::Node* node, float minWait, float maxWait, float growTime, float elasticPeriod);

/// Sets the opacity of `node` and of every node below it that has colour and opacity.
void recursiveSetOpacity(engine::Node* node, std::uint8_t opacity);
/// Sets the colour of `node` and of every node below it that has colour and opacity.
void recursiveSetColor(engine::Node* node, const engine::Color3B& colour);
/// Stops every action of `node` and of all its descendants.
void recursiveStopAllActions(engine::Node* node);
/// Pauses the actions and scheduled selectors of `node` and of all its descendants.
void recursivePauseAllActions(engine::Node* node);
/// Resumes the actions and scheduled selectors of `node` and of all its descendants.
void recursiveResumeAllActions(engine::Node* node);

}  // namespace NodeUtils
