// Amounts kept in saves: those that the game's own play bounds are read within that bound, and a sum on one that
// lies at the end of its type stops there.
#include <json/json.h>

#include "ModelTest.h"
#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"
#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"
#include "engine/storage/Json.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/reward/Box_QX_Helper.h"
#include "model/reward/FirstAidHelper.h"
#include "model/reward/MorrowPurse_QX_Helper.h"
#include "model/save/SaveCheck.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/control/FishControl_QX_Helper.h"
#include "store/quickpay/QuickPayLadder.h"

using engine::Files;

namespace {

std::string pathOf(const std::string& name) {
    return Files::writableFolder() + name;
}

// Sets one member of the newest generation of a save and makes its check hold again, as a repair by hand would.
std::string forged(const std::string& name, const std::vector<std::string>& member, const Json::Value& value) {
    Json::Value root = engine::parseJson(Files::readPath(pathOf(name)).value()).value();
    const std::string checkKey(SaveCheck::kKey);
    const bool checked = root.isMember(checkKey);
    root.removeMember(checkKey);
    Json::Value* node = &root;
    for (const std::string& key : member) node = node->isArray() ? &(*node)[std::stoi(key)] : &(*node)[key];
    *node = value;
    if (checked) SaveCheck::add(root);
    return engine::compactJson(root);
}

struct Bound {
    std::function<std::string()> play;  // Plays the model until its file holds the member, both generations alike.
    std::function<void()> start;        // Starts the model afresh from its file.
    std::vector<std::string> path;      // Of the member within the file.
    int64_t lowest;                     // The least and the most that play writes.
    int64_t highest;
};

// `file` names a model's second file.
template <typename Model>
Bound bound(std::vector<std::string> path, int64_t lowest, int64_t highest, void (*use)(Model&) = nullptr,
            const char* file = nullptr) {
    return {[use, file] {
                Model model;
                if (use) use(model);
                model.saveNow();
                model.saveNow();
                return file ? std::string(file) : model.fileName();
            },
            [] { Model model; }, std::move(path), lowest, highest};
}

constexpr auto playActivity = [](auto& activity) { activity.QX_CheckActiveInit(); };
void playDailyTasks(EveryDayTask_QX_Helper& tasks) {
    tasks.init(1);
    tasks.QX_updateTime();
}

const std::vector<Bound>& bounds() {
    static const std::vector<Bound> kBounds{
        // A remainder of spending beyond the dearest step paid a point for every ten coins of it at the next shot.
        bound<MorrowPurse_QX_Helper>({"m_lTodayTotalScore"}, 0, 999,
                                     [](auto& purse) { purse.QX_AddTodayTotalScore(50); }),
        bound<FirstAidHelper>({"m_iReceiveCount"}, 0, FirstAidHelper::kClaimsPerDay,
                              [](auto& relief) {
                                  int coins = 0;
                                  relief.receive(coins);
                              }),
        bound<ThroughTask_QX_Helper>({"m_list", "0", "iGetPrizeCount"}, 0, 1),
        // Coins of a day task's part, which no drawing writes, were paid with the catch that finished the part.
        bound<EveryDayTask_QX_Helper>({"m_list", "0", "taskInfo", "0", "iReward"}, 0, 0, playDailyTasks),
        bound<EveryDayTask_QX_Helper>({"m_list", "0", "taskInfo", "2", "iCount"}, 0, 36, playDailyTasks),
        bound<EveryDayTask_QX_Helper>({"m_list", "0", "iFinishCount"}, 0, 1, playDailyTasks),
        bound<NewPlayerActive_QX_Helper>({"g_NewPlayerInfo", "4", "iCount"}, 0, 40),
        // Shots counted beyond the longest task finished each of the shot tasks in turn, one shot apiece.
        bound<Exchange_QX_Helper>(
            {"iBulletCount"}, 0, 299, [](auto& exchange) { exchange.addBullet(1); }, "ExchangeTaskInfo.dat"),
        bound<Activity_QX_StarsTimeHelper>({"m_iCurrenStars"}, 0, 49, playActivity),
        bound<Activity_QX_StarsTimeHelper>({"m_iChangeStars"}, 0, 49, playActivity),
        // A week's score beyond what seven days give made every step of the week's prize due at the next medal task.
        bound<MedalLevel_QX_Helper>({"m_lWeekPrizeScore"}, 0, 7 * 1500),
        bound<MedalLevel_QX_Helper>({"m_iTodayTaskNum1"}, 0, 1),
        // Kills or matches counted beyond a target finished the stage or the task, and paid its box, at the next count.
        bound<Activity_QX_FishOverlordHelper>({"m_iHolidayFish0"}, 0, 58, playActivity),
        bound<Activity_QX_FishOverlordHelper>({"m_iHolidayFish4"}, 0, 10, playActivity),
        bound<Activity_QX_Match_New_QX_Helper>({"m_iTaskInfo", "1"}, 0, 3),
        bound<Activity_QX_Match_New_QX_Helper>({"m_iTaskInfo", "2"}, 0, 500'000),
        // A box that asked for less than the first box of a day opened at the next fish.
        bound<Box_QX_Helper>({"m_iExpMax"}, 500, INT32_MAX),
        // The price given back for a dig that died before its first find, and what a find pays at the settling.
        bound<Drill_QX_Helper>({"m_lPaidCoins"}, 0, 2'000'000, [](auto& drill) { drill.setPaid(0, true); }),
        bound<Drill_QX_Helper>({"m_vecCollected", "0", "value"}, 0, 80 * 10'100,
                               [](auto& drill) {
                                   drill.setPaid(0, true);
                                   drill.addReward({kDrillRewardCoins, 100});
                               }),
    };
    return kBounds;
}

using StoredAmountsTest = ModelTest;

// A save whose check holds but whose amount no play could have written is damage: it is set aside and the previous
// generation is read, while every amount that play writes, to its ends, is taken as it stands.
TEST_F(StoredAmountsTest, AnAmountBeyondWhatPlayWritesIsDamage) {
    for (const Bound& bound : bounds()) {
        const std::string name = bound.play();
        const std::string whole = Files::readSave(name).value();
        for (const int64_t value : {bound.lowest - 1, bound.lowest, bound.highest, bound.highest + 1}) {
            const bool written = value >= bound.lowest && value <= bound.highest;
            std::string what = name;
            for (const std::string& key : bound.path) what += " " + key;
            what += " " + std::to_string(value);
            const std::string text = forged(name, bound.path, Json::Int64(value));
            ASSERT_TRUE(Files::writePath(pathOf(name), text)) << what;

            bound.start();
            EXPECT_EQ(Files::readSave(name + ".bad").has_value(), !written) << what;
            Files::removeSave(name + ".bad");
            ASSERT_TRUE(Files::writePath(pathOf(name), whole)) << what;
        }
    }
}

// What the control still has to hand out may rightly be below zero, so it is read as it stands; closing a point on it
// at the end of its range stops there rather than turning round to the most that it can hold.
TEST_F(StoredAmountsTest, ClosingAControlPointOnTheLeastStillToHandOutStopsThere) {
    std::string name;
    {
        FishControl_QX_Helper control;
        control.init();
        control.saveNow();
        control.saveNow();
        name = control.fileName();
    }
    Json::Value root = engine::parseJson(forged(name, {"m_iNowGold"}, Json::Int64(INT64_MIN + 10))).value();
    root.removeMember(std::string(SaveCheck::kKey));
    root["m_iAccidentScoreDynamic"] = Json::Int64(1'000'000'000);
    root["ControlPoint"] = Json::arrayValue;
    Json::Value& point = root["ControlPoint"].append(Json::objectValue);
    point["bOpen"] = true;
    point["iOpenScore"] = 0;
    point["iCloseScore"] = 1000;
    SaveCheck::add(root);
    ASSERT_TRUE(Files::writePath(pathOf(name), engine::compactJson(root)));

    FishControl_QX_Helper control;
    control.init();
    control.getRate(5000);
    control.saveNow();
    const Json::Value saved = engine::parseJson(Files::readSave(name).value()).value();
    EXPECT_EQ(saved["ControlPoint"].size(), 0u);
    EXPECT_EQ(saved["m_iNowGold"].asInt64(), INT64_MIN);
}

// A newcomer's refusals of the quick offer add up without end: one more at the most that the count holds leaves it
// there, where it turned round to a count below zero.
TEST_F(StoredAmountsTest, ARefusalAtTheMostThatTheCountHoldsLeavesItThere) {
    VipLevel_QX_Helper::share()->setPayMoney(0);
    VipLevel_QX_Helper::share()->setCloseTimesScore(INT32_MAX);
    QuickPayLadder::refuse(0);
    EXPECT_EQ(VipLevel_QX_Helper::share()->getCloseTimesScore(), INT32_MAX);
}

}  // namespace
