// A container anchored at its bottom left corner, with an optional background, that can clip its children.
#pragma once

#include <optional>

#include "engine/render/Pictures.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Panel : public Widget {
public:
    static Panel* create(Size size = {});
    Panel() { setAnchor({0, 0}); }

    void setBackground(std::string_view picture);
    void setFill(Color color, uint8_t opacity);
    void setClipping(bool clips) { m_look.clips = clips; }

protected:
    Widget* makeCopy() const override { return copyAs<Panel>(); }
    // T must be Panel or derive from it. The copy gets this panel's look; fields that T adds are
    // for its own makeCopy to carry over, and a subclass without one clones as its base class.
    template <typename T>
    T* copyAs() const {
        T* copy = make<T>();
        static_cast<Panel*>(copy)->m_look = m_look;
        return copy;
    }
    bool clipsChildren() const override { return m_look.clips; }
    void draw(Renderer& renderer, const DrawState& state) override;
    void drawTree(Renderer& renderer, const DrawState& own, const DrawState& passed) override;

private:
    // One assignment in copyAs carries the whole struct over, so a field added here is cloned too.
    struct Look {
        const Picture* background = nullptr;
        Color fill;
        uint8_t fillOpacity = 0;
        bool clips = false;
    };

    Look m_look;
};

}  // namespace engine
