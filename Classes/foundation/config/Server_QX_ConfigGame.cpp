// Reading GameConfig.ini.
#include <cstdlib>

#include "foundation/config/IniCache.h"
#include "foundation/config/IniSection.h"
#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"

namespace {

// Names the file for both of its readers: the ini cache in readControl and the ReadIni_QX_Helper
// in loadGameConfig.
const std::string kFile = "GameConfig.ini";

// Three days in seconds, 259200, which readRules puts in where the file gives no scene time.
constexpr int32_t kDefaultSceneTime = 3 * 24 * 60 * 60;

// The fees and seat rates have a key for each of the five rooms; the ladder's levels use the last.
constexpr size_t kLastRoomKey = 4;

// A band's place here is its row in system.raffle, which needs at least these five rows, and "%d"
// takes the prize's index from 0: band 1 and prize 2 make the key "Score1_10_2".
constexpr std::array kRaffleBands{"Score0_1_%d", "Score1_10_%d", "Score10_100_%d", "Score100_1000_%d",
                                  "Score1000_MAX_%d"};

// These sections go through the ini cache, whose fractions are plain decimals.
void readControl(SysCfg& system) {
    // Comes before the first look-up, so that a forced reload takes the file's present values and
    // not those cached by the load before.
    ClearConfInfo(kFile);
    // The cache wants the file between key and section, unlike ReadIni_QX_Helper, which takes key
    // and section alone. All of these are strings, so a swapped pair may well compile.
    const auto rate = [](std::string_view key) { return GetFloat(key, kFile, "NEW_CONFIG"); };
    // Filled by position, as are noPay and pay below: a key moved in the list lands in another
    // field. The whole struct is assigned, so nothing of an earlier load remains in it.
    system.control = {rate("SysRate"),          rate("StopControl"),    rate("PaySysRate"),
                      rate("AddControlRate"),   rate("SubControlRate"), rate("PayAddControlRate"),
                      rate("PaySubControlRate")};

    const auto noPay = [](std::string_view key) { return GetInt(key, kFile, "NEW_NOPAY"); };
    system.noPay = {noPay("OpenMinGold"), noPay("OpenMaxGold"), noPay("CloseMinGold"), noPay("CloseMaxGold"),
                    noPay("Count")};

    const auto pay = [](std::string_view key) { return GetInt(key, kFile, "NEW_PAY"); };
    system.pay = {pay("PayGive"), pay("OneGiveRate"), pay("OpenMinRate"), pay("OpenMaxRate"), pay("Count")};

    for (size_t band = 0; band < kRaffleBands.size(); ++band) {
        // The row's own size sets how many prizes are read, so a longer row asks for more keys
        // without a change here.
        for (size_t prize = 0; prize < system.raffle[band].size(); ++prize) {
            system.raffle[band][prize] = GetInt(formatText(kRaffleBands[band], prize), kFile, "RAFFLE");
        }
    }
}

// Reads the single values and the per-room lists of the section it is given; loadGameConfig passes
// "CONFIG".
void readRules(const IniSection& config, SysCfg& system) {
    config.readNumbered("SysFee", system.sysFee, kLastRoomKey);
    config.readNumbered("AndroidRate", system.androidRate, kLastRoomKey);
    config.read("KeyFee", system.keyFee);
    config.read("PayAddLimitRate", system.payAddLimitRate);
    config.read("GemRate", system.gemRate);
    config.read("RandFishDeadRate", system.randFishDeadRate);
    config.read("BigFee", system.bigFee);
    config.read("SceneTime", system.sceneTime);
    config.read("LowSendScore", system.lowSendScore);
    config.read("LowReceiveTime", system.lowReceiveTime);
    config.read("LandedScore", system.landedScore);
    config.read("LandedGem", system.landedGem);
    config.read("LandBoxScore", system.landBoxScore);
    config.read("LandBoxGem", system.landBoxGem);
    config.read("InitUserScore", system.initUserScore);
    config.read("InitUserGem", system.initUserGem);
    config.read("LevelUpGold", system.levelUpGold);
    config.read("LevelUpGem", system.levelUpGem);
    config.read("PayReduceRate", system.payReduceRate);
    config.read("NewRewardTime", system.newRewardTime);
    config.read("NewRewardScore", system.newRewardScore);
    // Has to follow the read of SceneTime above. Only an exact 0 is replaced, so the file cannot
    // ask for a scene time of 0.
    if (system.sceneTime == 0) system.sceneTime = kDefaultSceneTime;
}

void readSkills(const IniSection& skills, SysCfg& system) {
    // The keys count from 1 and the array from 0: skills[0] takes SkillTime1 and SkillGem1.
    for (size_t index = 0; index < system.skills.size(); ++index) {
        skills.read(formatText("SkillTime%d", index + 1), system.skills[index].time);
        skills.read(formatText("SkillGem%d", index + 1), system.skills[index].gem);
    }
}

// Each reward has a section of its own, named by its index from "0". The array's size sets how
// many are read; unlike the offers, an empty section does not end the loop, so a gap leaves the
// later rewards in place.
void readTimeRewards(const ReadIni_QX_Helper& ini, SysCfg& system) {
    for (size_t index = 0; index < system.timeRewards.size(); ++index) {
        const IniSection section(ini, std::to_string(index));
        TimeRewardCfg& reward = system.timeRewards[index];
        section.read("time", reward.time);
        section.read("score", reward.score);
        section.read("gem", reward.gem);
        section.read("vip", reward.vip);
    }
}

void readSwitchesAndService(const ReadIni_QX_Helper& ini, SysCfg& system) {
    const IniSection open(ini, "OPEN");
    open.read("NeedNet", system.needNet);
    open.read("bRaffle", system.bRaffle);
    open.read("bRaffle_KeVa", system.bRaffle_KeVa);
    open.read("PanStatistics", system.panStatistics);
    open.read("iPayDoubleMark", system.iPayDoubleMark);

    const IniSection service(ini, "IP");
    service.read("LoginIp", system.loginIp);
    service.read("LoginPort", system.loginPort);
    service.read("Version", system.version);
    service.read("VersionCPS", system.versionCPS);
}

void readTableExtras(const ReadIni_QX_Helper& ini, SysCfg& system) {
    const IniSection goldenCannon(ini, "RE_JINPAO");
    goldenCannon.readNumbered("ReRandType", system.reRandType);
    goldenCannon.readNumbered("ReRandOne", system.reRandOne);
    goldenCannon.readNumbered("ReRandTwo", system.reRandTwo);
    goldenCannon.readNumbered("ReRandMove", system.reRandMove);
    goldenCannon.read("ReTime", system.reTime);

    // Asked of the reader directly, so these four fields become 0 when their key is missing, on a
    // reload too.
    system.outLawDeadRate = ini.GetValueInt("OutLawDeadRate", "NEWCONFIG");
    system.iJoin_MinScore = ini.GetValueInt("iJoin_MinScore", "GAME_HOX");
    // The whole number is kept as it stands: "150" becomes 150.0 here, while readFloat would take
    // it as hundredths and give 1.5.
    system.fHOxGameRate = static_cast<float>(ini.GetValueInt("fHOxGameRate", "GAME_HOX"));
    system.fHOxGoldRate = static_cast<float>(ini.GetValueInt("fHOxGoldRate", "GAME_HOX"));
}

void readHouse(const IniSection& section, HouseCfg& house) {
    section.read("ManyFishFee", house.manyFishFee);
    section.read("DoubleFee", house.doubleFee);
    section.read("HaiXiaoFee", house.haiXiaoFee);
    section.read("MaryFee", house.maryFee);
    section.read("InitHouse", house.initHouse);
}

void readBigFish(const ReadIni_QX_Helper& ini, BigFishCfg& bigFish) {
    const IniSection section(ini, "BIGFISH");
    section.read("InitSendScope", bigFish.initSendScope);
    section.read("NextScopeRate", bigFish.nextScopeRate);
    section.read("InitCLeanScore", bigFish.initCleanScore);
    section.read("AddRateRate", bigFish.addRateRate);
    section.read("AddBigFishLife", bigFish.addBigFishLife);
    section.read("DayLimitScore", bigFish.dayLimitScore);
    // This fraction is written as a plain decimal, "0.25" for 0.25, so it is parsed from the text
    // instead of going through readFloat, which expects hundredths. A missing key reads as empty
    // text, from which strtof makes 0.
    bigFish.sendOpenRate = std::strtof(ini.GetValueStr("SendOpenRate", "BIGFISH").c_str(), nullptr);
}

// The first two sections give one numbered list each, so a temporary section does for them; the
// other two are named because several lists come from each.
void readEvents(const ReadIni_QX_Helper& ini, EventCfg& events) {
    IniSection(ini, "YANG").readNumbered("YangRate", events.YangRate);
    IniSection(ini, "DDZ").readNumbered("Open_DDZ", events.Open_DDZ);

    const IniSection torpedoes(ini, "BOXBOMB");
    torpedoes.readNumbered("BoxBomb_BaseScore", events.BoxBomb_BaseScore);
    torpedoes.readNumbered("BoxBomb_Score", events.BoxBomb_Score);
    torpedoes.readNumbered("BoxBomb_Mulity", events.BoxBomb_Mulity);

    const IniSection submarines(ini, "SUBMARINE");
    submarines.readNumbered("Submarine_Score", events.Submarine_Score);
    submarines.readNumbered("Submarine_Mulity", events.Submarine_Mulity);
}

}  // namespace

// Two readers go over the same file. readControl uses the ini cache, and the rest share one
// ReadIni_QX_Helper, so the text is loaded once for all of them and dropped at the end. The steps
// fill different fields and can change places. A key with a fraction cannot simply move from one
// reader to the other, since the cache takes plain decimals and readFloat takes hundredths.
void Server_QX_Config::loadGameConfig() {
    readControl(m_system);

    const ReadIni_QX_Helper ini(kFile);
    readRules({ini, "CONFIG"}, m_system);
    readSkills({ini, "SKILL"}, m_system);
    readTimeRewards(ini, m_system);
    readSwitchesAndService(ini, m_system);
    readTableExtras(ini, m_system);
    readHouse({ini, "HOUSE"}, m_house);
    readBigFish(ini, m_bigFish);
    readEvents(ini, m_events);

    const IniSection tasks(ini, "TASK");
    tasks.read("NoneFrame", m_task.noneFrame);
    tasks.read("ThresholdDouble", m_task.thresholdDouble);
}
