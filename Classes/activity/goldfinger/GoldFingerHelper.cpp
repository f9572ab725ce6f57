/*
 * Counts the day's shots and wheel showings, decides when the wheel is due, and draws its sector.
 * Shots are counted in memory and written in batches, while a showing is saved at once. Both
 * counters start again on a new server day. The draw is weighted, and a doubling result may be
 * drawn again depending on the player's score.
 */
#include "activity/goldfinger/GoldFingerHelper.h"

#include <array>

#include "activity/common/Chance.h"
#include "foundation/Trace.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/save/Saturating.h"

namespace {

constexpr int64_t kShotsPerWheel = 1000;
constexpr int kShotsPerSave = 50;

// The first numbers add up to 100: five sectors of 17 and the doubling one of 15.
constexpr std::array<Chance<int>, 6> kSectors{
    {{17, 5}, {17, 4}, {17, 3}, {17, 6}, {17, 2}, {15, GoldFingerHelper::kDoubleSector}}};

// Below this score the doubling sector always stands; above the last band, never.
constexpr int64_t kPoorScore = 50000;

struct ScoreBand {
    int64_t below;
    int keepPercent;
};

// Must stay in rising order, since the first band above the score decides.
constexpr std::array<ScoreBand, 4> kScoreBands{{{500000, 50}, {1000000, 20}, {7000000, 10}, {20000000, 2}}};

bool keepsDoubling(int64_t score) {
    if (score < kPoorScore) return true;
    for (const ScoreBand& band : kScoreBands) {
        // Keeps the result for the top keepPercent of 100 values. A score of 600000 falls in the
        // 20 percent band, so 80 to 99 keep it, and doubling comes up in about 15% × 20% = 3% of
        // draws.
        if (score < band.below) return lrand48() % 100 >= 100 - band.keepPercent;
    }
    return false;
}

}  // namespace

GoldFingerHelper* GoldFingerHelper::share() {
    static auto* instance = new GoldFingerHelper;
    return instance;
}

GoldFingerHelper::GoldFingerHelper() : SavedModel("GoldFingerHelper.dat") {
    keepChecked();
    const LoadResult result = load();
    // followDay stands first so that the day is checked whatever the load gave.
    if (followDay() || result != LoadResult::Loaded) save();
}

void GoldFingerHelper::describe(SaveFields& f) {
    f("m_iShootCounts", m_shots, kNotNegative);
    f("m_iShowTimes", m_showings, kNotNegative);
    f("m_lCurrenTime", m_dayTime);
}

bool GoldFingerHelper::followDay() {
    if (!isAnotherServerDay(m_dayTime)) return false;
    m_showings = 0;
    m_shots = 0;
    m_dayTime = static_cast<uint32_t>(Date_QX_Helper::GetWebTime());
    return true;
}

void GoldFingerHelper::saveToday() {
    followDay();
    save();
}

void GoldFingerHelper::SetShootTimes() {
    addSaturating(m_shots, 1);
    // Writing each shot would be costly; an abrupt end loses at most the 49 shots since the last
    // save.
    if (m_shots % kShotsPerSave == 0) saveToday();
}

void GoldFingerHelper::InitShootTimes() {
    m_shots = 0;
    saveToday();
}

bool GoldFingerHelper::IsShowGoldFinger() const {
    trace("金手指---子弹数量[", m_shots, "]  转盘次数[", m_showings, "] ");
    // The first wheel is due at 1001 shots and, after one showing, the next at 2001. The
    // constant's 64-bit type keeps the product from overflowing.
    return m_shots > kShotsPerWheel * m_showings + kShotsPerWheel;
}

void GoldFingerHelper::SetShowTimes() {
    addSaturating(m_showings, 1);
    saveToday();
}

int GoldFingerHelper::GetGoldFingerReasult(int64_t score) const {
    int sector = RandGoldFingerReasult();
    // Repeats until another sector comes up, which leaves the five others equally likely among
    // themselves.
    if (sector != kDoubleSector || keepsDoubling(score)) return sector;
    while (sector == kDoubleSector) sector = RandGoldFingerReasult();
    return sector;
}

int GoldFingerHelper::RandGoldFingerReasult() const {
    return drawOutcome(kSectors);
}
