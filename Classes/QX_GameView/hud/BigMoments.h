// The table's big moments, such as the submarine's run and its result or a medal's banner and badge: each holds its
// place on the screen while it shows, and one that comes while its place is held waits for it, in the order they came.
#pragma once

#include <array>
#include <deque>
#include <functional>

#include "engine/scene/Node.h"

class BigMoments : public engine::Node {
public:
    enum class Place { Centre, kCount };

    // Starts the moment at once when its place is free, else as soon as it is, and holds the place until end().
    // Without a table on the screen it starts at once.
    static void begin(Place place, std::function<void()> start);
    static void end(Place place);

    bool holds(Place place) const { return m_held[index(place)]; }

    // The table's, while it is on the screen.
    static BigMoments* current();

    void onEnter() override;
    void onExit() override;

private:
    struct Moment {
        Place place;
        std::function<void()> start;
    };

    static size_t index(Place place) { return static_cast<size_t>(place); }
    static int actionTag(Place place) { return static_cast<int>(place) + 1; }
    void hold(Place place);
    void startNext(Place place);

    std::array<bool, static_cast<size_t>(Place::kCount)> m_held{};
    std::deque<Moment> m_waiting;
};
