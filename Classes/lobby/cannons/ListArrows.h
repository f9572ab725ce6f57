// The arrows at the two ends of a horizontal list of cards. Each shows only while more cards lie its way, and a tap on
// it turns the list by the cards in view, so that a card cut at the edge is never the only hint that there are more.
// While the list is hidden, so are they.
#pragma once

#include "engine/scene/Node.h"

namespace engine {
class ListView;
class Widget;
}  // namespace engine

class ListArrows : public engine::Node {
public:
    // The arrows are widgets of the same layout; they keep their places.
    ListArrows(engine::ListView* list, engine::Widget* left, engine::Widget* right);

    void onEnter() override;
    // Shows the arrows as the list stands now.
    void update(float seconds = 0);

private:
    void turn(float pages);

    engine::ListView* m_list;
    engine::Widget* m_left;
    engine::Widget* m_right;
};
