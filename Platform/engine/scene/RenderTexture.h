// A picture that nodes are drawn into, that can be rubbed out and read back. Anchored at its centre; it starts clear.
#pragma once

#include "engine/render/Bitmap.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height) { return make<RenderTexture>(width, height); }
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    // Draws the node at its own position, counted from the picture's bottom left corner.
    void drawNode(Node* node);
    // Clears a stroke with round ends; equal points give a disc.
    void erase(Point from, Point to, float radius);
    const Bitmap& bitmap() const { return m_bitmap; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Bitmap m_bitmap;
    std::unique_ptr<Texture> m_texture;
    bool m_changed = true;
};

}  // namespace engine
