/*
 * Fills a box with experience and turns a full one into coins. addExp raises the sum until it
 * reaches m_iExpMax and then draws the type; receiveBox uses up a key where the type needs one,
 * draws the coins and doubles the demand for the next box. Neither of them looks at the date, so
 * reset has to be called for a new day to begin.
 */
#include "model/reward/Box_QX_Helper.h"

#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"
#include "model/save/Saturating.h"

namespace {

constexpr int kFirstBoxExperience = 500;
constexpr int kKeylessType = 0;

// The least roll out of 100 that gives each type.
constexpr std::array<int, Box_QX_Helper::kTypeCount> kTypeRolls{0, 60, 90};

struct CoinSpan {
    int least;
    int limit;
};

constexpr std::array<CoinSpan, Box_QX_Helper::kTypeCount> kCoins{{{100, 200}, {400, 600}, {1000, 2000}}};

}  // namespace

Box_QX_Helper* Box_QX_Helper::share() {
    static auto* instance = new Box_QX_Helper;
    return instance;
}

Box_QX_Helper::Box_QX_Helper() : SavedModel("Box.dat"), m_iExpMax(kFirstBoxExperience) {
    keepChecked();
    load();
    // Comes after the load, as the saved box may belong to an earlier day.
    reset();
}

void Box_QX_Helper::describe(SaveFields& f) {
    f("m_strDay", m_strDay);
    // The first box of a day takes kFirstBoxExperience, and each later one twice the one before.
    f("m_iExpMax", m_iExpMax, {kFirstBoxExperience});
    f("m_iExp", m_iExp, kNotNegative);
    f("m_bFinish", m_bFinish);
    f("m_iType", m_iType, {0, kTypeCount - 1});
    f.numbered("m_iKeyNum", m_iKeyNum, kNotNegative);
}

void Box_QX_Helper::reset() {
    // Only the very first day may come from the device clock.
    const bool timeKnown = Date_QX_Helper::GetWebTime() != 0;
    if (!timeKnown && !m_strDay.empty()) return;
    const std::string today =
        timeKnown ? Date_QX_Helper::GetDay() : Date_QX_Helper::FormatToDay(Date_QX_Helper::GetSystemSecond());
    if (today == m_strDay) return;

    // The keys outlast the day; the experience, a full box left unopened and the raised demand do
    // not.
    m_strDay = today;
    m_iExpMax = kFirstBoxExperience;
    m_iExp = 0;
    m_bFinish = false;
    m_iType = randType();
    save();
}

// Of the rolls 0 to 99, those below 60 give type 0, 60 to 89 type 1 and the rest type 2.
int Box_QX_Helper::randType() {
    return levelReached(kTypeRolls, drawBelow(100));
}

bool Box_QX_Helper::addExp(int experience) {
    // A full box takes in nothing more until it is opened.
    if (m_bFinish) return true;
    addSaturating(m_iExp, experience);
    m_bFinish = m_iExp >= m_iExpMax;
    // Drawn anew on filling, so the type told before that may still change.
    if (m_bFinish) m_iType = randType();
    save();
    return m_bFinish;
}

int Box_QX_Helper::getProgress() const {
    // Widened first, since 100 times the experience leaves int32_t from 21,474,837 on.
    return static_cast<int>(std::min<int64_t>(int64_t{m_iExp} * 100 / m_iExpMax, 100));
}

bool Box_QX_Helper::receiveBox(int& coins, int& prop) {
    if (!m_bFinish) return false;
    if (m_iType != kKeylessType) {
        // Nothing has changed yet, so the box stays full and waits for a key.
        if (m_iKeyNum[m_iType] < 1) return false;
        --m_iKeyNum[m_iType];
    }
    getResult(coins, prop);
    m_bFinish = false;
    addSaturating(m_iExpMax, m_iExpMax);
    m_iExp = 0;
    save();
    return true;
}

void Box_QX_Helper::getResult(int& coins, int& prop) const {
    const auto [least, limit] = kCoins[m_iType];
    coins = least + drawBelow(limit - least);
    prop = 0;
}

int Box_QX_Helper::addKey(int type, int count) {
    if (!hasRow(m_iKeyNum, type)) return 0;
    addSaturating(m_iKeyNum[type], count);
    save();
    return count;
}
