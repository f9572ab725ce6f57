/*
 * Fills one process-wide object from five ini files and hands out its parts. The first call of
 * share() runs the loaders; later calls return the same object, and a forced load writes into the
 * same members, so pointers to them stay valid. The questions, the channel and the offers are
 * scanned through sections named "0", "1", "2" and so on, and a key number that reads as 0 ends
 * the scan. A missing section or file reads as 0 too, so a gap in the numbering hides what stands
 * after it.
 */
#include "foundation/config/Server_QX_Config.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/config/IniSection.h"
#include "foundation/text/FileString.h"
#include "foundation/text/GbkToUtf8.h"

namespace {

// Bounds the scan when no section ends it: question ids run from 0 to 499, and a section "500" is
// not looked at.
constexpr int kMaxQuestions = 500;
constexpr int kMaxChannels = 200;

// The lists that all channels share stand in the first section.
constexpr std::string_view kSharedChannelSection = "0";

// The initialisers must keep the order in which ChannelCfg declares its fields, and a field left
// out here keeps its default. bTouchOpen and bAllOpen do not come from the file: both start at 1,
// and SetChannelCfgAllOpen changes the second until the next load. The lists have a fixed length,
// so "10" for iEveryDayTime gives {10, 0}.
ChannelCfg readChannel(const ReadIni_QX_Helper& ini, const std::string& section) {
    const auto number = [&](std::string_view key) { return ini.GetValueInt(key, section); };
    return {
        .channelid = number("channelid"),
        .favorabledate = ini.GetValueStr("favorabledate", section),
        .describle = ini.GetValueStr("describle", section),
        .bShare = number("bShare"),
        .bOffset = number("bOffset"),
        .bAutoOffset = number("bAutoOffset") != 0,
        .bExChangeTel_Shu = number("bExChangeTel_Shu"),
        .bWeiXin = number("bWeiXin"),
        .bTouchOpen = 1,
        .bAllOpen = 1,
        .IOSReviewTime = number("IOSReviewTime"),
        .bExChange = number("bExChange") != 0,
        .bChannelOpen = number("bChannelOpen") != 0,
        .bHideRank = number("bHideRank") != 0,
        .bAdvertising = number("bAdvertising"),
        .iEveryDayTime = ini.readList<2>("iEveryDayTime", kSharedChannelSection),
        .iScratchPrize = ini.readList<4>("iScratchPrize", kSharedChannelSection),
    };
}

}  // namespace

Server_QX_Config* Server_QX_Config::share() {
    static Server_QX_Config config;
    config.loadcfg();
    return &config;
}

void Server_QX_Config::loadcfg(bool force) {
    // The flag goes up before the loaders run, so a call of share() from within one would return
    // the partly filled object instead of starting the load again.
    if (m_loaded && !force) return;
    m_loaded = true;
    loadGameConfig();
    loadQuestions();
    loadChannel();
    loadOffers();
    loadScores();
}

ActiveFavorableCfg Server_QX_Config::QX_GetActiveFavorableCfg(int index) const {
    return index >= 0 && index < kOfferCount ? m_offers[index] : ActiveFavorableCfg{};
}

// A type without questions is passed over, so -1 needs both lists empty. The odds are equal
// between the types, not between the questions: with 10 of the first type and 90 others, each of
// the 10 comes up 5% of the time and each of the 90 about 0.56%.
int Server_QX_Config::RandGameQuestion() const {
    const bool other = m_firstTypeQuestions.empty() || (!m_otherQuestions.empty() && lrand48() % 100 < 50);
    const std::vector<GameQuestion>& questions = other ? m_otherQuestions : m_firstTypeQuestions;
    return questions.empty() ? -1 : questions[lrand48() % questions.size()].id;
}

GameQuestion Server_QX_Config::GetGameQuestion(int id) const {
    // An id is the number of its section and so stands in one list at most; which list is searched
    // first does not matter.
    for (const auto* questions : {&m_firstTypeQuestions, &m_otherQuestions}) {
        const auto found = std::ranges::find(*questions, id, &GameQuestion::id);
        if (found != questions->end()) return *found;
    }
    return {};
}

void Server_QX_Config::loadQuestions() {
    m_firstTypeQuestions.clear();
    m_otherQuestions.clear();
    const ReadIni_QX_Helper ini("Question.ini");
    for (int id = 0; id < kMaxQuestions; ++id) {
        const std::string section = std::to_string(id);
        const int answer = ini.GetValueInt("answer", section);
        // With sections "0", "1", "2" and "4" the bank holds three questions, because "3" reads as
        // 0 here.
        if (answer == 0) break;
        const auto text = [&](std::string_view key) {
            return GbkToUtf8::ConvertGBKToUtf8(ini.GetValueStr(key, section));
        };
        // Any type but 1 counts as the other one, a missing type included.
        auto& questions = ini.GetValueInt("type", section) == 1 ? m_firstTypeQuestions : m_otherQuestions;
        questions.push_back({id, text("question"), {text("A"), text("B"), text("C")}, answer});
    }
}

void Server_QX_Config::loadChannel() {
    // Reset first, so that a reload without a matching section leaves a default record rather than
    // the previous channel's.
    m_channel = {};
    const int channel = FileString::getChannelByFile();
    const ReadIni_QX_Helper ini("ChannelConfig.ini");
    for (int index = 0; index < kMaxChannels; ++index) {
        const std::string section = std::to_string(index);
        const int id = ini.GetValueInt("channelid", section);
        if (id == 0) break;
        // The first match wins if an id stands there twice. A current channel of 0 finds nothing,
        // since an id of 0 has ended the scan by now.
        if (id == channel) {
            m_channel = readChannel(ini, section);
            break;
        }
    }
}

void Server_QX_Config::loadOffers() {
    m_offers = {};
    const ReadIni_QX_Helper ini("QX_GoldStoreScore.ini");
    for (int index = 0; index < kOfferCount; ++index) {
        const auto number = [&](std::string_view key) { return ini.GetValueInt(key, std::to_string(index)); };
        // The array was cleared above, so this row and those after it stay all zero, the same as
        // QX_GetActiveFavorableCfg gives for an index out of range.
        if (number("money") == 0) break;
        // These values go in by position: their order must stay that of the fields in
        // ActiveFavorableCfg.
        m_offers[index] = {number("money"), number("score"), number("favorablescore"), number("type"),
                           number("backrate")};
    }
}

void Server_QX_Config::loadScores() {
    const ReadIni_QX_Helper ini("ScoreConfig.ini");
    const IniSection signIn(ini, "DAILYLAND");
    signIn.read("iDailyScore", m_scores.iDailyScore);
    signIn.read("iDailyContinueVip", m_scores.iDailyContinueVip);
    signIn.read("iDailyContinueScore", m_scores.iDailyContinueScore);
    signIn.read("iDailyContinueSkillBag", m_scores.iDailyContinueSkillBag);
    signIn.read("iDailyContinueJinPao", m_scores.iDailyContinueJinPao);
    signIn.read("iDailyTotalVip", m_scores.iDailyTotalVip);
    signIn.read("iDailyTotalScore", m_scores.iDailyTotalScore);
    signIn.read("iDailyTotalSkillBag", m_scores.iDailyTotalSkillBag);
    signIn.read("iDailyTotalJinPao", m_scores.iDailyTotalJinPao);
    signIn.read("iDailyNewSignPrizeType", m_scores.iDailyNewSignPrizeType);
    signIn.read("iDailyNewSignPrizeCount", m_scores.iDailyNewSignPrizeCount);
    signIn.read("iDailyTotalType", m_scores.iDailyTotalType);
    signIn.read("iDailyTotalCount", m_scores.iDailyTotalCount);

    const IniSection medals(ini, "FRUTION");
    medals.read("iTodayFrutionScore", m_scores.iTodayFrutionScore);
    medals.read("iTodayGetScore", m_scores.iTodayGetScore);
    medals.read("iTodayGetSkillCount", m_scores.iTodayGetSkillCount);
    medals.read("iTodayGetJinPaoCount", m_scores.iTodayGetJinPaoCount);
    medals.read("iTodayGetSeaLotteryCount", m_scores.iTodayGetSeaLotteryCount);
    medals.read("iTodayGetFreshenCardCount", m_scores.iTodayGetFreshenCardCount);
    medals.read("iTodayGetNewProp", m_scores.iTodayGetNewProp);
}
