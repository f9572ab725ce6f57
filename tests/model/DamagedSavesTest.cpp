// Every save file of the game, damaged in every way: the model must start afresh and play on.
#include <set>

#include "ModelTest.h"
#include "QX_GameView/match/model/Match_New_QX_Helper.h"
#include "QX_GameView/match/model/Match_QX_Helper.h"
#include "activity/blessbag/Activity_QX_BlessBagHelper.h"
#include "activity/crazypan/Activity_QX_CrazyPanHelper.h"
#include "activity/everydaypay/Activity_QX_EveryDayPay_QX_Helper.h"
#include "activity/expendback/Activity_QX_ExpendBackHelper.h"
#include "activity/festival/Activity_QX_FestivalHelper.h"
#include "activity/fishoverlord/Activity_QX_FishOverlordHelper.h"
#include "activity/fishpond/Activity_QX_FishpondOverlordHelper.h"
#include "activity/fishsign/Activity_QX_FishSignHelper.h"
#include "activity/goldfinger/GoldFingerHelper.h"
#include "activity/hub/HolidayActive_QX_Helper.h"
#include "activity/line/Activity_QX_LineHelper.h"
#include "activity/luckyegg/Activity_QX_LuckyEggHelper.h"
#include "activity/matchtask/Activity_QX_Match_New_QX_Helper.h"
#include "activity/payback/Activity_QX_PayBackHelper.h"
#include "activity/scratch/ScratchHelper.h"
#include "activity/starstime/Activity_QX_StarsTimeHelper.h"
#include "activity/welfare/Activity_QX_WelFareHelper.h"
#include "activity/wishdragon/Wish_QX_DragonHelper.h"
#include "activity/zhuanpan/Activity_QX_ZhuanPanHelper.h"
#include "engine/storage/Json.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/statistics/TimeStatistics_QX_Helper.h"
#include "foundation/statistics/UpdateVersion_QX_Helper.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/Raffle_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/newplayer/GuideStep_QX_Helper.h"
#include "model/newplayer/NewPlayerActive_QX_Helper.h"
#include "model/offers/NewGiftPayHelper.h"
#include "model/offers/Store_QX_Helper.h"
#include "model/profile/UserClass_QX_Helper.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/rank/Feat_QX_Helper.h"
#include "model/rank/HOF_QX_Helper.h"
#include "model/reward/Box_QX_Helper.h"
#include "model/reward/FirstAidHelper.h"
#include "model/reward/MorrowPurse_QX_Helper.h"
#include "model/reward/ReturnPointHelper.h"
#include "model/reward/TimeBagHelper.h"
#include "model/reward/TimeReward_QX_Helper.h"
#include "model/signin/DailyLand_QX_Helper.h"
#include "model/task/EveryDayTask_QX_Helper.h"
#include "model/task/ThroughTask_QX_Helper.h"
#include "server/control/FishControl_QX_Helper.h"
#include "store/offers/TodayFavorable.h"
#include "store/orders/IDFA_QX_Helper.h"

using namespace engine;

namespace {

using Saves = std::map<std::string, std::string>;  // The text of each file, by name.

struct SavingModel {
    std::string name;
    // Has to save before it returns, because the caller reads the named files straight away. It
    // runs once for each round and must start from what is on disk each time.
    std::function<std::vector<std::string>()> play;  // Starts the model, uses it, and names its files.
};

// Wraps a model type for the table. Each call of the closure builds a new instance, which starts
// from the files on disk, lets `use` change it, saves it and takes its file name. Without a `use`
// the model is just started and saved. `secondFile` names a further file to compare, such as
// ExchangeTaskInfo.dat. As `use` is a plain function pointer, the lambdas passed for it cannot
// capture anything.
template <typename Model>
SavingModel model(const char* name, void (*use)(Model&) = nullptr, const char* secondFile = nullptr) {
    return {name, [=] {
                Model instance;
                if (use) use(instance);
                instance.save();
                std::vector<std::string> files{instance.fileName()};
                if (secondFile) files.emplace_back(secondFile);
                return files;
            }};
}

// A generic lambda without captures converts to the function pointer of each activity model, so
// one set of steps serves them all.
constexpr auto playActivity = [](auto& m) {
    m.QX_CheckActiveInit();
    m.QX_IsGetActiveTaskPrize();
    m.GetActiveTaskUnDoneNum();
};

// Does by hand what the template does for the other models, with the file name written out.
std::vector<std::string> playStatistics() {
    PanStatistics_QX_Helper statistics;
    statistics.QX_useFunction(1505, 2);
    statistics.save();
    return {"PanStatistics.dat"};
}

// clang-format off
const SavingModel kModels[]{
    model<UserInfo_QX_Helper>("UserInfo_QX_Helper", [](auto& m) { m.SetNickName("Ada"); }),
    model<UserClass_QX_Helper>("UserClass_QX_Helper", [](auto& m) { m.QX_fire(1, 100); m.setLastClass(m.getTypeBySum()); }),
    model<VipLevel_QX_Helper>("VipLevel_QX_Helper", [](auto& m) { m.GetInitCannonLevel(); m.receiveReward(m.getVipLevel(), true); m.AddBossScore(1); }),
    model<SkillPropHelper>("SkillPropHelper", [](auto& m) { m.AddSkillPackge(1); m.ExchangeDirll(1); }),
    model<Raffle_QX_Helper>("Raffle_QX_Helper", [](auto& m) { m.QX_addLottery(1); }),
    model<Exchange_QX_Helper>("Exchange_QX_Helper", [](auto& m) { m.sendExchange(); m.addRScore(3000); m.exchange(0, "138"); m.addBullet(30); }, "ExchangeTaskInfo.dat"),
    model<MedalLevel_QX_Helper>("MedalLevel_QX_Helper", [](auto& m) { m.QX_checkMedal(MedalKind::FishWorth, 10); m.QX_FinishMedalTaskPrize(0); m.QX_getMedalScorePercent(); }),
    model<Feat_QX_Helper>("Feat_QX_Helper", [](auto& m) { m.addFeat(1); }),
    model<HOF_QX_Helper>("HOF_QX_Helper", [](auto& m) { m.addPlayerHOFScore(0, 5); }),
    model<DailyLand_QX_Helper>("DailyLand_QX_Helper", [](auto& m) { m.UpdateDailySignTask(); m.QX_UpdateTotalSignTask(); }),
    model<EveryDayTask_QX_Helper>("EveryDayTask_QX_Helper", [](auto& m) { m.init(1); m.QX_updateTime(); m.addFish(1, 1); }),
    model<ThroughTask_QX_Helper>("ThroughTask_QX_Helper", [](auto& m) { m.addFish(11, m.getThroughTaskInfo(11)->FishType); }),
    model<NewPlayerActive_QX_Helper>("NewPlayerActive_QX_Helper", [](auto& m) { m.QX_CheckNewPayerTask(NewPlayerTask::SignIn); m.RetroActiveFinish(m.GetDayDex()); }),
    model<GuideStep_QX_Helper>("GuideStep_QX_Helper"),
    model<NewGiftPayHelper>("NewGiftPayHelper"),
    model<Store_QX_Helper>("Store_QX_Helper", [](auto& m) { m.BuyBagById(BagKind::Limited, 0); }),
    model<MorrowPurse_QX_Helper>("MorrowPurse_QX_Helper", [](auto& m) { m.QX_IsGetMorrowPurseScore(); m.QX_AddTodayTotalScore(50); }),
    model<TimeBagHelper>("TimeBagHelper", [](auto& m) { m.QX_GetCurrentGetTime(); m.QX_SaveGetBagTimes(); }),
    model<TimeReward_QX_Helper>("TimeReward_QX_Helper", [](auto& m) { m.GetReward(m.GetRewardInfoIndex()); }),
    model<FirstAidHelper>("FirstAidHelper", [](auto& m) { int coins = 0; m.receive(coins); }),
    model<Box_QX_Helper>("Box_QX_Helper", [](auto& m) { int coins = 0, prop = 0; m.addExp(m.getProgress() + 500); m.receiveBox(coins, prop); }),
    model<ReturnPointHelper>("ReturnPointHelper", [](auto& m) { m.ChangeDayReturnPoint(1); }),
    model<FishControl_QX_Helper>("FishControl_QX_Helper", [](auto& m) { m.init(); m.getRate(5000); }),
    model<Match_QX_Helper>("Match_QX_Helper", [](auto& m) { m.setRoom(1); m.addBuffer(100); m.getRate(); }),
    model<Match_New_QX_Helper>("Match_New_QX_Helper", [](auto& m) { m.setRoom(1); m.addBuffer(100); m.getIsFirstEnter(); }),
    model<IDFA_QX_Helper>("IDFA_QX_Helper", [](auto& m) { m.QX_IsNeedRecord(); }),
    model<TodayFavorable>("TodayFavorable", [](auto& m) { m.markBought(m.pack(1).price); }),
    model<TimeStatistics_QX_Helper>("TimeStatistics_QX_Helper"),
    model<UpdateVersion_QX_Helper>("UpdateVersion_QX_Helper"),
    model<HolidayActive_QX_Helper>("HolidayActive_QX_Helper", [](auto& m) { m.IsSetGunTaskStatus(); }),
    model<GoldFingerHelper>("GoldFingerHelper", [](auto& m) { m.SetShootTimes(); m.IsShowGoldFinger(); }),
    model<ScratchHelper>("ScratchHelper", [](auto& m) { m.SetShootCounts(); m.IsShowScratchDlg(); }),
    model<Wish_QX_DragonHelper>("Wish_QX_DragonHelper", [](auto& m) { m.CheckAddShotCount(1); m.shotsForNextBall(); m.GetStartPos(); }),
    model<Activity_QX_BlessBagHelper>("Activity_QX_BlessBagHelper", playActivity),
    model<Activity_QX_CrazyPanHelper>("Activity_QX_CrazyPanHelper", playActivity),
    model<Activity_QX_EveryDayPay_QX_Helper>("Activity_QX_EveryDayPay_QX_Helper", playActivity),
    model<Activity_QX_ExpendBackHelper>("Activity_QX_ExpendBackHelper", playActivity),
    model<Activity_QX_FestivalHelper>("Activity_QX_FestivalHelper", playActivity),
    model<Activity_QX_FishOverlordHelper>("Activity_QX_FishOverlordHelper", playActivity),
    model<Activity_QX_FishSignHelper>("Activity_QX_FishSignHelper", playActivity),
    model<Activity_QX_FishpondOverlordHelper>("Activity_QX_FishpondOverlordHelper", playActivity),
    model<Activity_QX_LineHelper>("Activity_QX_LineHelper", playActivity),
    model<Activity_QX_LuckyEggHelper>("Activity_QX_LuckyEggHelper", playActivity),
    model<Activity_QX_Match_New_QX_Helper>("Activity_QX_Match_New_QX_Helper", playActivity),
    model<Activity_QX_PayBackHelper>("Activity_QX_PayBackHelper", playActivity),
    model<Activity_QX_StarsTimeHelper>("Activity_QX_StarsTimeHelper", playActivity),
    model<Activity_QX_WelFareHelper>("Activity_QX_WelFareHelper", playActivity),
    model<Activity_QX_ZhuanPanHelper>("Activity_QX_ZhuanPanHelper", playActivity),
    {"PanStatistics_QX_Helper", playStatistics},
};
// clang-format on

using Change = std::function<Json::Value(const Json::Value&)>;

// Changes every value that lies `depth` levels down, and every plain value above that.
Json::Value changed(Json::Value value, int depth, const Change& change) {
    // With {"a":{"b":1},"c":2}, depth 0 changes the whole object, depth 1 changes the inner object
    // and the 2, and depth 2 changes the 1 and the 2. An empty list or object above the depth
    // stays as it is.
    if (depth == 0 || !(value.isObject() || value.isArray())) return change(value);
    for (Json::Value& inner : value) inner = changed(inner, depth - 1, change);
    return value;
}

std::string changed(const std::string& text, int depth, const Change& change) {
    // The text has to parse, so this is for files as the model saved them, not for damaged ones.
    return compactJson(changed(parseJson(text).value(), depth, change));
}

// Gives a value that is valid JSON but of the wrong type: an object becomes an empty list, a list
// an empty object, a text the number 7, and a number, a boolean or null the text "7". That last
// one looks like a number, so a reader that converts texts without checking the type would take
// it.
Json::Value ofAnotherType(const Json::Value& value) {
    if (value.isObject()) return Json::arrayValue;
    if (value.isArray()) return Json::objectValue;
    return value.isString() ? Json::Value(7) : Json::Value("7");
}

// How many levels down the damage goes. Plain values at or above this level are all reached; a
// list or object that lies exactly there is handed to the change as a whole.
constexpr int kDeepest = 5;

// Runs each test once for every model in the table. m_fresh holds the files that the model saves
// for a new player, and is both the text to damage and the result to compare with. This rests on
// play being repeatable: the same files on disk must give the same saves, or a difference would
// say nothing about the damage.
class DamagedSavesTest : public ModelTest, public testing::WithParamInterface<SavingModel> {
protected:
    // The first round also wakes the singletons that the model calls, which write files and draw numbers of their own.
    DamagedSavesTest() {
        m_fresh = play();
        // Returning nothing restores no file, so this round starts from an empty disk again, now
        // with the singletons awake. Its result replaces that of the first round.
        m_fresh = playAfter([](const std::string&) { return std::nullopt; });
    }

    // What the model saves when it has started from damaged copies of a new player's files.
    Saves playAfter(const std::function<std::optional<std::string>(const std::string&)>& damage) const {
        for (const auto& [name, text] : m_fresh) {
            // Removed before the damaged copy is written, so that a good copy from an earlier
            // round cannot stand in for it. Where `damage` returns nothing, the model finds no
            // file at all.
            Files::removeSave(name);
            if (const auto damaged = damage(text)) givenSave(name, *damaged);
        }
        return play();
    }

    // The text of each file by name, as a new player's model saves it. The constructor fills it
    // and the tests only read it.
    Saves m_fresh;

    static Saves play() {
        // The clock, the server time and the random seed are set anew for every round. Otherwise
        // two rounds could save other times or draw other numbers, and comparing the files as text
        // would fail without any damage.
        Clock::useVirtualTime(Clock::now());
        regainServerTime();
        srand48(1);
        Saves saves;
        // Reads the files back from disk instead of asking the model. A model that names a file it
        // did not write fails here.
        for (const std::string& name : GetParam().play()) saves[name] = Files::readSave(name).value();
        return saves;
    }
};

TEST_P(DamagedSavesTest, StartsAfreshAndPlaysOn) {
    // Neither an empty text nor the first half of a file parses, so the model has to end up where
    // a new player's does.
    EXPECT_EQ(playAfter([](const std::string&) { return ""; }), m_fresh) << "empty";
    EXPECT_EQ(playAfter([](const std::string& text) { return text.substr(0, text.size() / 2); }), m_fresh) << "cut off";
    // The text that was refused is not lost: it is kept under the file's name with ".bad" added.
    for (const auto& [name, text] : m_fresh) EXPECT_TRUE(Files::readSave(name + ".bad")) << name;

    // Depth 0 swaps the type of the whole file, and each further round leaves one more level
    // intact, so the checks of the outer and the inner values are reached in turn.
    for (int depth = 0; depth <= kDeepest; ++depth) {
        const auto mistyped = [depth](const std::string& text) { return changed(text, depth, ofAnotherType); };
        EXPECT_EQ(playAfter(mistyped), m_fresh) << "wrong types at depth " << depth;
    }

    // Some of these are valid in some places, so all that can be asked is that the model comes through.
    for (const int64_t number :
         {INT64_MIN, int64_t{INT32_MIN}, int64_t{-1}, int64_t{0}, int64_t{1000}, int64_t{INT32_MAX}, INT64_MAX}) {
        // Only numbers are replaced. Texts, lists and objects stay valid, so the model gets past
        // the type checks and has to deal with the number itself.
        const auto extreme = [number](const Json::Value& value) {
            return value.isNumeric() ? Json::Value(number) : value;
        };
        playAfter([&](const std::string& text) { return changed(text, kDeepest, extreme); });
    }
}

// With a previous generation on disk, damage of the file costs nothing: the model plays on from that generation, as it
// would have from the file itself, and the damaged text is kept.
TEST_P(DamagedSavesTest, PlaysOnFromThePreviousGeneration) {
    // The yardstick is not m_fresh here. The model starts from a whole save and is used a second
    // time, so counts and sums may have moved on from those of a new player.
    const Saves expected = playAfter([](const std::string& text) { return text; });
    // The first three kinds have no Change, since their damage is made from the text itself
    // further down. Calling an empty std::function throws, so a new kind without a Change needs a
    // branch of its own there.
    const std::vector<std::pair<std::string, Change>> damages{
        {"empty", {}},
        {"cut off", {}},
        {"random", {}},
        {"wrong type", ofAnotherType},
        {"out of range", [](const Json::Value& value) {
             // Booleans are left alone, so this damage is about the range of numbers and not about
             // types.
             return value.isNumeric() && !value.isBool() ? Json::Value(INT64_MIN) : value;
         }}};
    for (const auto& [kind, change] : damages) {
        for (const auto& [name, text] : m_fresh) {
            Files::removeSave(name);
            givenSave(name, text);
            // The second save of the same text pushes the first into the previous generation, so
            // both are whole before the damage is done.
            givenSave(name, text);
            // Half of the text, a run of one byte that no JSON text can begin with, nothing at
            // all, or the whole text with its values changed. Only the last branch calls `change`.
            std::string damaged = kind == "cut off"  ? text.substr(0, text.size() / 2)
                                  : kind == "random" ? std::string(text.size(), '\x9c')
                                  : kind == "empty"  ? std::string()
                                                     : changed(text, kDeepest, change);
            // A file with nothing of the kind to change is left whole.
            if (damaged == text) continue;
            // Written straight to the path, so that the damage replaces the current file alone and
            // the previous generation stays whole.
            ASSERT_TRUE(Files::writePath(Files::writableFolder() + name, damaged));
        }
        // Runs after the loop over the files, so a model with two of them meets the damage in both
        // at once.
        EXPECT_EQ(play(), expected) << kind;
    }
}

// The models whose files hold nothing that pays or is paid for: what they keep may be read as it stands.
bool holdsNothingOfValue(const std::string& model) {
    // The names must match those in the table. A model that is not listed here is held to the
    // stricter test of flipped keys.
    static const std::set<std::string> kPlain{"UserInfo_QX_Helper",       "GuideStep_QX_Helper",
                                              "Match_QX_Helper",          "Match_New_QX_Helper",
                                              "TimeStatistics_QX_Helper", "PanStatistics_QX_Helper"};
    return kPlain.contains(model);
}

// Where each key of a compact JSON text begins, at any depth: the character after its opening quote.
std::vector<size_t> keyStarts(const std::string& text) {
    // In {"a":1,"b":"x"} the result is 2 and 8, the places of a and b. The text "x" is left out,
    // because no colon follows its closing quote. A space before the colon would hide a key, which
    // is why the text must be compact.
    std::vector<size_t> starts;
    bool inText = false;
    size_t opened = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // Steps over the character after a backslash, so that an escaped quote does not end the
        // text.
        if (inText && text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            inText = !inText;
            // An opening quote is only remembered; whether it began a key is known at the closing
            // quote, from the character that follows.
            if (inText)
                opened = at;
            else if (at + 1 < text.size() && text[at + 1] == ':')
                starts.push_back(opened + 1);
        }
    }
    return starts;
}

// A record of value is checked: one bit turned over in any of its keys, at any depth and in a file that is one list
// as well, still parses, yet the model plays on from the previous generation as from the file itself, where a plain
// file would lose the member to its default.
TEST_P(DamagedSavesTest, AFlippedKeyThatStillParsesReadsThePreviousGeneration) {
    if (holdsNothingOfValue(GetParam().name)) GTEST_SKIP() << "holds nothing of value";
    const Saves expected = playAfter([](const std::string& text) { return text; });
    for (const auto& [name, text] : m_fresh) {
        for (const size_t key : keyStarts(text)) {
            std::string flipped = text;
            // Turns over the lowest bit of the key's first character, so that b becomes c, for
            // example. The value stays in place under a name that the model does not know.
            flipped[key] ^= 1;
            // Every file is put back for each key, in both generations, because the round before
            // has saved new contents over them. Then a single file gets a single flipped key, so a
            // failure points to one place.
            for (const auto& [other, whole] : m_fresh) {
                Files::removeSave(other);
                givenSave(other, whole);
                givenSave(other, whole);
            }
            ASSERT_TRUE(Files::writePath(Files::writableFolder() + name, flipped));
            EXPECT_EQ(play(), expected) << name << ": the key at " << key;
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names and wants each one once.
// The class names in the table meet this, and a new entry must too.
INSTANTIATE_TEST_SUITE_P(, DamagedSavesTest, testing::ValuesIn(kModels),
                         [](const auto& info) { return info.param.name; });

}  // namespace
