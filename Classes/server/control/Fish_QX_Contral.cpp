/*
 * Keeps the running account behind the kill rates: prize pools fed by a share of every shot,
 * accumulators, and the window of shots in which a big fish may be sent. shotScore() books a shot
 * and moves the window, and GetLastP() uses that state to choose between the raised rate and the
 * ordinary one. The state is stored as one text record, which LoadAccumulate() reads back or
 * starts afresh before it renews the daily limit.
 */
#include "server/control/Fish_QX_Contral.h"

#include <algorithm>
#include <numeric>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Draw.h"
#include "server/sim/RandInt.h"
#include "store/orders/Pay_QX_Helper.h"

namespace {

constexpr std::array kManyFishKinds{1, 3, 4, 10, 14, 15, 16, 17, 18, 20, 21, 22};

const BigFishCfg& bigFishConfig() {
    return *Server_QX_Config::share()->getBigFishCfg();
}

// The order must match the Pool values, because addHouse() turns the index into a Pool.
std::array<float, 4> poolFees() {
    const HouseCfg& house = *Server_QX_Config::share()->getHouseCfg();
    return {house.manyFishFee, house.doubleFee, house.haiXiaoFee, house.maryFee};
}

}  // namespace

// The order is that of the saved record, for writing and reading alike. Moving an entry would load
// old values into the wrong fields.
std::array<int64_t*, Fish_QX_Contral::kStoredFields> Fish_QX_Contral::storedFields() {
    UserStatus& s = m_status;
    return {&m_accumulators[0], &m_accumulators[1], &m_accumulators[2],
            &m_accumulators[3], &s.previousStep,    &s.step,
            &s.openMark,        &m_pools[0],        &m_pools[1],
            &m_pools[2],        &s.dayLimit,        &s.sentToday,
            &s.renewalTime,     &m_played,          &m_won,
            &m_pools[3],        &s.drawnLimit};
}

std::string Fish_QX_Contral::AccumulateToChar() {
    return std::apply([](auto... field) { return joinRecord(*field...); }, storedFields());
}

bool Fish_QX_Contral::CharToAccumulate(std::string_view text) {
    RecordScan record(text);
    // An empty record leaves the fields untouched, and the false makes LoadAccumulate() start a
    // new one.
    if (record.atEnd()) return false;
    for (int64_t* field : storedFields()) *field = record.strtokToLongLong();
    // A record whose drawn limit is 0 takes over the day limit it was saved with.
    if (m_status.drawnLimit == 0) m_status.drawnLimit = m_status.dayLimit;
    return true;
}

std::string Fish_QX_Contral::StepToChar() const {
    return joinRecord(m_status.previousStep, m_status.step, m_status.openMark);
}

bool Fish_QX_Contral::CharToStep(std::string_view text) {
    RecordScan record(text);
    // Checked before anything is written, so a text of the wrong length leaves the window as it
    // was.
    if (record.fieldCount() != 3) return false;
    for (int64_t* field : {&m_status.previousStep, &m_status.step, &m_status.openMark}) {
        *field = record.strtokToLongLong();
    }
    return true;
}

void Fish_QX_Contral::LoadAccumulate() {
    *this = {};
    // Relies on the reset just before it, since startRecord() sets only some of the fields.
    if (!CharToAccumulate(LocalData_QX_Helper::getAccumulate())) startRecord();
    CheckAndChangeDayLimit();
}

void Fish_QX_Contral::startRecord() {
    at(Accumulator::Clean) = thousandths(bigFishConfig().initCleanScore);
    m_status.step = randStep();
    std::ranges::transform(Server_QX_Config::share()->getHouseCfg()->initHouse, m_pools.begin(), thousandths);
    WriteAccumulate();
}

void Fish_QX_Contral::WriteAccumulate() {
    LocalData_QX_Helper::setAccumulate(AccumulateToChar());
}

bool Fish_QX_Contral::CheckAndChangeDayLimit() {
    if (Date_QX_Helper::CheckSameDate(m_status.renewalTime)) return false;
    const auto [low, high] = bigFishConfig().dayLimitScore;
    m_status.drawnLimit = RandInt(low, high);
    // Noted along with the new limit, so later calls on the same date return false and do not draw
    // again.
    m_status.renewalTime = Date_QX_Helper::GetSystemSecond();
    AddDayLimit(Pay_QX_Helper::share()->checkAndAddActive(1));
    WriteAccumulate();
    return true;
}

void Fish_QX_Contral::addHouse(uint16_t coins) {
    const std::array fees = poolFees();
    // Each pool gets its own fraction of the cost: a shot of 100 with a fee of 0.02 adds 2.
    for (size_t pool = 0; pool < fees.size(); ++pool) addHouse(coins * fees[pool], static_cast<Pool>(pool));
}

void Fish_QX_Contral::taskFinish(int coins, Pool pool) {
    // Other pools are not charged for tasks, and when checkHouse() refuses, nothing is taken.
    if ((pool == Pool::ManyFish || pool == Pool::Tide) && checkHouse(coins, pool)) subHouse(coins, pool);
}

void Fish_QX_Contral::doubleFishDead(int coins) {
    // Charges half the coins, rounded down: 101 takes 50.
    if (checkHouse(coins / 2, Pool::Double)) subHouse(coins / 2, Pool::Double);
}

std::optional<Fish_QX_Contral::Pool> Fish_QX_Contral::GetHouse(int fishKind) {
    if (std::ranges::count(kManyFishKinds, fishKind) > 0) return Pool::ManyFish;
    switch (fishKind) {
        case 0:
        case 5: return Pool::Tide;
        case 2: return Pool::Double;
        case 24: return Pool::SmallGame;
        // Fish of the remaining kinds belong to no pool, so callers must handle the empty result.
        default: return std::nullopt;
    }
}

int64_t Fish_QX_Contral::getPearlMulity() const {
    const int coinsPerPearl = Server_QX_Config::sharedCfg()->gemRate;
    // Whole pearls only: 250 at a rate of 100 gives 2. A rate of 0 gives none and avoids the
    // division.
    return coinsPerPearl > 0 ? getHitChestAcc() / coinsPerPearl : 0;
}

void Fish_QX_Contral::shotScore(uint16_t cost) {
    addHouse(cost);
    // Runs before the shot is counted, so with a step of 50 it is the 51st shot that moves the
    // window.
    changeUserStep();
    AddPlay(cost);
    addAcc(1, Accumulator::Play);
    addAcc(1, Accumulator::FlopChest);
}

void Fish_QX_Contral::changeUserStep() {
    const int64_t step = m_status.step;
    if (getAcc(Accumulator::Play) < step) return;
    m_status.previousStep = step;
    // With a step of 100, an open rate of 0.2 and a scope rate of 2, the mark becomes 120 and the
    // next step 200. Big fish can then open from 120 to 199 counted shots, while 100 to 119 is a
    // pause.
    m_status.openMark = step + static_cast<int64_t>(static_cast<double>(step) * bigFishConfig().sendOpenRate);
    m_status.step = step * bigFishConfig().nextScopeRate;
}

bool Fish_QX_Contral::checkBigFishOpen(int64_t coins) const {
    // The clean account must be at least this far below zero: at -5,000 it covers 3,000 coins.
    // With 8,000 sent of a limit of 10,000, however, those 3,000 are refused.
    if (-getAcc(Accumulator::Clean) < coins || m_status.sentToday + coins > m_status.dayLimit) return false;
    const int64_t shots = getAcc(Accumulator::Play);
    return shots < bigFishConfig().initSendScope[0] || (shots >= m_status.openMark && shots < m_status.step);
}

float Fish_QX_Contral::GetPumpP(uint8_t level) {
    const auto& levelFees = Server_QX_Config::sharedCfg()->sysFee;
    const std::array fees = poolFees();
    // A level beyond the table pays no level fee. A level fee of 0.02 and four pool fees of 0.01
    // leave 0.94.
    return 1 - (level < levelFees.size() ? levelFees[level] : 0) - std::reduce(fees.begin(), fees.end());
}

float Fish_QX_Contral::GetLastP(uint16_t worth, uint16_t multiple, bool noPump, uint8_t level) const {
    const BigFishCfg& config = bigFishConfig();
    // Tested before noPump, so an open big fish gets the raised rate either way; an addRateRate of
    // 5 gives 1.05. The worth is widened first because the product of two 16-bit values can exceed
    // an int.
    if (worth >= config.addBigFishLife && checkBigFishOpen(int64_t{worth} * multiple)) {
        return 1 + static_cast<float>(config.addRateRate) / 100;
    }
    return noPump ? 0 : GetPumpP(level);
}

int64_t Fish_QX_Contral::randStep() {
    // The lower end also serves checkBigFishOpen() as the number of early shots during which the
    // window is not asked for.
    const auto [low, high] = bigFishConfig().initSendScope;
    return drawFrom(low, high);
}
