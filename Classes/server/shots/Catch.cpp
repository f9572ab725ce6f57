/*
 * Turns one net into dead fish and coins. A catch starts from a flying bullet through ofBullet, or
 * straight from a header, and looks up the named fish on the server. The caller works out a chance
 * for each fish, draws with drawKill and passes the ones that die to kill, which spreads to sets
 * and bombs. The record gathers the dead while m_coins gathers their pay, and the coins stay here
 * until the caller pays them and calls report.
 */
#include "server/shots/Catch.h"

#include "model/save/Saturating.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/protocol/LobbyRecords.h"
#include "server/sim/Fish_QX_Task.h"
#include "server/sim/RandInt.h"

namespace FishSpace {

Catch::Catch(Fishes_QX_ManageServer& server, const CMD_S_CatchFish& header, std::span<const FishInfo> named)
    : m_server(&server), m_record(header) {
    // Names that find no fish drop out here, so evenChance shares the odds among the found ones
    // only.
    for (const FishInfo id : named) {
        if (Fish_QX_Base* fish = server.FindFish(id)) m_netted.push_back(fish);
    }
}

std::optional<Catch> Catch::ofBullet(Fishes_QX_ManageServer& server, const CMD_C_Impact& impact) {
    const LiveShot* shot = server.GetShotInfo(impact.seat, impact.bulletId);
    if (!shot) return std::nullopt;
    const CMD_S_CatchFish header{.bulletId = shot->bulletId,
                                 .doubled = shot->doubled,
                                 .seat = shot->seat,
                                 .multiple = saturated<uint16_t>(shot->multiple * (shot->doubled ? 2 : 1))};
    // The header already holds the shot's values, so the pointer is not needed after this. The
    // removal comes before the checks, so a bullet that hit nothing is used up too.
    server.RemoveShot(impact.seat, impact.bulletId);
    if (impact.count == 0 || header.multiple == 0) return std::nullopt;
    return Catch(server, header, listedFish(impact));
}

int Catch::worthOf(const Fishes_QX_ManageServer& server, const Fish_QX_Base& fish) {
    const int kind = fish.specialKind();
    if (FishKind::diesTogether(kind)) return Fish_QX_Task::share()->GetTaskScore(kind);
    if (kind == FishKind::ScreenBomb) return server.GetAllFishScore();
    if (kind == FishKind::SameBomb) return server.GetSameBombScore(fish.fishType());
    return fish.worth();
}

int Catch::evenChance(float rate, int worth) const {
    // Needs at least one netted fish and a worth above zero, as it divides by both. Four fish and
    // a worth of 50 give 10000 / 4 / 50 = 50; a rate of 0.5 makes the chance 25.
    const int share = kCertain / static_cast<int>(m_netted.size()) / worth;
    return static_cast<int>(rate * static_cast<float>(share));
}

bool Catch::drawKill(int chance, int firePower) const {
    // ofBullet has doubled the multiple of such a shot, so half the chance keeps its average pay
    // level.
    if (m_record.doubled) chance /= 2;
    return RandInt(0, kCertain - 1) < int64_t{chance} * firePower;
}

void Catch::kill(Fish_QX_Base& fish) {
    const int kind = fish.specialKind();
    // Worked out before any fish is marked dead below.
    const int64_t coins = int64_t{worthOf(*m_server, fish)} * multiple();
    if (FishKind::diesTogether(kind)) {
        killSet(fish);
    } else if (kind == FishKind::ScreenBomb) {
        // The bomb stands for the whole catch: it replaces what the net had caught before it.
        m_coins = coins;
        m_record.count = 0;
        m_sweptTable = true;
        killAll([](const Fish_QX_Base& other) { return !FishKind::paysRScore(other.specialKind()); });
    } else if (kind == FishKind::SameBomb) {
        m_coins += coins;
        killAll([type = fish.fishType()](const Fish_QX_Base& other) { return other.fishType() == type; });
    } else if (kind == FishKind::Ordinary) {
        m_coins += coins;
        take(fish);
    } else {
        std::vector<Fish_QX_Base*> none;
        // These kinds pay what fishDead returns instead of worthOf. A red bag adds no coins but
        // still dies.
        if (kind != FishKind::RedBag) m_coins += Fish_QX_Task::share()->fishDead(kind, multiple(), none);
        take(fish);
    }
}

void Catch::killSet(const Fish_QX_Base& member) {
    std::vector<Fish_QX_Base*> victims;
    // This one sum pays for the whole set; its victims are then taken without adding coins.
    m_coins += Fish_QX_Task::share()->fishDead(member.specialKind(), multiple(), victims);
    m_server->QX_sendLobbyData(LobbyReply::TaskFishCaught,
                               TaskFishCaughtNotice{member.specialKind(), member.mainId(), member.memberIndex()});
    for (Fish_QX_Base* victim : victims) take(*victim);
}

template <class Test>
void Catch::killAll(Test test) {
    for (Fish_QX_Base* fish : m_server->getVCFish()) {
        if (fish->checkValid() && test(*fish)) take(*fish);
    }
    // Called after the loop, so that it cannot change the list while the loop walks it.
    Fish_QX_Task::share()->EraseVCFish();
}

// A fish that the record has no room for dies and pays all the same.
void Catch::take(Fish_QX_Base& fish) {
    appendFish(m_record, {fish.mainId(), fish.memberIndex()});
    fish.SetFishDead();
}

void Catch::report(int64_t coinsPaid) {
    // The caller passes the sum because it can hold a bomb's base pay or the boss bonus on top of
    // m_coins.
    m_record.coins = saturated<int32_t>(coinsPaid);
    m_server->QX_sendData(GameReply::Catch, m_record);
}

}  // namespace FishSpace
