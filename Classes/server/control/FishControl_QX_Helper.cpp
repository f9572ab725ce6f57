/*
 * Keeps a queue of control points and answers getRate() from the front one, lowering, raising or
 * leaving the rate according to the coins held. Points come from three sources: the daily draw in
 * updateControl(), a payment in payFinish() and a sudden gain in checkAccident(), each of which
 * replaces the queue. The tuning comes from the player's class or, in accident mode, from a block
 * of its own, so m_bAccident has to be settled before getControlConfig() is asked. Changes to the
 * points are saved as they happen, and init() must run before a new day can renew them.
 */
#include "server/control/FishControl_QX_Helper.h"

#include <algorithm>

#include "foundation/config/IniCache.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Draw.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/save/Saturating.h"

namespace {

const std::string kConfigFile = "FishControl.ini";

// Players of these classes get no daily points; theirs come from payFinish().
constexpr std::array kPayingClasses{3, 4, 7};
constexpr int kNewcomerClass = 8;
// Lies outside the tuned classes 0 to 8. payFinish() ignores a payment while the player has this
// class.
constexpr int kNoClass = 10;
constexpr int kStandInClass = 2;  // For a player whose class has no tuning.

constexpr float kNewcomerRate = 0.85f;
constexpr int kDefaultNewRoomScorePool = 8;
constexpr int kMaxPoints = 100;

// The open and close marks after an accident, in percent of the coins.
constexpr std::array<std::array<int, 2>, 3> kAccidentMarks{{{50, 80}, {30, 60}, {10, 40}}};

int playerClass() {
    return UserClass_QX_Helper::share()->getTypeBySum();
}

float fraction(int percent) {
    return static_cast<float>(percent) / 100;
}

ControlConfig readBlock(std::string_view section) {
    const auto read = [section](std::string_view key) { return GetInt(key, kConfigFile, section); };
    return {
        .SysRate = read("SysRate"),
        .Count = std::clamp(read("Count"), 0, kMaxPoints),
        .AddControlRate = read("AddControlRate"),
        .SubControlRate = read("SubControlRate"),
        .OpenMinGold = read("OpenMinGold"),
        .OpenMaxGold = read("OpenMaxGold"),
        .CloseMinGold = read("CloseMinGold"),
        .CloseMaxGold = read("CloseMaxGold"),
        .PayGive = read("PayGive"),
        .OneGiveRate = read("OneGiveRate"),
        .OpenMinRate = read("OpenMinRate"),
        .OpenMaxRate = read("OpenMaxRate"),
    };
}

// With equal marks the point has nothing to hand out. getRate() drops it once the coins have
// fallen to the mark and goes on to the next point without raising the rate.
ControlPoint stopPoint(int64_t mark) {
    return {false, mark, mark};
}

}  // namespace

void ControlPoint::describe(SaveFields& f) {
    f("bOpen", bOpen);
    f("iOpenScore", iOpenScore);
    f("iCloseScore", iCloseScore);
}

FishControl_QX_Helper* FishControl_QX_Helper::share() {
    static auto* instance = new FishControl_QX_Helper;
    return instance;
}

FishControl_QX_Helper::FishControl_QX_Helper() : SavedModel("FishControlHelper_2.dat") {
    keepChecked();
    load();
    loadConfig();
}

void FishControl_QX_Helper::describe(SaveFields& f) {
    f("m_iMoney", m_iMoney, kAmount);
    f("m_iNowGold", m_iNowGold);
    f("m_iNextGold", m_iNextGold);
    f("m_strDay", m_strDay);
    f("m_iAccidentScoreDynamic", m_iAccidentScoreDynamic, kNotNegative);
    f("m_strAccidentDay", m_strAccidentDay);
    f("ControlPoint", m_points);
    // The accident mode ends with the process, though its points stay.
    if (f.loading()) {
        f("m_bIsNewSkill", m_bIsNewSkill);
    } else {
        f("m_bAccident", m_bAccident);
    }
}

void FishControl_QX_Helper::loadConfig() {
    ClearConfInfo(kConfigFile);
    // Sections "0" to "8" each hold the tuning of the class with that number.
    for (int i = 0; i < kPlayerClassCount; ++i) m_classConfigs[i] = readBlock(std::to_string(i));
    m_accidentConfig = readBlock("Accident");
    m_normalRate = GetInt("NormalRate", kConfigFile, "Accident");
    m_stopControl = GetInt("StopControl", kConfigFile, "NEW_CONFIG");
    m_accidentScore = GetInt("AccidentScore", kConfigFile, "NEW_CONFIG");
    m_newRoomScorePool = GetInt("NewRoomScorePool", kConfigFile, "NEW_CONFIG");
    // A setting of 0 is replaced by 8, which getNewRoomScorePoolRate() returns as 0.08.
    if (m_newRoomScorePool == 0) m_newRoomScorePool = kDefaultNewRoomScorePool;
}

bool FishControl_QX_Helper::init() {
    // Set first, because onNetTimeFinish() does nothing without it.
    m_initialised = true;
    onNetTimeFinish();
    return true;
}

void FishControl_QX_Helper::onNetTimeFinish() {
    // Without a server time the day cannot be told, so the old points stay until the time has
    // arrived and this is called again.
    if (!m_initialised || Date_QX_Helper::GetWebTime() == 0 || Date_QX_Helper::GetDay() == m_strDay) return;
    // Noted before updateControl(), whose save then writes the day together with the new points.
    m_strDay = Date_QX_Helper::GetDay();
    updateControl();
}

const ControlConfig& FishControl_QX_Helper::getControlConfig() const {
    // The accident block takes precedence over the class, so code that wants the class tuning must
    // clear m_bAccident first.
    if (m_bAccident) return m_accidentConfig;
    const int type = playerClass();
    return m_classConfigs[type >= 0 && type < kPlayerClassCount ? type : kStandInClass];
}

bool FishControl_QX_Helper::isPayUser() const {
    return std::ranges::count(kPayingClasses, playerClass()) > 0;
}

// Does not save; the callers do so once they have set up the new points.
void FishControl_QX_Helper::dropPoints() {
    m_points.clear();
    m_iNowGold = 0;
    m_iNextGold = 0;
}

void FishControl_QX_Helper::updateControl() {
    // Accident points go even for a paying player, who then has none until the next payment. The
    // flag is cleared before the draw so that the draw uses the class tuning.
    if (m_bAccident) m_points.clear();
    m_bAccident = false;
    // A paying player keeps the points of the last payment.
    if (!isPayUser()) drawDailyPoints();
    save();
}

void FishControl_QX_Helper::drawDailyPoints() {
    dropPoints();
    const ControlConfig& config = getControlConfig();
    for (int i = 0; i < config.Count; ++i) {
        const int64_t open = drawFrom(config.OpenMinGold, config.OpenMaxGold);
        const int64_t close = drawFrom(config.CloseMinGold, config.CloseMaxGold);
        m_points.push_back({false, open, close});
        m_iNowGold += close - open;
    }
    // With a count of 0 there is no first or last point to read below, and the accident threshold
    // keeps its former value.
    if (m_points.empty()) return;
    // Twice the first close mark: a mark of 5,000 makes it 10,000, to which checkAccident() adds
    // the configured score.
    m_iAccidentScoreDynamic = percentOf(m_points.front().iCloseScore, 200);
    m_points.push_back(stopPoint(percentOf(m_points.back().iCloseScore, m_stopControl)));
}

void FishControl_QX_Helper::payFinish(int money, int64_t coins) {
    if (money == 0 || playerClass() == kNoClass) return;
    // Cleared before the tuning is fetched, or the gift would be worked out from the accident
    // block.
    m_bAccident = false;
    m_iAccidentScoreDynamic = percentOf(coins, 200);

    const ControlConfig& config = getControlConfig();
    // Must be read before m_iMoney grows. On the first payment, gold left from the daily points is
    // dropped; later payments carry over what was not handed out and what was held back.
    const int64_t carryOver = m_iMoney == 0 ? 0 : saturatingSum(m_iNowGold, m_iNextGold);
    const int64_t gift = int64_t{config.PayGive} * money;
    addSaturating(m_iMoney, money);
    // With PayGive 5 and a payment of 10 the gift is 50: 5,000 is held back and 10,000 is added to
    // the carry-over for the new points.
    m_iNextGold = 100 * gift;
    m_iNowGold = saturatingSum(carryOver, 200 * gift);
    spreadOverPoints(config, coins);
    save();
}

// Shares m_iNowGold out among new points, the one with the highest open mark first.
void FishControl_QX_Helper::spreadOverPoints(const ControlConfig& config, int64_t coins) {
    std::vector<int64_t> marks(config.Count);
    for (int64_t& mark : marks) mark = percentOf(coins, drawFrom(config.OpenMinRate, config.OpenMaxRate));
    // Highest first, because getRate() works from the front and the coins meet the highest mark
    // first on their way down.
    std::ranges::sort(marks, std::ranges::greater{});

    m_points.clear();
    int64_t remaining = m_iNowGold;
    for (const int64_t mark : marks) {
        const auto pointsLeft = static_cast<int64_t>(marks.size() - m_points.size());
        int64_t share = remaining;
        // With 9,000 for three points, a first draw of 10 percent takes 900 and leaves 8,100. The
        // second point gets between nothing and twice the average of 4,050, so it cannot overdraw,
        // and the last takes the rest. A single point gets only its drawn percentage.
        if (m_points.empty()) {
            share = percentOf(remaining, drawFrom(0, config.OneGiveRate));
        } else if (pointsLeft > 1) {
            share = static_cast<int64_t>(drawFraction() * 2 * static_cast<double>(remaining / pointsLeft));
        }
        m_points.push_back({false, mark, saturatingSum(mark, share)});
        remaining -= share;
    }
}

void FishControl_QX_Helper::checkAccident(int64_t coins) {
    // With a dynamic score of 10,000 and a configured 50,000, holding 60,000 coins changes nothing
    // and 60,001 starts an accident.
    if (coins <= saturatingSum(m_iAccidentScoreDynamic, m_accidentScore)) return;
    const std::string today = Date_QX_Helper::FormatToDay(Date_QX_Helper::GetSystemSecond());
    // At most one accident a day, counted by the system clock and not by the server time that
    // renews the daily points.
    if (today == m_strAccidentDay) return;

    m_bAccident = true;
    m_strAccidentDay = today;
    dropPoints();
    // For 100,000 coins the points are 50,000 to 80,000, 30,000 to 60,000 and 10,000 to 40,000.
    // All open marks lie below the coins held, so the rate is lowered at first.
    for (const auto [open, close] : kAccidentMarks)
        m_points.push_back({false, percentOf(coins, open), percentOf(coins, close)});
    if (m_normalRate > 0) m_points.push_back(stopPoint(percentOf(coins, m_normalRate)));
    save();
}

// With SysRate 2, AddControlRate 5 and SubControlRate 10 the base is 0.98. For a point from 1,000
// to 3,000, a player with 5,000 coins gets 0.88. At 1,000 the point opens and the rate is 1.03,
// which also holds at 2,000 on the way up. At 3,000 the point is dropped and this call returns
// 0.98.
float FishControl_QX_Helper::getRate(int64_t coins) {
    if (!m_bAccident) checkAccident(coins);
    // The accident ends with its last point. This comes before the tuning is fetched, so the class
    // tuning applies again at once.
    if (m_points.empty()) m_bAccident = false;

    const ControlConfig& config = getControlConfig();
    const float base = 1 - fraction(config.SysRate);
    if (m_points.empty()) return playerClass() == kNewcomerClass ? kNewcomerRate : base;

    const ControlPoint point = m_points.front();
    if (point.bOpen && coins >= point.iCloseScore) {
        finishFirstPoint();
        return base;
    }
    if (!point.bOpen) {
        if (coins > point.iOpenScore) return base - fraction(config.SubControlRate);
        if (point.iOpenScore == point.iCloseScore) {
            finishFirstPoint();
            // Asks again with the same coins for the next point. Each round removes one, so the
            // recursion ends.
            return getRate(coins);
        }
        openFirstPoint();
    }
    return base + fraction(config.AddControlRate);
}

void FishControl_QX_Helper::openFirstPoint() {
    m_points.front().bOpen = true;
    if (m_iMoney > 0) {
        // Set before the notification, so that a listener already finds the offer.
        m_bIsNewSkill = true;
        postNotification("GetNewSkill");
    }
    save();
}

void FishControl_QX_Helper::finishFirstPoint() {
    const ControlPoint& closed = m_points.front();
    // Takes the point's span off the gold still to be handed out; a stop point takes off nothing.
    // `closed` refers into the vector, so it has to be read before the erase.
    m_iNowGold = saturatingDifference(m_iNowGold, saturatingDifference(closed.iCloseScore, closed.iOpenScore));
    m_points.erase(m_points.begin());
    save();
}
