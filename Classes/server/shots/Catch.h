// One net and what it catches: the fish in it, the chance that each has to die, and the kills and coins so far.
// The single-player table and both arena modes share it; they differ in their rates and in what they do with the coins.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "server/protocol/GameRecords.h"

namespace FishSpace {

class Fish_QX_Base;
class Fishes_QX_ManageServer;

class Catch {
public:
    static constexpr int kCertain = 10000;  // Chances are in ten-thousandths.

    // The net holds those of the named fish that are still alive.
    Catch(Fishes_QX_ManageServer& server, const CMD_S_CatchFish& header, std::span<const FishInfo> named);

    // Takes the impact's bullet out of flight. Nothing when there is no such bullet, or when it hit nothing.
    static std::optional<Catch> ofBullet(Fishes_QX_ManageServer& server, const CMD_C_Impact& impact);

    // What killing the fish pays at multiple 1, with all the fish that die with it.
    static int worthOf(const Fishes_QX_ManageServer& server, const Fish_QX_Base& fish);

    const std::vector<Fish_QX_Base*>& netted() const { return m_netted; }
    uint16_t seat() const { return m_record.seat; }
    uint16_t multiple() const { return m_record.multiple; }

    // The chance at which the net pays back `rate` of its cost, however many fish it holds.
    int evenChance(float rate, int worth) const;
    // Halves the chance of a doubled shot, multiplies it by the fire power, and draws.
    bool drawKill(int chance, int firePower = 1) const;

    // Kills the fish and those that die with it, and adds their coins.
    void kill(Fish_QX_Base& fish);
    // After an all-screen bomb, nothing is left to judge.
    bool sweptTable() const { return m_sweptTable; }
    void markSeaTicket() { m_record.wonSeaTicket = 1; }

    bool empty() const { return m_record.count == 0; }
    int64_t coins() const { return m_coins; }
    // Tells the table of the kills and of what they paid.
    void report(int64_t coinsPaid);

private:
    void take(Fish_QX_Base& fish);
    void killSet(const Fish_QX_Base& member);
    template <class Test>
    void killAll(Test test);

    Fishes_QX_ManageServer* m_server;
    CMD_S_CatchFish m_record;
    std::vector<Fish_QX_Base*> m_netted;
    int64_t m_coins = 0;
    bool m_sweptTable = false;
};

}  // namespace FishSpace
