/*
 * A layout layer that takes touches for its widgets alone: it claims a touch only if its touch
 * group does, then passes the rest of that touch on to the group.
 */
#include "foundation/dialog/Studio_QX_Layer.h"

#include "foundation/ui/TouchPriority.h"

using namespace engine;

namespace Vaskel {

Node* Studio_QX_Layer::getChild(const Node* from, std::string_view name) {
    const std::vector<Widget*> widgets = from->childrenOfType<Widget>();
    if (widgets.empty()) return nullptr;
    // Goes one level down at a time through the first widget; its siblings are not looked at.
    return widgets.front()->name() == name ? widgets.front() : getChild(widgets.front(), name);
}

void Studio_QX_Layer::setBlock(bool block) {
    m_block = block;
    if (!isTouchEnabled()) return;
    // Priority and swallowing are handed over only on registering, so touch is switched off and on
    // to register again with the new m_block.
    setTouchEnabled(false);
    setTouchEnabled(true);
}

void Studio_QX_Layer::registerWithTouchDispatcher() {
    Input::addTouchHandler(this, m_block ? TouchPriority::kDialog : TouchPriority::kScreen, m_block);
}

bool Studio_QX_Layer::touchBegan(const Touch& touch) {
    return getTouchGroup() && getTouchGroup()->touchBegan(touch);
}

// A swallowed touch never reaches the group by itself, so the rest of it is handed on too.
void Studio_QX_Layer::touchMoved(const Touch& touch) {
    if (getTouchGroup()) getTouchGroup()->touchMoved(touch);
}

void Studio_QX_Layer::touchEnded(const Touch& touch) {
    if (getTouchGroup()) getTouchGroup()->touchEnded(touch);
}

void Studio_QX_Layer::touchCancelled(const Touch& touch) {
    if (getTouchGroup()) getTouchGroup()->touchCancelled(touch);
}

}  // namespace Vaskel
