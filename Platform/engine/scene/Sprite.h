// A node that shows one picture, anchored at its centre. Neighbours of one sheet are drawn in one batch.
#pragma once

#include "engine/render/Pictures.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // Never null: a missing picture is reported, and the sprite stays empty.
    static Sprite* create(std::string_view picture = {});
    Sprite();

    // The sprite takes the picture's size. False when the picture is missing; the old one then stays. Subclasses
    // that show the same picture elsewhere too watch the second.
    bool setPicture(std::string_view name);
    virtual void setPicture(const Picture* picture);
    const Picture* picture() const { return m_picture; }

    // Flips mirror the picture only, not the children.
    virtual void setFlipX(bool flipped) { m_flipX = flipped; }
    virtual void setFlipY(bool flipped) { m_flipY = flipped; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    // Adds its light to what is behind it.
    void setAdditive(bool additive) { m_additive = additive; }

    // Draws the picture on a rippling grid; act::waves moves it. An amplitude of 0 is flat.
    struct Ripple {
        int cells = 8;
        float phase = 0;
        float amplitude = 0;
    };
    void setRipple(const Ripple& ripple) { m_ripple = ripple; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void drawRippled(Renderer& renderer, const DrawState& state) const;

    const Picture* m_picture = nullptr;
    Ripple m_ripple;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_additive = false;
};

}  // namespace engine
