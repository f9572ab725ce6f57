/*
 * Keeps a saved count of lottery tickets and settles a coin stake by a weighted draw. The stake
 * picks a row of percentages, the roll picks an outcome from that row, and the outcome becomes a
 * change of coins or a skill package in the result. Coins and packages are only reported to the
 * caller, while the tickets are taken here.
 */
#include "model/inventory/Raffle_QX_Helper.h"

#include "foundation/config/Server_QX_Config.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"

namespace {

// The least stake of each row of odds.
constexpr std::array<int, 5> kStakeBands{0, 10000, 100000, 1000000, 10000000};

}  // namespace

Raffle_QX_Helper* Raffle_QX_Helper::share() {
    static auto* instance = new Raffle_QX_Helper;
    return instance;
}

Raffle_QX_Helper::Raffle_QX_Helper() : SavedModel("Raffle.dat") {
    keepChecked();
    load();
}

void Raffle_QX_Helper::describe(SaveFields& f) {
    f("m_iLotteryCount", m_iLotteryCount, kNotNegative);
}

void Raffle_QX_Helper::QX_addLottery(int count) {
    QX_setLottery(saturatingSum(m_iLotteryCount, count));
}

void Raffle_QX_Helper::QX_setLottery(int count) {
    m_iLotteryCount = std::max(count, 0);
    save();
}

RaffleOutcome Raffle_QX_Helper::randResult(int64_t stake) const {
    const SysCfg* config = m_config ? m_config->getSysCfg() : Server_QX_Config::sharedCfg();
    const auto& percents = config->raffle[levelReached(kStakeBands, stake)];
    int64_t roll = drawBelow(100);
    // Each percentage takes its slice off the roll, in the order of RaffleOutcome. With 20 and 30
    // at the front, a roll of 35 misses the first, becomes 15 and lands in the second. What a row
    // leaves short of 100 falls through to Nothing.
    for (size_t outcome = 0; outcome < percents.size(); ++outcome) {
        if (roll < percents[outcome]) return static_cast<RaffleOutcome>(outcome);
        roll -= percents[outcome];
    }
    return RaffleOutcome::Nothing;
}

RaffleOutcome Raffle_QX_Helper::subLotteryCount(int64_t stake, RaffleResult& result) {
    // A negative stake counts as 0, and the cap at 32 bits keeps the negation for LoseStake in
    // range.
    const auto counted = saturated<int32_t>(std::max<int64_t>(stake, 0));
    const RaffleOutcome outcome = randResult(counted);
    switch (outcome) {
        case RaffleOutcome::WinHalf: result = {.scoreChange = counted / 2}; break;
        case RaffleOutcome::SkillPackage: result = {.skillPackages = 1, .prizeCount = 1}; break;
        case RaffleOutcome::LoseStake: result = {.scoreChange = -counted}; break;
        case RaffleOutcome::WinStake: result = {.scoreChange = counted}; break;
        case RaffleOutcome::Nothing: result = {}; break;
    }
    QX_addLottery(-kTicketsPerDraw);
    return outcome;
}
