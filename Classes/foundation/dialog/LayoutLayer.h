// What both dialog bases share: a layout loaded into a touch group at the centre of the screen, and its widgets
// bound and filled by name.
#pragma once

#include "engine/widgets/Layout.h"
#include "engine/widgets/TouchGroup.h"
#include "foundation/ui/ObservingLayer.h"
#include "foundation/ui/WidgetTools.h"

class LayoutLayer : public ObservingLayer {
public:
    LayoutLayer();

    // An empty name gives an empty layout. When the file cannot be loaded the layer leaves its parent, and the caller
    // stops: `if (!QX_setJsonFile("Tidelorn_Example.json")) return;`
    [[nodiscard]] bool QX_setJsonFile(std::string_view file, int zOrder = 0, int tag = engine::kNoTag);

    // Never null: without a loaded layout it is an empty one.
    engine::Layout* root() const { return m_root; }

    // Null until a layout is loaded.
    engine::TouchGroup* getTouchGroup() const { return m_touchGroup; }

    // Never null: a missing widget is reported and gives a stand-in. For one that may be absent use root()->find<T>.
    template <class T = engine::Widget>
    T* widget(std::string_view name) const {
        return m_root->get<T>(name);
    }

    // See WidgetTools.h, which does the same below any other node, such as a cell of a list.
    void onTap(std::string_view name, std::function<void()> handler) { ui::onTap(m_root, name, std::move(handler)); }
    void setText(std::string_view name, std::string_view text) { ui::setText(m_root, name, text); }
    void setText(std::string_view name, int64_t number) { ui::setText(m_root, name, number); }
    void setImage(std::string_view name, std::string_view picture) { ui::setImage(m_root, name, picture); }
    void show(std::string_view name, bool shown = true) { ui::show(m_root, name, shown); }
    static void fadeIn(Node* node, float seconds) { ui::fadeIn(node, seconds); }
    static void fadeOut(Node* node, float seconds) { ui::fadeOut(node, seconds); }
    static void stopAllNodeTouch(Node* node) { ui::stopAllNodeTouch(node); }

    // Gives every button below the node the listener, which hears each phase of a touch and plays no click.
    static void QX_addAllButtonListener(Node* node, const engine::Widget::TouchListener& listener);

private:
    engine::Ref<engine::Layout> m_root;
    engine::Ref<engine::TouchGroup> m_touchGroup;
};
