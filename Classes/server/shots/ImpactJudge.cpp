/*
 * Runs each kind of impact through the same steps: build a Catch, judge its fish one by one, then
 * pay the seat and report. Bullets and skills draw for each fish with evenChance, a box bomb draws
 * against a shrinking budget, and the submarine kills everything that withinLimit lets through.
 * The entry points set the bomb grade, the budget and the kill-all flag before judging, and the
 * boss bonus builds up during it. Nothing resets these members, so a judge serves one impact.
 * Progress, medals and the boss pool are kept for the player's own seat only.
 */
#include "server/shots/ImpactJudge.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/storage/SaveTogether.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/state/CGlobalUnits.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "server/control/FishControl_QX_Helper.h"
#include "server/core/Fishes_QX_ManageServer.h"
#include "server/core/Reports.h"
#include "server/shots/Catch.h"
#include "server/shots/CatchProgress.h"

namespace FishSpace {
namespace {

using Server = Fishes_QX_ManageServer;

constexpr int kBossPoolLevel = 4;
constexpr int kBossPoolPercent = 5;

const EventCfg& events() {
    return *Server_QX_Config::share()->getEventCfg();
}

constexpr bool isSparedByBoxBomb(int kind) {
    return kind == FishKind::ScreenBomb || FishKind::paysRScore(kind) || kind == FishKind::RedBag;
}

// The submarine kills without calling CheckDead, which is where Immortal is otherwise kept alive,
// so that kind has to be left out here.
constexpr bool isSparedBySubmarine(int kind) {
    return isSparedByBoxBomb(kind) || kind == FishKind::Lightning || kind == FishKind::Immortal;
}

}  // namespace

bool ImpactJudge::QX_OnGameMsgImpact(const CMD_C_Impact& impact) {
    if (impact.seat >= kSeatCount) return false;
    if (isBoxBombImpact(impact.kind)) return onBoxBomb(impact);

    std::optional<Catch> net = Catch::ofBullet(m_server, impact);
    // A miss is a valid message. An impact that names fish but yields no catch, for example
    // because its bullet is not in flight, is refused.
    if (!net) return impact.count == 0;
    CallBackJudgeFishInNetFromClient(*net);
    payCatch(*net);
    if (Server::isOwnSeat(impact.seat)) countOwnHit(m_server);
    return true;
}

bool ImpactJudge::onBoxBomb(const CMD_C_Impact& impact) {
    // The player's torpedo and the coins of its blast are a claim: they reach the disk together before they show, so
    // that both generations of its files hold them and damage of one cannot give the torpedo back.
    std::optional<engine::SaveTogether> claim;
    // Lives until the function returns, so both the spent torpedo and the payment at the end fall
    // inside it.
    if (Server::isOwnSeat(impact.seat)) claim.emplace(true);
    const int grade = impact.kind - kFirstBoxBombImpact;
    m_bombGrade = grade;
    m_bombBudget = events().BoxBomb_Score[grade];
    // At multiple 1 the catch adds up plain worth, which the grade's own factor scales below. With
    // a base of 1000, a factor of 10 and a catch of 50, the blast pays 1500 plus any boss bonus.
    Catch net(m_server, {.bulletId = kBoxBombBulletId, .seat = impact.seat, .multiple = 1, .boxBomb = true},
              listedFish(impact));
    CallBackJudgeFishInNetFromClient(net);

    // The base amount is paid even when nothing dies.
    const int64_t coins =
        events().BoxBomb_BaseScore[grade] + events().BoxBomb_Mulity[grade] * net.coins() + m_bossBonus;
    if (Server::isOwnSeat(impact.seat)) {
        // The torpedo is spent with its coins, not as it was launched.
        SkillPropHelper::share()->spendTorpedo(grade);
        reportUse(Usage::BoxBomb + grade, coins);
        reportMedal(MedalKind::Torpedo, grade);
    }
    // Calls pay directly, as payCatch would skip a blast that killed nothing.
    pay(net, coins);
    return true;
}

bool ImpactJudge::OnGameMsgSkillImpact(const CMD_C_SkillImpact& impact, uint16_t seat) {
    if (seat >= kSeatCount) return false;
    Catch net(m_server, {.bulletId = kSkillBulletId, .seat = seat, .multiple = static_cast<uint16_t>(impact.multiple)},
              listedFish(impact));
    CallBackJudgeFishInNetFromClient(net);
    payCatch(net);
    return true;
}

bool ImpactJudge::OnGameMsgSubmarineImpact(const CMD_C_SubmarineImpact& impact, uint16_t seat) {
    if (seat >= kSeatCount) return false;
    m_killsAll = true;
    // The list is cut to the limit before judging, because every living fish in this net dies.
    Catch net(m_server,
              {.bulletId = kSubmarineBulletId, .seat = seat, .multiple = static_cast<uint16_t>(impact.multiple)},
              listedFish(withinLimit(impact)));
    CallBackJudgeFishInNetFromClient(net);
    payCatch(net);
    if (!net.empty() && Server::isOwnSeat(seat)) postNotification("UpdateSubmarine", net.coins() + m_bossBonus);
    return true;
}

// The fish that the submarine's run can still pay for.
CMD_C_SubmarineImpact ImpactJudge::withinLimit(const CMD_C_SubmarineImpact& impact) const {
    CMD_C_SubmarineImpact allowed;
    int64_t paid = impact.paid;
    std::set<int> setsMet;
    for (const FishInfo id : listedFish(impact)) {
        const Fish_QX_Base* fish = m_server.FindFish(id);
        if (!fish || isSparedBySubmarine(fish->specialKind())) continue;
        // The first member met stands for the whole set's worth, so later ones are neither charged
        // nor listed. A set over the limit is also turned down just once.
        if (FishKind::diesTogether(fish->specialKind()) && !setsMet.insert(fish->specialKind()).second) continue;

        const int64_t total = paid + int64_t{Catch::worthOf(m_server, *fish)} * impact.multiple;
        // A fish over the limit is passed over and the loop goes on, so a cheaper one can still
        // fit. With a limit of 1000, 900 paid and multiple 10, a worth of 12 would reach 1020 and
        // is left out, while a worth of 8 reaches 980 and is kept.
        if (total > impact.limit) {
            postNotification("SetSubmarineValid");
        } else {
            paid = total;
            appendFish(allowed, id);
        }
    }
    return allowed;
}

void ImpactJudge::CallBackJudgeFishInNetFromClient(Catch& net) {
    const bool own = Server::isOwnSeat(net.seat());
    for (Fish_QX_Base* fish : net.netted()) {
        // A bomb or a set earlier in the net may have taken this one along.
        if (!fish->checkValid() || (m_bombGrade && isSparedByBoxBomb(fish->specialKind()))) continue;
        const bool killed = m_killsAll || CheckDead(net, *fish);
        // Stands before the check for a kill because the pool needs both outcomes: a survivor
        // feeds it, a kill empties it.
        if (own && fish->specialKind() == FishKind::Boss) followBossPool(net, killed);
        if (!killed) continue;

        // Counted before the kill, while the fish is still alive; a sea ticket won here is marked
        // in the record before it is reported.
        if (own) countOwnKill(m_server, net, *fish, m_bombGrade ? kFirstBoxBombImpact + *m_bombGrade : kBulletImpact);
        net.kill(*fish);
        // Leaves before countOwnWorth, which an all-screen bomb does not count for.
        if (net.sweptTable()) break;
        if (own) countOwnWorth(*fish);
    }
}

bool ImpactJudge::CheckDead(const Catch& net, const Fish_QX_Base& fish) {
    const int kind = fish.specialKind();
    const int worth = Catch::worthOf(m_server, fish);
    // Also keeps a zero worth away from the divisions in evenChance and boxBombChance.
    if (worth <= 0 || kind == FishKind::Immortal) return false;

    const bool own = Server::isOwnSeat(net.seat());
    float rate =
        own ? FishControl_QX_Helper::share()->getRate(Server::getRealScore()) : m_server.getBotRate(net.seat());
    if (FishKind::paysRScore(kind)) rate = Exchange_QX_Helper::share()->getRate(rScoreOf(worth));
    const int chance = m_bombGrade ? boxBombChance(net, rate, worth) : net.evenChance(rate, worth);
    return net.drawKill(chance, own ? g_GlobalUnits.m_firePower : 1);
}

int ImpactJudge::boxBombChance(const Catch& net, float rate, int worth) {
    const int64_t budgetLeft = m_bombBudget - int64_t{events().BoxBomb_Mulity[*m_bombGrade]} * worth;
    // The budget stays as it was, so a cheaper fish later in the net still has its chance.
    if (budgetLeft <= 0) return 0;
    // The share uses the budget from before this fish, and the fish uses up its part even if it
    // survives. With a budget of 10000, a factor of 10, five netted fish and a worth of 100, the
    // share is 10000 / 5 / 100 = 20 and 9000 remains. A rate of 0.02 then gives 0.4, a chance of
    // 4000; a product above 1 is held at certain.
    const int64_t share = std::exchange(m_bombBudget, budgetLeft) / std::ssize(net.netted()) / worth;
    return static_cast<int>(std::clamp(static_cast<double>(rate) * static_cast<double>(share), 0.0, 1.0) *
                            Catch::kCertain);
}

// In one room, a part of every shot that the boss survives waits for the shot that kills it.
void ImpactJudge::followBossPool(const Catch& net, bool killed) {
    if (g_GlobalUnits.m_currentToll != kBossPoolLevel) return;
    VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    if (killed) {
        // Emptied as soon as it is added, so a second boss in the same net cannot pay the pool
        // again.
        m_bossBonus += vip->GetBossScore();
        vip->EmptyBossScore();
    } else {
        // Whole coins only: a multiple of 500 adds 25, and one below 20 adds nothing, which
        // includes a box bomb with its multiple of 1.
        vip->AddBossScore(net.multiple() * kBossPoolPercent / 100);
    }
}

void ImpactJudge::payCatch(Catch& net) {
    // Without a kill there is neither a payment nor a report.
    if (!net.empty()) pay(net, net.coins() + m_bossBonus);
}

void ImpactJudge::pay(Catch& net, int64_t coins) {
    if (Server::isOwnSeat(net.seat())) reportMedal(MedalKind::CatchCoins, coins);
    m_server.DeadScore(net.seat(), coins);
    net.report(coins);
}

}  // namespace FishSpace
