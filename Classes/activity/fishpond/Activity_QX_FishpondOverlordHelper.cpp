/*
 * Keeps the record of one fish-pond cycle: the stake, whether the service accepted it, the winning
 * pond and the state of the prize. The cycle is worked out from server time, and the page's
 * countdown drives it: each call checks for a new cycle and, on the draw day, asks for the winner.
 * Requests go out with this object as receiver, and their replies come back through one callback
 * that sorts them by request id. Tickets leave the inventory when a stake is accepted, while
 * winnings are returned to the caller to credit. Changes are saved before they are announced.
 */
#include "activity/fishpond/Activity_QX_FishpondOverlordHelper.h"

#include "activity/fishpond/FishpondService.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "engine/storage/SaveTogether.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Tables.h"
#include "model/inventory/SkillPropHelper.h"

namespace {

constexpr char kChanged[] = "QX_UpdateFishpondOverlordUI";

// Staking takes the first two days of a cycle and the draw the third, so this must stay below
// kCycleSeconds.
constexpr int64_t kStakingSeconds = 2 * Date_QX_Helper::kSecondsPerDay;
constexpr int64_t kCycleSeconds = 3 * Date_QX_Helper::kSecondsPerDay;

// By stake.
constexpr std::array<int, 4> kTickets{0, 30, 50, 80};
// Rows match kTickets, and row 0 stands for no stake. Both arrays need one row more than kStakes.
constexpr std::array<int, 4> kWinnings{0, 450000, 800000, 1300000};

// Stakes count under this id, and winnings under this id plus the stake.
constexpr int kStatisticsId = 1970;

// Seconds since the period began; nothing while the activity is closed.
std::optional<int64_t> periodSeconds() {
    auto* hub = HolidayActive_QX_Helper::share();
    if (!hub->IsOpenHolidayActive(kActivityFishpond)) return std::nullopt;
    return Date_QX_Helper::GetWebTime() - hub->currentRange(kActivityFishpond).begin();
}

}  // namespace

// Created on first use and never deleted, so the pointer given to pending requests stays valid.
Activity_QX_FishpondOverlordHelper* Activity_QX_FishpondOverlordHelper::share() {
    static auto* instance = new Activity_QX_FishpondOverlordHelper;
    return instance;
}

Activity_QX_FishpondOverlordHelper::Activity_QX_FishpondOverlordHelper() : ActivityModel("FishpondOverlord.dat") { load(); }

// m_stakeUnderWay is not among the fields: a pending request does not outlive the process, so a
// restart begins without one.
void Activity_QX_FishpondOverlordHelper::describe(SaveFields& f) {
    f("m_iFishpondID", m_round.pond, {0, kPonds});
    f("m_iTicketCount", m_round.stake, {0, kStakes});
    f("m_iGetPrize", m_round.prize, {kPondUndrawn, kPondCollected});
    f("m_iPrizeID", m_round.winningPond, {0, kPonds});
    f("m_bIsGetPrizeTime", m_round.drawDay);
    f("m_bSendFinish", m_round.accepted);
    f("m_bIsClearInfo", m_round.clearInfo);
    f("m_bIsGetPrizeID", m_round.getPrizeId);
    f("m_bIsGetPrizeFishpondID", m_round.winnerKnown);
    f("m_ActiveID", m_ActiveID, kNotNegative);
}

void Activity_QX_FishpondOverlordHelper::saveAndAnnounce() {
    save();
    postNotification(kChanged);
}

int Activity_QX_FishpondOverlordHelper::ticketsOfStake(int stake) { return rowOrZero(kTickets, stake); }

int Activity_QX_FishpondOverlordHelper::winningsOfStake(int stake) { return rowOrZero(kWinnings, stake); }

int Activity_QX_FishpondOverlordHelper::GetActiveID() const {
    const auto elapsed = periodSeconds();
    // Whole cycles passed, plus one. Seven days into the period, 604800 / 259200 gives 2, so it is
    // cycle 3.
    return elapsed ? static_cast<int>(*elapsed / kCycleSeconds) + 1 : 0;
}

bool Activity_QX_FishpondOverlordHelper::QX_CheckActiveInit() {
    const auto elapsed = periodSeconds();
    if (!elapsed) return false;
    // Stores the present cycle and keeps the former for the comparison. A former value of 0 means
    // that no cycle was noted yet, so the record is kept and not cleared.
    const int lastCycle = std::exchange(m_ActiveID, GetActiveID());
    const bool newCycle = lastCycle != 0 && lastCycle != m_ActiveID;
    if (newCycle) m_round = {};
    // At five days and one hour, 435600 % 259200 leaves 176400, which is past 172800: the draw
    // day.
    const bool drawDay = *elapsed % kCycleSeconds >= kStakingSeconds;
    // The exchange stands first so that the flag is stored even when the cycle is new and the
    // record was just cleared. As this runs every second with the countdown, it saves and
    // announces just on a change.
    if (std::exchange(m_round.drawDay, drawDay) != drawDay || newCycle) saveAndAnnounce();
    return newCycle;
}

std::optional<Countdown> Activity_QX_FishpondOverlordHelper::QX_GetCountDown() {
    if (serverStamp() == 0) return std::nullopt;
    const auto elapsed = periodSeconds();
    // A closed activity gives an empty countdown, as opposed to no countdown at all when the
    // server time is unknown.
    if (!elapsed) return Countdown{};
    QX_CheckActiveInit();
    if (m_round.drawDay) AsyncGetPrizeFishpondID();
    // The 1 taken off makes the last second of a phase read 0. At 172799 the staking days show 0,
    // and a second later the draw day starts from 86399.
    return Countdown::ofSeconds((m_round.drawDay ? kCycleSeconds : kStakingSeconds) - 1 - *elapsed % kCycleSeconds);
}

void Activity_QX_FishpondOverlordHelper::SetInvestInfo(int pond, int stake) {
    // Done before the tests, because a new cycle clears the accepted stake of the last one, which
    // would otherwise block this one.
    QX_CheckActiveInit();
    if (m_round.accepted || m_stakeUnderWay) return;
    // A stake that costs 0 is no stake, so choice 0 is turned away here along with ponds out of
    // range.
    if (pond < 1 || pond > kPonds || ticketsOfStake(stake) == 0 || GetFishTicketCount() < ticketsOfStake(stake)) return;
    m_round.pond = pond;
    m_round.stake = stake;
    onTimer_SendInvestInfo();
}

void Activity_QX_FishpondOverlordHelper::onTimer_SendInvestInfo() {
    // The accepted test comes first so that the flag is not raised without a request whose reply
    // would lower it again.
    if (m_round.accepted || std::exchange(m_stakeUnderWay, true)) return;
    sendFishpondRequest(kFishpondStake, this, m_round.pond, m_round.stake);
}

void Activity_QX_FishpondOverlordHelper::AsyncGetPrizeFishpondID() {
    // May be sent again while an earlier request is still pending; takeDrawReply drops replies
    // that come after the winner is known.
    if (!m_round.winnerKnown) sendFishpondRequest(kFishpondDraw, this, m_round.pond, m_round.stake);
}

// A failed request comes with an empty body, which is no reply of any shape.
void Activity_QX_FishpondOverlordHelper::QX_CallBackAsyncHttpRes(const std::string& data, const std::string& /*url*/, int requestId, int /*error*/) {
    if (requestId == kFishpondStake) takeStakeReply(data);
    if (requestId == kFishpondDraw) takeDrawReply(data);
}

void Activity_QX_FishpondOverlordHelper::takeStakeReply(const std::string& body) {
    m_stakeUnderWay = false;
    const int tickets = ticketsOfStake(m_round.stake);
    // An empty body has no success mark and lands here too. No tickets were taken yet, so clearing
    // the choice is enough to let the player choose again.
    if (body.find("success") == std::string::npos) {
        m_round.pond = 0;
        m_round.stake = 0;
        Pop_QX_Dialog::QX_createSimpleMsg(body.find("outOfActive") != std::string::npos ? "不在投资时间！" : "发送请求失败，请检查网络！");
        saveAndAnnounce();
        return;
    }
    // The tickets that the pond took and the stake's mark land together as a claim, synced on the writer's thread.
    engine::SaveTogether claim(true);
    // Set before SubFishTicket, which posts a change itself, so a page redrawn by it already finds
    // the stake placed.
    m_round.accepted = true;
    SubFishTicket(tickets);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticsId, tickets);
    saveAndAnnounce();
    landThenShow(claim, [] { Pop_QX_Dialog::QX_createSimpleMsg("投资成功！"); });
}

void Activity_QX_FishpondOverlordHelper::takeDrawReply(const std::string& body) {
    int winningPond = 0;
    std::string awardDate;
    readFields(body, [&](SaveFields& f) {
        f("poolId", winningPond, {1, kPonds});
        f("awardDate", awardDate);
    });
    // A reply lacking the pond or the date leaves its starting value in place and is ignored, as
    // is a late reply once the winner is known.
    if (m_round.winnerKnown || winningPond == 0 || awardDate.empty()) return;

    m_round.winningPond = winningPond;
    // The draw counts if it was made on the present server day. With an accepted stake on pond 3,
    // today's pond 3 is a win and today's pond 5 a loss; without an accepted stake it is a loss
    // either way. For another day's draw winnerKnown stays false, so the countdown goes on asking.
    if (Date_QX_Helper::CheckSameDate(Date_QX_Helper::StrToTime(awardDate), serverStamp())) {
        // Once decided, a prize stays as it is: a win already collected is not offered again.
        if (m_round.prize == kPondUndrawn) {
            m_round.prize = m_round.accepted && m_round.pond == winningPond ? kPondWon : kPondLost;
        }
        m_round.winnerKnown = true;
    } else {
        // An earlier draw decides nothing in this cycle, nor leaves a prize of its own to collect.
        m_round.prize = kPondUndrawn;
    }
    saveAndAnnounce();
}

int Activity_QX_FishpondOverlordHelper::collectWinnings() {
    // Worked out before GetPrzieFinish changes the prize. A win at stake 2 gives 800000, recorded
    // under 1972; a second call finds the prize collected and gives 0.
    const int coins = m_round.prize == kPondWon ? winningsOfStake(m_round.stake) : 0;
    if (coins == 0) return 0;
    GetPrzieFinish();
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticsId + m_round.stake, coins);
    return coins;
}

void Activity_QX_FishpondOverlordHelper::GetPrzieFinish() {
    if (m_round.prize == kPondWon) m_round.prize = kPondCollected;
    save();
}

int Activity_QX_FishpondOverlordHelper::GetFishTicketCount() const { return SkillPropHelper::share()->GetPropCount(Prop_SeaLottery); }

void Activity_QX_FishpondOverlordHelper::AddFishTicket(int tickets) {
    SkillPropHelper::share()->AddProp(Prop_SeaLottery, tickets);
    postNotification(kChanged);
}

// Takes the whole price or nothing. With too few tickets it adds 0, which leaves the count alone
// but still posts the change.
void Activity_QX_FishpondOverlordHelper::SubFishTicket(int tickets) { AddFishTicket(GetFishTicketCount() >= tickets ? -tickets : 0); }
