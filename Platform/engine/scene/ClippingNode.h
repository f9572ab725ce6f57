// Shows its children only where a stencil is opaque or, inverted, only where it is not.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // The stencil is placed like a child and may run actions, but is never seen.
    static ClippingNode* create(Node* stencil, bool inverted = false);

protected:
    void drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed) override;

private:
    Ref<Node> m_stencil;
    bool m_inverted = false;
};

}  // namespace engine
