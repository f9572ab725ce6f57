/*
 * Shares out each place between the player's own moments, which are counted and may overlap, and
 * news, which shows one at a time from a queue. Whatever frees a place goes through end, which
 * lets startNext bring up the next news. With no table on the screen, moments start directly and
 * nothing is held.
 */
#include "QX_GameView/hud/BigMoments.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {

// News whose end never comes, such as an animation that went missing, frees its place after this long.
constexpr float kLongestNews = 15;

WeakRef<BigMoments>& table() {
    // Allocated once and not deleted, so the reference stays usable even while statics are
    // destroyed at exit.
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
    // Another table may have entered before this one leaves, and its entry must stay.
    if (table().get() == this) table() = nullptr;
    m_places = {};
    Node::onExit();
}

bool BigMoments::holds(Place place) const {
    const Holders& holders = m_places[index(place)];
    return holders.own > 0 || holders.news;
}

void BigMoments::begin(Place place, std::function<void()> start) {
    BigMoments* moments = current();
    if (!moments) return start();
    makeWay(place);
    // The place is held before start runs, so news that start itself brings has to wait.
    moments->holdForOwn(place);
    start();
}

void BigMoments::holdForOwn(Place place) {
    Holders& holders = m_places[index(place)];
    ++holders.own;
    if (!holders.news) return;
    stopAction(newsActionTag(place));
    // Taken out before cut runs, so an end for news called from inside it finds nothing to end. It
    // then goes to the front of the queue, ahead of news that has not been shown.
    News cut = std::move(*holders.news);
    holders.news.reset();
    if (cut.cut) cut.cut();
    holders.waiting.push_front(std::move(cut));
}

void BigMoments::beginNews(Place place, std::function<void()> start, std::function<void()> cut) {
    BigMoments* moments = current();
    if (!moments) return start();
    moments->m_places[index(place)].waiting.push_back({std::move(start), std::move(cut)});
    moments->startNext(place);
}

void BigMoments::holdFor(Place place, float seconds, std::function<void()> giveWay) {
    BigMoments* moments = current();
    if (!moments) return;
    moments->holdForOwn(place);
    // Stays listed after the time is up, until the next makeWay, so giveWay must cope with a
    // picture that is already gone.
    if (giveWay) moments->m_places[index(place)].givingWay.push_back(std::move(giveWay));
    moments->runAction(act::sequence({act::delay(seconds), act::call([place] { end(place, Whose::Own); })}));
}

void BigMoments::makeWay(Place place) {
    BigMoments* moments = current();
    if (!moments) return;
    // The list is emptied first, so each callback runs once and may add a new one without
    // disturbing the loop.
    for (const auto& giveWay : std::exchange(moments->m_places[index(place)].givingWay, {})) giveWay();
}

void BigMoments::end(Place place, Whose whose) {
    BigMoments* moments = current();
    if (!moments) return;
    Holders& holders = moments->m_places[index(place)];
    if (whose == Whose::Own) {
        if (holders.own == 0) return;
        --holders.own;
    } else {
        if (!holders.news) return;
        moments->stopAction(newsActionTag(place));
        holders.news.reset();
    }
    moments->startNext(place);
}

void BigMoments::startNext(Place place) {
    Holders& holders = m_places[index(place)];
    if (holders.own > 0 || holders.news || holders.waiting.empty()) return;
    holders.news = std::move(holders.waiting.front());
    holders.waiting.pop_front();
    runAction(act::sequence({act::delay(kLongestNews), act::call([place] { end(place, Whose::News); })}),
              newsActionTag(place));
    // A copy: the news may end, and another start, inside its own start.
    const std::function<void()> start = holders.news->start;
    start();
}
