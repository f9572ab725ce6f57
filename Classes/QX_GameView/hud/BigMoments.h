// The table's big moments, such as the submarine's run and its result or a medal's banner and badge. The player's own
// doings (a submarine, a torpedo, a big catch of the own seat) start at once; news of what play brought (a medal, an
// R-score step, a timed task paid) holds its place alone, waits for every other moment there, and is cut short and
// shown again later when one of the player's own comes.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Node.h"

class BigMoments : public engine::Node {
public:
    enum class Place { Centre, kCount };
    enum class Whose { Own, News };

    // Starts the player's own moment at once, cutting short the news that holds the place. It holds the place until
    // end(place, Whose::Own).
    static void begin(Place place, std::function<void()> start);
    // Starts the news when its place is free, else as soon as it is, and holds the place until end(place, Whose::News).
    // When an own moment comes first, `cut` takes its pictures away, and the news starts again once the place is free.
    static void beginNews(Place place, std::function<void()> start, std::function<void()> cut);
    // The player's own moment that lasts so long. One that shows a picture there, such as a prize that rises before it
    // flies to the seat, takes it away with `giveWay` when a moment that needs the place comes.
    static void holdFor(Place place, float seconds, std::function<void()> giveWay = {});
    // What stands in the place and can give way does: a new own moment, and a banner of it, call this.
    static void makeWay(Place place);
    static void end(Place place, Whose whose);

    bool holds(Place place) const;

    // The table's, while it is on the screen.
    static BigMoments* current();

    void onEnter() override;
    void onExit() override;

private:
    struct News {
        std::function<void()> start;
        std::function<void()> cut;
    };
    struct Holders {
        int own = 0;
        std::optional<News> news;  // The one that shows.
        std::deque<News> waiting;
        std::vector<std::function<void()>> givingWay;
    };

    static size_t index(Place place) { return static_cast<size_t>(place); }
    static int newsActionTag(Place place) { return static_cast<int>(place) + 1; }
    // Cuts short the news that shows there.
    void holdForOwn(Place place);
    void startNext(Place place);

    std::array<Holders, static_cast<size_t>(Place::kCount)> m_places;
};
