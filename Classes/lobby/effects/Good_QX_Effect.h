// The banner that celebrates a notable catch at the table: it bounces in with its word and the coins won, lights
// flicker round it, and it takes itself away. It never takes a touch, so the table plays on underneath.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class Layout;
}

class Good_QX_Effect : public engine::Node {
public:
    // Which word the banner shows.
    enum emGoodType { Good = 0, Great = 1, Lucky = 2 };

    static constexpr int kLightCount = 12;

    static Good_QX_Effect* create() { return engine::make<Good_QX_Effect>(); }

    void onEnter() override;

    // Cheers at once; the banner follows a little later. A kind outside 0 to 2 keeps the default word and is silent.
    void QX_display(emGoodType type, int value);

    // Kept for whoever wants to hear the end; the banner calls nobody.
    void setAniEventCallFunc(std::function<void()> callback) { m_callback = std::move(callback); }

private:
    void displayTemp();
    void LighStart();

    engine::Ref<engine::Layout> m_root;
    int m_value = 0;
    emGoodType m_type = Good;
    std::function<void()> m_callback;
};
