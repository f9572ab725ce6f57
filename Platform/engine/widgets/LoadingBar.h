// A picture shown from the left up to a percentage. A nine-slice picture keeps its round ends.
#pragma once

#include "engine/widgets/Image.h"

namespace engine {

class LoadingBar : public Image {
public:
    // 0 to 100; other values are clamped.
    void setPercent(float percent);
    float percent() const { return m_percent; }

protected:
    Widget* makeCopy() const override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    float m_percent = 100;
};

}  // namespace engine
