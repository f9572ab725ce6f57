/*
 * Tracks which store bags can still be bought and when each kind comes back on sale. The contents
 * and hours are read from StoreInfo.ini, while the sold flags, renewal times and prop levels are
 * saved. Each Initialize method compares a saved time with the server time and, when a new period
 * has begun, puts its bags back on sale, saves and returns true. BuyBagById takes bags off sale,
 * and the getters serve the pages, their hints and their countdowns.
 */
#include "model/offers/Store_QX_Helper.h"

#include <span>

#include "foundation/config/ReadIni_QX_Helper.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/text/Format.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Tables.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace {

constexpr const char* kConfigFile = "StoreInfo.ini";
constexpr int64_t kDay = Date_QX_Helper::kSecondsPerDay;
constexpr int64_t kLimitedPeriod = 2 * kDay;
constexpr int64_t kWeek = 7 * kDay;

// The count key is passed in because prop bags name it by level as well: index 2 at level 1 reads
// "PrizeType2" but "PrizeCount2_1".
StoreBag readBag(const ReadIni_QX_Helper& file, const char* section, int index, const std::string& countKey) {
    return {file.readList<3>(formatText("PrizeType%d", index), section), file.readList<3>(countKey, section),
            file.GetValueInt(formatText("PayMoney%d", index), section)};
}

StoreBagTable readWeeklyTable(const ReadIni_QX_Helper& file, const char* section) {
    StoreBagTable table{.date = file.GetValueStr("Date", section)};
    for (int index = 0; index < std::ssize(table.bags); ++index) {
        table.bags[index] = readBag(file, section, index, formatText("PrizeCount%d", index));
    }
    return table;
}

// The weeks turn at the midnight with which the table's day begins.
int64_t firstWeekStart(const StoreBagTable& table) {
    return hourOfDay(Date_QX_Helper::StrToTime(table.date), 0);
}

int64_t secondsIntoWeek(const StoreBagTable& table, int64_t time) {
    // The remainder is negative for a time before the table's date, so a week is added and the
    // remainder taken again. One hour before the first week, -3600 becomes 601200, the last hour
    // of the week before.
    return ((time - firstWeekStart(table)) % kWeek + kWeek) % kWeek;
}

void markSold(std::span<bool> onSale, int index) {
    if (hasRow(onSale, index)) onSale[index] = false;
}

}  // namespace

Store_QX_Helper* Store_QX_Helper::share() {
    static auto* instance = new Store_QX_Helper;
    return instance;
}

// The order matters: the saved prop levels choose the keys that loadPropInfoCfg reads, and the
// weekly checks need both the saved renewal times and the dates from loadCfg.
Store_QX_Helper::Store_QX_Helper() : SavedModel("NewStore.dat") {
    keepChecked();
    load();
    loadCfg();
    loadPropInfoCfg();
    Initialize(BagKind::Vip);
    Initialize(BagKind::Fruition);
    InitializeLimitStore();
    InitializePropStore();
}

void Store_QX_Helper::describe(SaveFields& f) {
    f("m_bCanBuyVIPBag", m_vip.onSale);
    f("m_bCanBuyFruitionBag", m_fruition.onSale);
    f("bCanBuyUpdateBag", m_limitedOnSale);
    f("bCanBuyPropBag", m_propOnSale);
    f("m_iPropBagLevel", m_iPropBagLevel, kNotNegative);
    f("bCanBuyDayBag", m_dayAndNightOnSale[kDayBag]);
    f("bCanBuyNightBag", m_dayAndNightOnSale[kNightBag]);
    f("m_iUpdateBagCount", m_iUpdateBagCount, {1, kLimitedBagCount});
    // The window is saved along with its flags, so a restart within the same window does not by
    // itself put a sold bag back on sale.
    f("iDayNightInfo", m_window, {0, static_cast<int>(Window::Neither)});
    f("m_lDateInfo_VIP", m_vip.renewTime, kStoredTimeRange);
    f("m_lDateInfo_Fruition", m_fruition.renewTime, kStoredTimeRange);
    f("m_lDateInfo_Limit", m_lDateInfo_Limit, kStoredTimeRange);
    f("m_lDateInfo_DayAndNight", m_lDateInfo_DayAndNight, kStoredTimeRange);
    f("m_lDateInfo_Prop", m_lDateInfo_Prop, kStoredTimeRange);
    f("m_lHintInfo_VIP", m_hintTimes[0], kStoredTimeRange);
    f("m_lHintInfo_Fruition", m_hintTimes[1], kStoredTimeRange);
    f("m_lHintInfo_Prop", m_hintTimes[2], kStoredTimeRange);
}

void Store_QX_Helper::loadCfg() {
    const ReadIni_QX_Helper file(kConfigFile);
    m_vip.table = readWeeklyTable(file, "VIP");
    m_fruition.table = readWeeklyTable(file, "Fruition");
    m_dayHours = {file.GetValueInt("StartTime", "DayBag"), file.GetValueInt("EndTime", "DayBag")};
    m_nightHours = {file.GetValueInt("StartTime", "NightBag"), file.GetValueInt("EndTime", "NightBag")};
    m_iosSwitch = file.GetValueInt("IOSSwitch", "IOS") != 0;
}

void Store_QX_Helper::loadPropInfoCfg() {
    const ReadIni_QX_Helper file(kConfigFile);
    for (int index = 0; index < std::ssize(m_propTable.bags); ++index) {
        m_propTable.bags[index] =
            readBag(file, "Prop", index, formatText("PrizeCount%d_%d", index, m_iPropBagLevel[index]));
    }
}

// Changes nothing and returns false for a kind that is not weekly, or while the server time is
// unknown.
bool Store_QX_Helper::Initialize(BagKind weeklyKind) {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0 || (weeklyKind != BagKind::Vip && weeklyKind != BagKind::Fruition)) return false;
    WeeklyBags& bags = weeklyKind == BagKind::Vip ? m_vip : m_fruition;
    const auto weekStart = [&bags](int64_t time) { return time - secondsIntoWeek(bags.table, time); };
    // Compares the starts of the two weeks, not the time that has passed: bags renewed on the last
    // day of a week are renewed again the next day.
    if (weekStart(now) == weekStart(bags.renewTime)) return false;

    bags.onSale.fill(true);
    bags.renewTime = now;
    save();
    return true;
}

bool Store_QX_Helper::InitializeLimitStore() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0) return false;
    // Whole division numbers the two-day periods from time 0, so they turn at fixed moments and
    // not two days after the last renewal: 345599 is in period 1, 345600 in period 2.
    const bool newPeriod = now / kLimitedPeriod != m_lDateInfo_Limit / kLimitedPeriod;
    if (newPeriod) {
        // m_iUpdateBagCount is left alone, so the steps that the player has opened stay open in
        // the new period.
        m_limitedOnSale.fill(true);
        m_lDateInfo_Limit = now;
        save();
    }
    // The call stands first so that it runs even when newPeriod is true; the other way round, the
    // day and night bags would be skipped.
    return InitializeDayAndNightBag() || newPeriod;
}

// The start hour belongs to a window and the end hour does not. The day window is tested first and
// wins where the two overlap. With a night from 20 to 6, hours 23 and 3 are night, and 6 is not.
Store_QX_Helper::Window Store_QX_Helper::windowAt(int hour) const {
    if (hour >= m_dayHours.start && hour < m_dayHours.end) return Window::Day;
    const bool afterStart = hour >= m_nightHours.start;
    const bool beforeEnd = hour < m_nightHours.end;
    const bool spansMidnight = m_nightHours.start >= m_nightHours.end;
    return (spansMidnight ? afterStart || beforeEnd : afterStart && beforeEnd) ? Window::Night : Window::Neither;
}

bool Store_QX_Helper::InitializeDayAndNightBag() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0) return false;
    const Window window = windowAt(LocalTime::of(now).hour);
    // Outside both windows there is nothing to renew, so the date is not looked at. Inside one, a
    // new server day renews the bag even though the window is the same.
    if (window == m_window && (window == Window::Neither || !isAnotherServerDay(m_lDateInfo_DayAndNight))) return false;

    m_window = window;
    // Opens the bag of the current window and closes the other, whether or not it was sold.
    m_dayAndNightOnSale = {window == Window::Day, window == Window::Night};
    if (window != Window::Neither) m_lDateInfo_DayAndNight = now;
    save();
    return true;
}

bool Store_QX_Helper::InitializePropStore() {
    if (!isAnotherServerDay(m_lDateInfo_Prop)) return false;
    m_lDateInfo_Prop = Date_QX_Helper::GetWebTime();
    m_propOnSale.fill(true);
    m_iPropBagLevel = {};
    // The levels must be reset before this, since they are part of the keys for the prize counts.
    loadPropInfoCfg();
    save();
    return true;
}

// Only records a purchase. It does not test whether the bag was on sale, and it pays nothing out.
// An index outside the kind's bags clears no flag, but the save and both notifications still
// follow.
void Store_QX_Helper::BuyBagById(BagKind kind, int index) {
    switch (kind) {
        case BagKind::Vip: markSold(m_vip.onSale, index); break;
        case BagKind::Fruition: markSold(m_fruition.onSale, index); break;
        case BagKind::DayAndNight: markSold(m_dayAndNightOnSale, index); break;
        case BagKind::Prop: markSold(m_propOnSale, index); break;
        case BagKind::Limited:
            markSold(m_limitedOnSale, index);
            // Buying the last opened step opens the next, up to kLimitedBagCount: with a count of
            // 2, index 1 raises it to 3 and index 0 leaves it.
            if (index == m_iUpdateBagCount - 1 && m_iUpdateBagCount < kLimitedBagCount) ++m_iUpdateBagCount;
            break;
        case BagKind::Other: break;
    }
    save();
    postNotification("UpdateHint");
    postNotification("UpdateSelectSceneHint");
}

bool Store_QX_Helper::getCanBuyVIPBagByTime(int index) const {
    return rowOrZero(m_vip.onSale, index);
}

bool Store_QX_Helper::getCanBuyFruitionBagByTime(int index) const {
    return rowOrZero(m_fruition.onSale, index);
}

// Tests the level alone; whether the bag is still unsold is for getCanBuyVIPBagByTime.
bool Store_QX_Helper::getCanBuyVIPBagByLevel(int index) {
    return hasRow(kVipBagLevels, index) && VipLevel_QX_Helper::share()->getVipLevel() >= kVipBagLevels[index];
}

bool Store_QX_Helper::getCanBuyFruitionBagByLevel(int index) {
    return hasRow(kFruitionBagLevels, index) &&
           MedalLevel_QX_Helper::share()->QX_getMedalLevel() >= kFruitionBagLevels[index];
}

bool Store_QX_Helper::getCanBuyPropBag(int index) const {
    return rowOrZero(m_propOnSale, index);
}

int Store_QX_Helper::getPropLevel(int index) const {
    return rowOrZero(m_iPropBagLevel, index);
}

bool Store_QX_Helper::getCanBuyUpdateBag(int index) const {
    return rowOrZero(m_limitedOnSale, index);
}

void Store_QX_Helper::getDayBagTime(int& start, int& end) const {
    start = m_dayHours.start;
    end = m_dayHours.end;
}

void Store_QX_Helper::getNightBagTime(int& start, int& end) const {
    start = m_nightHours.start;
    end = m_nightHours.end;
}

bool Store_QX_Helper::getCanBuyDayAndNightBag(int which) const {
    return rowOrZero(m_dayAndNightOnSale, which);
}

bool Store_QX_Helper::getIsShowLimitHint() const {
    return m_dayAndNightOnSale[kDayBag] || m_dayAndNightOnSale[kNightBag];
}

bool Store_QX_Helper::getIsShowStoreHint(StorePage page) const {
    if (page == StorePage::Limited) return getIsShowLimitHint();
    // The page's value is the index into m_hintTimes, which describe() saves in the order VIP,
    // Fruition, Prop. The page values must keep to that order.
    return !Date_QX_Helper::CheckSameDate(rowOrZero(m_hintTimes, static_cast<int>(page)));
}

void Store_QX_Helper::setShowStoreHint(StorePage page) {
    if (!hasRow(m_hintTimes, static_cast<int>(page))) return;
    m_hintTimes[static_cast<int>(page)] = Date_QX_Helper::GetSystemSecond();
    save();
}

// Without server time the four outputs are left untouched, so the caller must set them beforehand.
void Store_QX_Helper::getStoreCountDown(StorePage page, int& days, int& hours, int& minutes, int& seconds) const {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0) return;
    int64_t left = 0;
    switch (page) {
        // At the very turn of the week secondsIntoWeek is 0, so the countdown shows 7 days and not
        // 0.
        case StorePage::Vip: left = kWeek - secondsIntoWeek(m_vip.table, now); break;
        case StorePage::Fruition: left = kWeek - secondsIntoWeek(m_fruition.table, now); break;
        case StorePage::Prop: left = hourOfDay(now, 0, 1) - now; break;
        case StorePage::Limited: left = kLimitedPeriod - now % kLimitedPeriod; break;
    }
    // The daily countdown is shown without days.
    days = page == StorePage::Prop ? 0 : static_cast<int>(left / kDay);
    // With 100000 seconds left, a weekly page shows 1 day, 3 hours, 46 minutes and 40 seconds. On
    // the prop page days is 0, so nothing is taken off and the hours hold all that is left.
    hours = static_cast<int>((left - days * kDay) / kSecondsPerHour);
    minutes = static_cast<int>(left % kSecondsPerHour / kSecondsPerMinute);
    seconds = static_cast<int>(left % kSecondsPerMinute);
}
