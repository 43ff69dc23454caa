// Subtree walks visit the node first, then its children in drawing order, depth first. A node
// that hands colour and opacity on by itself (a button, a container) is reached twice that way;
// setting the same value twice is harmless.
#include "ui/NodeUtils.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RGBAProtocol.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/GameAssets.h"
#include "foundation/Utils.h"
#include "ui/RGBANode.h"

namespace NodeUtils {

namespace {

// Anchor of the shadows and of the bitmap label. A child's position counts from its parent's
// bottom left corner, so with this anchor the position is exactly the shift.
const engine::Vec2 kBottomLeft(0.0f, 0.0f);

// Gives `label` a shadow `shadow` tinted `shadowColour`, one point right of and below the text.
engine::LabelTTF* attachTTFShadow(engine::LabelTTF* label, engine::LabelTTF* shadow, const engine::Color3B& colour,
                                  const engine::Color3B& shadowColour) {
    if (!label) return nullptr;
    label->setColor(colour);
    // A missing shadow is tolerated: the label is then returned coloured but without one.
    if (shadow) {
        shadow->setColor(shadowColour);
        shadow->setAnchorPoint(kBottomLeft);
        shadow->setPosition(kTTFShadowOffsetX, kTTFShadowOffsetY);
        // As a child of the label, the shadow follows when place() moves the label afterwards.
        label->addChild(shadow, kTTFShadowZOrder);
    }
    return label;
}

// Passes null through, so the overloads below can chain their creation into it unchecked. Without
// a parent the label is positioned but left for the caller to add.
engine::LabelTTF* place(engine::LabelTTF* label, float x, float y, engine::Node* parent, int z) {
    if (!label) return nullptr;
    label->setPosition(x, y);
    if (parent) parent->addChild(label, z);
    return label;
}

// Null ends the walk, which lets the recursive functions below accept a null root. The visitor
// must not add or remove nodes, because the loops over the ancestors' children are still running
// while it is called.
template <class Visit>
void walk(engine::Node* node, const Visit& visit) {
    if (!node) return;
    visit(node);
    for (engine::Node* child : node->getChildren()) walk(child, visit);
}

}  // namespace

// The shadow is a second label with its own copy of the text, so a later change of the text has to
// be made on both.
engine::LabelTTF* createTTFLabelWithShadow(const std::string& text, const std::string& fontName, float fontSize,
                                           const engine::Color3B& colour, const engine::Color3B& shadowColour) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, fontName, fontSize);
    if (!label) return nullptr;
    return attachTTFShadow(label, engine::LabelTTF::create(text, fontName, fontSize), colour, shadowColour);
}

engine::LabelTTF* createTTFLabelWithShadow(const std::string& text, const std::string& fontName, float fontSize,
                                           float x, float y, engine::Node* parent, const engine::Color3B& colour,
                                           const engine::Color3B& shadowColour, int z) {
    return place(createTTFLabelWithShadow(text, fontName, fontSize, colour, shadowColour), x, y, parent, z);
}

engine::LabelTTF* createTTFLabelWithShadow(const std::string& text, const std::string& fontName, float fontSize,
                                           const engine::Size& dimensions, engine::TextAlignment alignment, float x,
                                           float y, engine::Node* parent, const engine::Color3B& colour,
                                           const engine::Color3B& shadowColour, int z) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, fontName, fontSize, dimensions, alignment);
    if (!label) return nullptr;
    // Built with the same dimensions and alignment as the label, so that both break their lines at
    // the same places.
    engine::LabelTTF* shadow = engine::LabelTTF::create(text, fontName, fontSize, dimensions, alignment);
    return place(attachTTFShadow(label, shadow, colour, shadowColour), x, y, parent, z);
}

// Here label and shadow are siblings inside a container, and the container is what gets positioned
// and returned. It joins the parent before the label exists, so if the label cannot be made the
// caller receives an empty container that is already attached, not null.
RGBANode* createBMFontLabelWithShadow(const std::string& text, const std::string& fontFile, float x, float y,
                                      engine::Node* parent, const engine::Color3B& colour,
                                      const engine::Color3B& shadowColour, int z) {
    RGBANode* container = RGBANode::node();
    if (!container) return nullptr;
    container->setPosition(x, y);
    if (parent) parent->addChild(container, z);

    const std::string file = GameAssets::convertFilename(fontFile.c_str());
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, file);
    if (!label) return container;
    label->setColor(colour);
    label->setAnchorPoint(kBottomLeft);
    label->setPosition(0.0f, 0.0f);
    container->addChild(label, kBMFontLabelZOrder);

    if (engine::LabelBMFont* shadow = engine::LabelBMFont::create(text, file)) {
        shadow->setColor(shadowColour);
        shadow->setAnchorPoint(kBottomLeft);
        shadow->setPosition(kBMFontShadowOffsetX, kBMFontShadowOffsetY);
        container->addChild(shadow, kBMFontShadowZOrder);
    }
    // Takes the label's size alone; the shadow's offset is not counted.
    container->setContentSize(label->getContentSize());
    return container;
}

// Applies the node's own scale, not that of its ancestors, and ignores rotation: 100 x 50 at
// scales 0.5 and 2 gives 50 x 100. MessageBox uses it to make room for a scaled icon.
engine::Size drawnSize(const engine::Node* node) {
    return node ? engine::Size(node->getContentSize().width * node->getScaleX(),
                               node->getContentSize().height * node->getScaleY())
                : engine::Size();
}

engine::Scene* sceneWith(engine::Node* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

// Scales from whatever scale the node has now, so the caller sets it to 0 beforehand if it should
// grow from nothing. The end scale is 1, whatever it was before. The random wait keeps nodes
// started together from popping in at the same moment.
void growInAfterRandomWait(engine::Node* node, float minWait, float maxWait, float growTime, float elasticPeriod) {
    if (!node) return;
    // Otherwise a scale action from an earlier call would compete with the new one.
    node->stopAllActions();
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(Utils::generateFloat(minWait, maxWait)),
        engine::EaseElasticOut::create(engine::ScaleTo::create(growTime, 1.0f), elasticPeriod)));
}

// An empty square that takes up room among other items; disabled, so that it does not act as a
// button.
engine::MenuItem* createSeparator(float size) {
    engine::MenuItem* item = engine::MenuItem::create();
    if (!item) return nullptr;
    item->setContentSize(engine::Size(size, size));
    item->setEnabled(false);
    return item;
}

// Writes one absolute value over the whole subtree, so differences are lost: nodes at 255 and 127
// both end at `opacity`. A node without RGBAProtocol is skipped, but its children are still
// visited.
void recursiveSetOpacity(engine::Node* node, std::uint8_t opacity) {
    walk(node, [opacity](engine::Node* n) {
        if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(n)) rgba->setOpacity(opacity);
    });
}

// Shadows are ordinary children, so those that implement RGBAProtocol take this colour too and
// lose their contrast with the text.
void recursiveSetColor(engine::Node* node, const engine::Color3B& colour) {
    walk(node, [&colour](engine::Node* n) {
        if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(n)) rgba->setColor(colour);
    });
}

// Drops the actions for good; use the pause below when they are to go on later.
void recursiveStopAllActions(engine::Node* node) {
    walk(node, [](engine::Node* n) { n->stopAllActions(); });
}

// Also holds the nodes' scheduled callbacks, not just their actions. Nodes added to the subtree
// afterwards are not reached.
void recursivePauseAllActions(engine::Node* node) {
    walk(node, [](engine::Node* n) { n->pauseSchedulerAndActions(); });
}

// No record is kept of what was paused, so a node that had been paused separately before is
// resumed as well.
void recursiveResumeAllActions(engine::Node* node) {
    walk(node, [](engine::Node* n) { n->resumeSchedulerAndActions(); });
}

}  // namespace NodeUtils
