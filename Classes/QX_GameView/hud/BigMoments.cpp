#include "QX_GameView/hud/BigMoments.h"

#include <algorithm>

#include "engine/actions/Actions.h"

using namespace engine;

namespace {

// A moment whose end never comes, such as an animation that went missing, frees its place after this long.
constexpr float kLongestMoment = 15;

WeakRef<BigMoments>& table() {
    static auto* current = new WeakRef<BigMoments>;
    return *current;
}

}  // namespace

BigMoments* BigMoments::current() {
    return table().get();
}

void BigMoments::onEnter() {
    Node::onEnter();
    table() = this;
}

void BigMoments::onExit() {
    if (table().get() == this) table() = nullptr;
    m_waiting.clear();
    Node::onExit();
}

void BigMoments::begin(Place place, std::function<void()> start) {
    BigMoments* moments = current();
    if (!moments) return start();
    if (moments->holds(place)) return moments->m_waiting.push_back({place, std::move(start)});
    moments->hold(place);
    start();
}

void BigMoments::hold(Place place) {
    m_held[index(place)] = true;
    runAction(act::sequence({act::delay(kLongestMoment), act::call([place] { end(place); })}), actionTag(place));
}

void BigMoments::end(Place place) {
    BigMoments* moments = current();
    if (!moments) return;
    moments->stopAction(actionTag(place));
    moments->m_held[index(place)] = false;
    moments->startNext(place);
}

void BigMoments::startNext(Place place) {
    const auto next = std::ranges::find(m_waiting, place, &Moment::place);
    if (next == m_waiting.end()) return;
    const std::function<void()> start = std::move(next->start);
    m_waiting.erase(next);
    hold(place);
    start();
}
