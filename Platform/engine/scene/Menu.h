// Buttons made of sprites, outside any layout: a menu is a layer that presses the item under the finger.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    // The item takes the normal image's size and is anchored at its centre. The images stand by their bottom left
    // corners at its own; `selected` and `disabled` may be null.
    static MenuItem* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* normalImage() const { return m_normal; }
    Node* selectedImage() const { return m_selected; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setSelected(bool selected);
    void activate();

private:
    void showState();

    Node* m_normal = nullptr;
    Node* m_selected = nullptr;
    Node* m_disabled = nullptr;
    Callback m_callback;
    bool m_enabled = true;
    bool m_isSelected = false;
};

// Stands at (0, 0) and swallows the touches that hit an item, at priority -128. A hidden menu takes none.
class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    static Menu* create(const std::vector<MenuItem*>& items = {});
    Menu();

    MenuItem* itemAt(Point world) const;
    MenuItem* selectedItem() const { return m_selected; }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    // Null selects nothing, so that lifting the finger activates nothing.
    void select(MenuItem* item);

private:
    WeakRef<MenuItem> m_selected;
};

}  // namespace engine
