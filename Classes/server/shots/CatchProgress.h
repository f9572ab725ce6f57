// What the player's own hits and kills earn besides coins: tickets, R-score, level tasks, medals and small games.
#pragma once

namespace FishSpace {

class Catch;
class Fish_QX_Base;
class Fishes_QX_ManageServer;

// The R-score, or the sea-lottery score, that a fish of this worth carries.
constexpr int rScoreOf(int worth) {
    return worth / 10;
}

// A bullet has hit, whether or not it killed. Enough hits bring the gold-finger wheel or a scratch card.
void countOwnHit(Fishes_QX_ManageServer& server);
// The drops, the tasks and the medals of the fish's kind. The source is the kind of impact that caught it.
void countOwnKill(Fishes_QX_ManageServer& server, Catch& net, const Fish_QX_Base& fish, int source);
// The tasks that any fish counts for, except an all-screen bomb.
void countOwnWorth(const Fish_QX_Base& fish);

}  // namespace FishSpace
