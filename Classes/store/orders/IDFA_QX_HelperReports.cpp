// The reports to the order and pay-statistics services, and the answers of both.
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/net/KTHttpClient.h"
#include "foundation/settings/Settings.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "foundation/text/FileString.h"
#include "foundation/text/TextUtils.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/save/Saturating.h"
#include "model/score/UserScore_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "store/orders/IDFA_QX_Helper.h"

namespace {

constexpr char kLastReportFile[] = "IDFA.json";

// The logo screen's two milestones, which do not show that anybody played.
constexpr int kMilestoneStarted = 0;
constexpr int kMilestoneLogo = 99;

// The milestones that the sign-in model remembers as reported today.
constexpr std::array kStampedMilestones{0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 21, 22, 23, 24, 25, 99};

// Each pair is a key of the report and the index handed to GetSkillCount. The keys are copied as
// they stand, so renaming one changes what the service receives.
constexpr std::pair<const char*, int> kReportedSkills[]{
    {"iskillfix", 4}, {"iskilllock", 1}, {"iskillstop", 6}, {"iskillspeed", 3}};

constexpr std::pair<const char*, PropType> kReportedProps[]{
    {"iseabox0", Prop_BoxBomb0},       {"iseabox1", Prop_BoxBomb1},       {"iseabox2", Prop_BoxBomb2},
    {"iseabox3", Prop_BoxBomb3},       {"idirll0", Prop_Drill0},          {"idirll1", Prop_Drill1},
    {"idirll2", Prop_Drill2},          {"idirll3", Prop_Drill3},          {"isubmarine_0", Prop_Submarine0},
    {"isubmarine_1", Prop_Submarine1}, {"isubmarine_2", Prop_Submarine2}, {"ilotterysea", Prop_SeaLottery}};

Json::Value reportOfThisDevice() {
    Json::Value report;
    report["imei"] = JniSink::getIDFA();
    report["ichannel"] = FileString::getChannelByFile();
    return report;
}

// A clock that reads 0 makes this false, so nothing counts as due until the time is known.
// Otherwise the test is for a different date, not an earlier one: a stamp of 0 passes, and so does
// one from a later day.
bool isBeforeToday(int64_t stamp) {
    return Date_QX_Helper::GetSystemSecond() != 0 && !Date_QX_Helper::CheckSameDate(stamp);
}

// A clock that reads 0 leaves the old stamp in place, so a valid one is not wiped.
void stampNow(int64_t& stamp) {
    if (const int64_t now = Date_QX_Helper::GetSystemSecond()) stamp = now;
}

}  // namespace

void IDFA_QX_Helper::QX_statisticAveragePay() {
    postReport(Settings::get().payStatisticsService + "/payapp/servlet/FishPayServlet", kAveragePay,
               reportOfThisDevice());
}

// The check comes before the stamp, because stamping makes it false for the rest of the day. With
// a clock that reads 0 the report still goes out, but it does not count as the day's first, and
// m_bSendTruePlay is set.
void IDFA_QX_Helper::QX_statisticTruePlay(int milestone) {
    const bool firstOfTheDay = QX_CheckSendTruePlayTime();
    m_bSendTruePlay = !firstOfTheDay;
    if (firstOfTheDay) QX_SetSendTruePlayTime();

    Json::Value report = reportOfThisDevice();
    report["Type"] = formatText("trueplay%d", milestone);
    report["fulltrueplay"] = firstOfTheDay && milestone != kMilestoneStarted && milestone != kMilestoneLogo;
    report["Version"] = JniSink::getVersion();
    // The milestone travels in the request id, because an accepted report is answered with a bare
    // "success"; onReportAccepted subtracts kFirstMilestone to get it back.
    postReport(Settings::get().orderService + "/vomupay/servlet/IdfaServlet", kFirstMilestone + milestone, report);
    save();
}

// Sends whenever it is called, without asking CheckSendUserInfoTime. The day's stamp waits for the
// service's "success", so a report that fails leaves that check as it was.
void IDFA_QX_Helper::statisticUserInfo() {
    Json::Value report;
    report["imei"] = JniSink::getIDFA();
    report["iscore"] = std::to_string(UserScore_QX_Helper::share()->getMeScore()->lScore);
    report["imedalscore"] = MedalLevel_QX_Helper::share()->QX_getMedalScore();
    report["imoney"] = VipLevel_QX_Helper::share()->getPayMoney();
    report["irscore"] = Exchange_QX_Helper::share()->getRScore();
    report["ilottery"] = Raffle_QX_Helper::share()->getLotteryCount();
    for (const auto& [key, skill] : kReportedSkills) report[key] = SkillPropHelper::share()->GetSkillCount(skill);
    for (const auto& [key, prop] : kReportedProps) report[key] = SkillPropHelper::share()->GetPropCount(prop);
    postReport(Settings::get().orderService + "/vomupay/servlet/QXVOUserServlet", kHoldings, report);
}

void IDFA_QX_Helper::writelog(const std::string& text) {
    Json::Value report = reportOfThisDevice();
    report["Type"] = "writelog";
    report["Log"] = text;
    postReport(Settings::get().payStatisticsService + "/payapp/servlet/IdfaServlet", kLogLine, report);
}

// All reports here share the one m_lastReport: with two under way it holds the body of the later
// one, whichever is answered first.
void IDFA_QX_Helper::postReport(const std::string& url, int requestId, const Json::Value& report) {
    m_lastReport = engine::compactJson(report);
    KTHttpClient::share()->AsyncGetWebsiteContent(url, this, requestId, m_lastReport);
}

// A failed request stops at the first line, so it changes no stamp, average or stored report.
// After that the request id decides how the body is read: as a number, by onPaidOrders, or as the
// word "success".
void IDFA_QX_Helper::QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int requestId, int error) {
    if (error != 0) return;
    // The last report pairs with no other save: it commits alone, so that one that cannot be written holds no other.
    // It goes with the frame's commit, on the writer's thread: a report's answer, at a table too, waits for no disk.
    engine::Files::commitApart(kLastReportFile);
    engine::Files::queueSave(kLastReportFile, m_lastReport);

    if (requestId == kAveragePay) {
        m_iAveragePay = saturated<int>(leadingNumber(data));
        save();
    } else if (requestId == kReconcile) {
        onPaidOrders(data);
    } else if (data == "success") {
        onReportAccepted(requestId);
    }
}

// Milestone 21, for example, went out as kFirstMilestone + 21, comes back as 21, is in the list
// and gets its stamp; 7 is not in the list and gets none. The ids of other requests must therefore
// stay off kFirstMilestone plus a listed value.
void IDFA_QX_Helper::onReportAccepted(int requestId) {
    const int milestone = requestId - kFirstMilestone;
    if (requestId == kHoldings) {
        SetSendUserInfoTime();
    } else if (std::ranges::count(kStampedMilestones, milestone) != 0) {
        DailyLand_QX_Helper::share()->QX_SetSendTruePlayTime(milestone);
    }
}

std::string IDFA_QX_Helper::storedLastReport() {
    return LocalData_QX_Helper::readFileByName(kLastReportFile).value_or("");
}

bool IDFA_QX_Helper::QX_CheckSendTruePlayTime() const {
    return isBeforeToday(m_lSendTruePlayTime);
}

void IDFA_QX_Helper::QX_SetSendTruePlayTime() {
    stampNow(m_lSendTruePlayTime);
    save();
}

bool IDFA_QX_Helper::CheckSendUserInfoTime() const {
    return isBeforeToday(m_lSendUserInfoTime);
}

void IDFA_QX_Helper::SetSendUserInfoTime() {
    stampNow(m_lSendUserInfoTime);
    save();
}
