/*
 * Swaps the empty layout made at construction for one loaded from a file, inside a new touch group
 * that takes the layer's touch priority as it is at that moment.
 */
#include "foundation/dialog/LayoutLayer.h"

#include "engine/widgets/Button.h"
#include "foundation/ui/TouchPriority.h"

using namespace engine;

LayoutLayer::LayoutLayer() : m_root(make<Layout>()) {
    setTouchPriority(TouchPriority::kDialog);
}

bool LayoutLayer::QX_setJsonFile(std::string_view file, int zOrder, int tag) {
    Layout* layout = file.empty() ? make<Layout>() : Layout::load(file);
    // Nothing is assigned before this check, so after a failure m_root is still the earlier layout
    // and not null.
    if (!layout) {
        removeFromParent();
        return false;
    }
    m_root = layout;
    m_touchGroup = TouchGroup::create();
    m_touchGroup->setTouchPriority(touchPriority());
    m_touchGroup->addChild(layout);
    // Taking off the layout's own centre puts its middle there: one of 400 by 300 is placed 200
    // and 150 short of the screen's centre.
    addAt(m_touchGroup.get(), kScreenCentre - layout->size().centre(), zOrder, tag);
    return true;
}

void LayoutLayer::QX_addAllButtonListener(Node* node, const Widget::TouchListener& listener) {
    node->walk([&](Node* below) {
        if (auto* button = dynamic_cast<Button*>(below)) button->setTouchListener(listener);
    });
}
