/*
 * Turns touches into presses of menu items. A touch is claimed only if it begins on an enabled
 * item of a showing menu; the selection then follows the finger, and lifting it activates the item
 * selected last. An item shows one of its images according to its state.
 */
#include "engine/scene/Menu.h"

namespace engine {

MenuItem* MenuItem::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = make<MenuItem>();
    item->m_normal = normal;
    item->m_selected = selected;
    item->m_disabled = disabled;
    item->m_callback = std::move(callback);
    item->setAnchor({0.5f, 0.5f});
    if (normal) item->setSize(normal->size());
    for (Node* image : {normal, selected, disabled}) {
        if (image) image->setAnchor({0, 0});
        item->addChild(image);
    }
    item->showState();
    return item;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
    showState();
}

void MenuItem::setSelected(bool selected) {
    m_isSelected = selected;
    showState();
}

void MenuItem::showState() {
    const Node* wanted = !m_enabled ? m_disabled : m_isSelected ? m_selected : m_normal;
    for (Node* image : {m_normal, m_selected, m_disabled}) {
        // A missing image for the state falls back to the normal one: a disabled item without a
        // disabled image looks normal.
        if (image) image->setVisible(image == (wanted ? wanted : m_normal));
    }
}

void MenuItem::activate() {
    if (m_enabled && m_callback) m_callback(this);
}

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    auto* menu = make<Menu>();
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    setAnchor({0, 0});
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
}

MenuItem* Menu::itemAt(Point world) const {
    for (MenuItem* item : childrenOfType<MenuItem>()) {
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (m_selected) m_selected->setSelected(false);
    m_selected = item;
    if (item) item->setSelected(true);
}

bool Menu::touchBegan(const Touch& touch) {
    // itemAt() asks only about the item's own visibility, so hidden parents are ruled out here.
    select(isShowing() ? itemAt(touch.location) : nullptr);
    return m_selected != nullptr;
}

void Menu::touchMoved(const Touch& touch) {
    select(itemAt(touch.location));
}

void Menu::touchEnded(const Touch&) {
    // Held, since the callback may remove the item; it is deselected first and activated last.
    const Ref<MenuItem> item = m_selected.get();
    select(nullptr);
    if (item) item->activate();
}

void Menu::touchCancelled(const Touch&) {
    select(nullptr);
}

}  // namespace engine
