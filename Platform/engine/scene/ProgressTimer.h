// Shows a share of a picture: a pie from twelve o'clock, or a bar. Anchored at its centre.
#pragma once

#include "engine/render/Pictures.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Shape { Clockwise, Anticlockwise, FromLeft, FromRight, FromBottom, FromTop };

    static ProgressTimer* create(std::string_view picture, Shape shape = Shape::Clockwise);

    // 0 to 100; it starts at 0.
    void setPercent(float percent);
    float percent() const { return m_percent; }

protected:
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    void drawPie(Renderer& renderer, const DrawState& state) const;

    const Picture* m_picture = nullptr;
    Shape m_shape = Shape::Clockwise;
    float m_percent = 0;
};

}  // namespace engine
