// A widget that shows a picture: at its own size, stretched to a given one (by nine slices if it has insets), or as
// large as fits a given one. When it is not bright it is grey.
#pragma once

#include "engine/render/Pictures.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Image : public Widget {
public:
    static Image* create(std::string_view picture = {});

    // An empty name shows nothing.
    void setPicture(std::string_view name);
    void setPicture(const Picture* picture);
    const Picture* picture() const { return m_look.picture; }
    // From now on pictures are stretched to this size.
    void setSize(Size size) override;
    // From now on pictures keep their proportions inside this size.
    void fitInto(Size size);
    void setFlipX(bool flipped) { m_look.flipX = flipped; }
    void setFlipY(bool flipped) { m_look.flipY = flipped; }
    void setAdditive(bool additive) { m_look.additive = additive; }

protected:
    Widget* makeCopy() const override { return copyAs<Image>(); }
    template <typename T>
    T* copyAs() const {
        T* copy = make<T>();
        static_cast<Image*>(copy)->m_look = m_look;
        return copy;
    }
    void draw(Renderer& renderer, const DrawState& state) override;
    void drawPicture(Renderer& renderer, const DrawState& state, const Picture* picture, bool grey) const;

private:
    enum class Sizing { Natural, Stretch, Fit };
    struct Look {
        const Picture* picture = nullptr;
        Sizing sizing = Sizing::Natural;
        bool flipX = false;
        bool flipY = false;
        bool additive = false;
    };

    Look m_look;
};

}  // namespace engine
