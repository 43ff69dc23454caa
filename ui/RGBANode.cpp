/*
 * Stores a colour and an opacity and pushes each change to the children present at that moment.
 */
#include "ui/RGBANode.h"

#include "ui/NodeUtils.h"

RGBANode* RGBANode::node() {
    return engine::createAutoreleased<RGBANode>();
}

void RGBANode::setColor(const engine::Color3B& color) {
    mColor = color;
    for (engine::Node* child : getChildren()) NodeUtils::recursiveSetColor(child, color);
}

void RGBANode::setOpacity(std::uint8_t opacity) {
    mOpacity = opacity;
    // Overwrites rather than scales: 128 replaces both 255 and 64.
    for (engine::Node* child : getChildren()) NodeUtils::recursiveSetOpacity(child, opacity);
}
