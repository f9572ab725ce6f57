/*
 * Turns a ring of cards by moving only the index m_centre; the order in m_cards stays fixed. Side
 * cards, arrows and swipes all end in turnTo, which lets arrange() put every card at rest and then
 * replays the shown ones from their former places. While m_turning is set, further turns and
 * choices are dropped.
 */
#include "lobby/rooms/RoomCarousel.h"

#include "engine/Engine.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/text/Format.h"
#include "foundation/ui/WidgetTools.h"

using namespace engine;

namespace {

constexpr int kFirstCardTag = 100;
constexpr int kSwipePriority = -138;
constexpr float kSwipeDistance = 10;
constexpr float kTurnSeconds = 0.2f;
constexpr int kLeft = -1;
constexpr int kRight = 1;

// Places -1, 0 and 1 lie at x 110, 430 and 750.
constexpr Point positionOf(int place) {
    return {430.0f + 320.0f * static_cast<float>(place), 220};
}

constexpr float scaleOf(int place) {
    return place == 0 ? 1 : 0.8f;
}

}  // namespace

RoomCarousel::RoomCarousel(Node* page, std::function<void(int)> onChoice) : m_onChoice(std::move(onChoice)) {
    setTouchPriority(kSwipePriority);
    // The cards and arrows below still get the touches that the swipe watches.
    setSwallowsTouches(false);
    for (int room = 1; room <= rooms::kCount; ++room) {
        auto* card = m_cards[room - 1] = page->get<Widget>(formatText("Btn_Room_%d", room));
        card->setTag(kFirstCardTag + room - 1);
        ui::setText(card, "AtlasLabel_51", rooms::minimumCoins(room));
        for (Widget* target : {card, card->get<Widget>("Img_Enter")}) ui::onTap(target, [this, room] { onCard(room); });
    }
    // The arrow names the way the cards travel: moving left brings in the right card.
    ui::onTap(page, "Btn_MoveLeft", [this] { turnTo(kRight); });
    ui::onTap(page, "Btn_MoveRight", [this] { turnTo(kLeft); });
}

void RoomCarousel::open(int centreRoom) {
    m_centre = centreRoom - 1;
    arrange();
    setTouchEnabled(true);
}

Widget* RoomCarousel::cardAt(int place) const {
    // Adding kCount keeps the index from going negative: centre 0 and place -2 give 3.
    return m_cards[(m_centre + place + rooms::kCount) % rooms::kCount];
}

void RoomCarousel::arrange() {
    // Five places cover the whole ring, so each card is set exactly once and the outer two are
    // hidden.
    for (int place = -2; place <= 2; ++place) {
        Widget* card = cardAt(place);
        card->stopAllActions();
        card->setShown(std::abs(place) <= 1);
        card->setPosition(positionOf(place));
        card->setScale(scaleOf(place));
        ui::show(card, "Img_Enter", place == 0);
    }
}

// Brings the card at that side to the centre; the one behind it grows into its place.
void RoomCarousel::turnTo(int side) {
    if (std::exchange(m_turning, true)) return;
    playSound(SoundId::kCardSlide);
    m_centre = (m_centre + side + rooms::kCount) % rooms::kCount;
    arrange();
    for (int place = kLeft; place <= kRight; ++place) {
        Widget* card = cardAt(place);
        const bool appears = place == side;
        // With side 1, the new centre card starts at place 1 and the new left one at place 0,
        // while the new right card grows from nothing where it stands.
        card->setPosition(positionOf(appears ? place : place + side));
        card->setScale(appears ? 0 : scaleOf(place + side));
        card->runAction(
            act::spawn({act::moveTo(kTurnSeconds, positionOf(place)), act::scaleTo(kTurnSeconds, scaleOf(place))}));
    }
    after(kTurnSeconds, [this] { m_turning = false; });
}

void RoomCarousel::onCard(int room) {
    // A swipe may end on the card that it began on.
    if (m_turning || m_swiped) return;
    if (room - 1 == m_centre) return m_onChoice(room);
    turnTo(m_cards[room - 1] == cardAt(kLeft) ? kLeft : kRight);
}

bool RoomCarousel::touchBegan(const Touch& touch) {
    m_swipeStart = touch.location.x;
    // Cleared at the next touch, not at release, so onCard can still see the swipe.
    m_swiped = false;
    return true;
}

void RoomCarousel::touchMoved(const Touch& touch) {
    const float moved = touch.location.x - m_swipeStart;
    // One turn per touch; movement of up to 10 is taken for a tap.
    if (m_swiped || m_turning || std::abs(moved) <= kSwipeDistance) return;
    m_swiped = true;
    turnTo(moved < 0 ? kRight : kLeft);
}
