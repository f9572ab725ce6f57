// The five room cards as a ring of which three show. A tap on the centre card chooses its room; the side cards, the
// arrows and a swipe turn the ring by one.
#pragma once

#include <array>
#include <functional>

#include "engine/scene/Layer.h"
#include "lobby/rooms/RoomEntry.h"

namespace engine {
class Widget;
}

class RoomCarousel : public engine::Layer {
public:
    // The page holds the cards "Btn_Room_1" to "Btn_Room_5" and the two arrows, and lives as long as the carousel.
    RoomCarousel(Node* page, std::function<void(int room)> onChoice);

    // Swipes count from now until close().
    void open(int centreRoom);
    void close() { setTouchEnabled(false); }

    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;

private:
    // Places count from the centre: -1 is the left card and 1 the right one.
    engine::Widget* cardAt(int place) const;
    void arrange();
    void turnTo(int place);
    void onCard(int room);

    std::array<engine::Widget*, rooms::kCount> m_cards{};
    std::function<void(int room)> m_onChoice;
    int m_centre = 0;  // Index into m_cards.
    bool m_turning = false;
    float m_swipeStart = 0;
    bool m_swiped = false;  // By the touch that is down, or was down last.
};
