/*
 * Draws the stencil as a mask and the other children, in their sorted order, through it or around
 * it.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil, bool inverted) {
    auto* node = make<ClippingNode>();
    node->m_stencil = stencil;
    node->m_inverted = inverted;
    node->addChild(stencil);
    return node;
}

void ClippingNode::drawTree(Renderer& renderer, const DrawState&, const DrawState& passed) {
    const auto drawContent = [&] {
        for (Node* child : children()) {
            // The stencil is also a child, so it must be left out here or it would show.
            if (child != m_stencil) child->visit(renderer, passed);
        }
    };
    renderer.drawMasked(
        drawContent, [&] { m_stencil->visit(renderer, {passed.toScreen}); }, m_inverted);
}

}  // namespace engine
