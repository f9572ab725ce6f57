// Set-up, the relief wait and the share prompts.
#include "server/daily/EveryTask_QX_Helper.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/storage/RecordScan.h"
#include "model/common/Tables.h"

namespace {

constexpr int kMaxSharePrompts = 3;

// Grants are numbered from 1 and the table's rows from 0, so grant 3 takes its wait from row 2.
// Fields not named here, such as waited, return to their defaults.
LowReceive waitingGrant(int number, int64_t start, int64_t base) {
    const int wait = rowOrZero(Server_QX_Config::sharedCfg()->lowReceiveTime, number - 1);
    return {.number = number, .start = start, .base = base, .wait = wait};
}

}  // namespace

EveryTask_QX_Helper* EveryTask_QX_Helper::share() {
    static auto* instance = new EveryTask_QX_Helper;
    return instance;
}

void EveryTask_QX_Helper::initCfg() {
    // The flag is set before the loading starts, so even a call made during the loading returns at
    // once.
    if (std::exchange(m_bInit, true)) return;
    engine::Clock::reseed();
    LocalData_QX_Helper::loadLockInfo();
    Server_QX_Config::share()->loadcfg(false);
}

// No ticking is needed in the background: the wait is worked out from its start, so one call on
// return catches up. A time of 0 means that the time is not known yet.
void EveryTask_QX_Helper::setBackground(bool background) {
    m_bBackGround = background;
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (!background && now != 0) SynchServerTime(now);
}

bool EveryTask_QX_Helper::CheckSplitCount(std::string_view text, int count) {
    return std::ranges::count(text, '|') == count;
}

// Six fields need exactly five separators. The braces evaluate from left to right, so the reads
// follow the order in which LowReceiveToChar writes; change both together.
std::optional<LowReceive> EveryTask_QX_Helper::CharToLowReceive(std::string_view text) {
    if (!CheckSplitCount(text, 5)) return std::nullopt;
    RecordScan record(text);
    return LowReceive{.number = record.strtokToInt(),
                      .start = record.strtokToLong(),
                      .waited = record.strtokToLong(),
                      .base = record.strtokToLong(),
                      .state = static_cast<LowReceive::State>(record.strtokToInt()),
                      .wait = record.strtokToLong()};
}

std::string EveryTask_QX_Helper::LowReceiveToChar(const LowReceive& relief) {
    return joinRecord(relief.number, relief.start, relief.waited, relief.base, relief.state, relief.wait);
}

void EveryTask_QX_Helper::LoadLowReceive() {
    const std::optional<LowReceive> stored = CharToLowReceive(LocalData_QX_Helper::getLowReceive());
    m_LowReceive = stored.value_or(LowReceive{.start = LowReceive::kUnknownStart});
    const int64_t now = Date_QX_Helper::GetWebTime();
    // Without a time the day cannot be judged, so the record stays as loaded until
    // receiveTimecallback brings one.
    if (now == 0) return;
    // NextLowReceive saves a grant with an unknown start but its time in base. A base of 5000 with
    // nothing waited gives a start of 5000, so the time since then counts as waited.
    if (stored && stored->start == LowReceive::kUnknownStart) m_LowReceive.start = stored->base - stored->waited;
    carryOnOrStartDay(now);
}

void EveryTask_QX_Helper::receiveTimecallback(uint32_t now) {
    SynchServerTime(now);
    // SynchServerTime takes the start only for a waiting grant; this covers the other states.
    if (m_LowReceive.start == LowReceive::kUnknownStart) takeStart(now);
    carryOnOrStartDay(now);
}

// The date of the start decides: on the same day the current grant goes on, otherwise the count
// begins again at grant 1.
void EveryTask_QX_Helper::carryOnOrStartDay(int64_t now) {
    if (Date_QX_Helper::CheckSameDate(m_LowReceive.start, now)) {
        SynchServerTime(now);
    } else {
        FirstReceive(now);
    }
}

void EveryTask_QX_Helper::takeStart(int64_t now) {
    m_LowReceive.start = now;
    if (!Date_QX_Helper::CheckSameDate(m_LowReceive.base, now)) FirstReceive(now);
}

void EveryTask_QX_Helper::FirstReceive(int64_t now) {
    m_LowReceive = waitingGrant(1, now, 0);
    sendToClient();
}

// Moves on to the following grant, or returns false and marks the day as used up once the last
// number is reached.
bool EveryTask_QX_Helper::NextLowReceive() {
    if (m_LowReceive.number >= kGrantsPerDay) {
        m_LowReceive.state = LowReceive::NoneLeft;
        sendToClient();
        return false;
    }
    const int64_t now = Date_QX_Helper::GetWebTime();
    m_LowReceive = waitingGrant(m_LowReceive.number + 1, LowReceive::kUnknownStart, now);
    // Written at once rather than through the scheduler, so the new number is stored even if the
    // time is unknown and nothing follows.
    WriteLowReceive();
    if (now != 0) SynchServerTime(now);
    return true;
}

void EveryTask_QX_Helper::SynchServerTime(int64_t now) {
    // A reference to the member, so it still shows the current record after takeStart has replaced
    // it through FirstReceive.
    LowReceive& relief = m_LowReceive;
    if (relief.state == LowReceive::Waiting && relief.start != 0) {
        if (relief.start == LowReceive::kUnknownStart) takeStart(now);
        // Keeps the wait from going negative when the clock moves back: a start of 1000 at time
        // 900 becomes 900, and the wait counts from 0 again. With a wait of 60, a start of 1000 is
        // ready at 1060.
        relief.start = std::min(relief.start, now);
        relief.waited = now - relief.start;
        if (relief.waited >= relief.wait) relief.state = LowReceive::Ready;
    }
    sendToClient();
}

// Counts the grants after the current one, so the last grant gives 0 just as NoneLeft does.
int EveryTask_QX_Helper::GetLowReceiveCount() const {
    return m_LowReceive.state == LowReceive::NoneLeft ? 0 : kGrantsPerDay - m_LowReceive.number;
}

// Leaves the write to the scheduler; the record is put into text when that runs, so it holds the
// state of that moment.
void EveryTask_QX_Helper::sendToClient() {
    engine::Scheduler::instance().scheduleOnce(this, &EveryTask_QX_Helper::WriteLowReceive, 0);
}

void EveryTask_QX_Helper::WriteLowReceive() {
    if (!g_GlobalUnits.m_scoreWritePaused) LocalData_QX_Helper::setLowReceive(LowReceiveToChar(m_LowReceive));
}

bool EveryTask_QX_Helper::CheckTodayShare() {
    if (!m_lastShare) {
        RecordScan record(LocalData_QX_Helper::getTodayShareData());
        if (record.atEnd()) {
            // Stores a failed share, which also fills m_lastShare, so the dereference below has a
            // value on either path.
            SaveShared(false);
        } else {
            m_lastShare = LastShare{record.strtokToInt() != 0, record.strtokToLong()};
        }
    }
    return m_lastShare->success && Date_QX_Helper::CheckSameDate(m_lastShare->time);
}

void EveryTask_QX_Helper::SaveShared(bool success) {
    m_lastShare = LastShare{success, Date_QX_Helper::GetSystemSecond()};
    LocalData_QX_Helper::setTodayShareData(joinRecord(success, m_lastShare->time));
}

// Returns a reference so that SaveTodayShareTimes raises the cached count itself; the stored text
// is read only once.
int& EveryTask_QX_Helper::sharePrompts() {
    if (!m_sharePrompts) m_sharePrompts = RecordScan(LocalData_QX_Helper::getTodayShareTimesData()).strtokToInt();
    return *m_sharePrompts;
}

bool EveryTask_QX_Helper::CheckTodayShareTimes() {
    return sharePrompts() < kMaxSharePrompts;
}

void EveryTask_QX_Helper::SaveTodayShareTimes() {
    LocalData_QX_Helper::setTodayShareTimesData(std::to_string(++sharePrompts()));
    SetPopShareTime();
}

void EveryTask_QX_Helper::SetPopShareTime() {
    m_lastPromptTime = Date_QX_Helper::GetSystemSecond();
}

// Prompts only if no share succeeded today, fewer than three prompts are counted and the last one
// fell in another half hour.
bool EveryTask_QX_Helper::CheckPopShare() {
    return !CheckTodayShare() && CheckTodayShareTimes() && !Date_QX_Helper::CheckSameHalfHour(m_lastPromptTime);
}
