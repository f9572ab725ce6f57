/*
 * Keeps a layer's touch and back key registrations in step with its settings and with whether it
 * runs. The setters only record the wish while the layer is idle; runningChanged(), called as the
 * node enters and exits, then adds or removes the handlers.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"

namespace engine {

Layer::Layer() {
    setOrigin(Origin::PlacedCorner);
    setAnchor({0.5f, 0.5f});
    setSize(kDesignSize);
}

void Layer::setTouchEnabled(bool enabled) {
    if (std::exchange(m_touchEnabled, enabled) != enabled) refreshTouchHandler();
}

void Layer::setTouchPriority(int priority) {
    if (std::exchange(m_touchPriority, priority) != priority) refreshTouchHandler();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (std::exchange(m_swallowsTouches, swallows) != swallows) refreshTouchHandler();
}

void Layer::setKeypadEnabled(bool enabled) {
    m_keypadEnabled = enabled;
    if (enabled && isRunning()) return Input::addBackKeyHandler(this);
    Input::removeBackKeyHandler(this);
}

void Layer::registerWithTouchDispatcher() {
    Input::addTouchHandler(this, m_touchPriority, m_swallowsTouches);
}

void Layer::refreshTouchHandler() {
    // Taken out first, so that a changed priority or swallowing replaces the old registration.
    Input::removeTouchHandler(this);
    if (m_touchEnabled && isRunning()) registerWithTouchDispatcher();
}

void Layer::runningChanged() {
    refreshTouchHandler();
    // Setting the same value again makes the registration follow the new running state.
    setKeypadEnabled(m_keypadEnabled);
}

ColorLayer* ColorLayer::create(Color color, uint8_t opacity, Size size) {
    auto* layer = make<ColorLayer>();
    layer->setColor(color);
    layer->setOpacity(opacity);
    layer->setSize(size);
    layer->setTintsChildren(false);
    return layer;
}

void ColorLayer::draw(Renderer& renderer, const DrawState& state) {
    renderer.fill(state, localBounds());
}

}  // namespace engine
