/*
 * Runs two daily boards on which the player competes with rivals whose names and scores are drawn
 * on the device. IsUpdateInfo() drives them by server time: a new day closes the old one, clears
 * the player and draws new rivals, and a new hour raises a few rivals and publishes the player's
 * score. Points go into m_playerNow, while the boards show m_playerRanked, the copy made at the
 * last turn. The closing hour fixes the places that prizes depend on.
 */
#include "model/rank/HOF_QX_Helper.h"

#include <optional>
#include <utility>

#include "engine/storage/Files.h"
#include "foundation/text/GbkToUtf8.h"
#include "foundation/text/TextUtils.h"
#include "foundation/time/Date_QX_Helper.h"
#include "model/common/Calendar.h"
#include "model/common/Draw.h"
#include "model/common/Tables.h"
#include "model/profile/UserInfo_QX_Helper.h"
#include "model/save/Saturating.h"
#include "model/vip/VipLevel_QX_Helper.h"

namespace {

constexpr size_t kNamePoolSize = 500;
constexpr int kRivalsRaisedPerHour = 5;
constexpr int kOpeningHour = 1;  // The boards are blank until then, and every raised rival starts anew.
constexpr int kClosingHour = 23;
constexpr int kMoneyForPrizes = 25;
constexpr SaveRange kCountryRange{0, HOF_QX_Helper::kCountryCount - 1};

constexpr std::array<PropType, HOF_QX_Helper::kBoardCount> kPrizeTypes{Prop_RScore, Prop_Submarine1};
constexpr std::array<std::array<int, HOF_QX_Helper::kPrizePlaces>, HOF_QX_Helper::kBoardCount> kPrizeCounts{{
    {10000, 6000, 4000, 3000, 2000},
    {10, 5, 3, 2, 1},
}};

// Where a rival's score may land: the floor, plus some large steps, plus some small ones.
struct Band {
    int floor;
    int steps;
    int stepSize = 1;
    int smallSteps = 0;

    // The opening band of the first board is 20 million, plus 0 to 39 steps of a million, plus 0
    // to 99 steps of 10000, so it gives 20000000 to 59990000.
    int draw() const {
        constexpr int kSmallStepSize = 10000;
        const int score = floor + drawBelow(steps) * stepSize;
        return smallSteps == 0 ? score : score + drawBelow(smallSteps) * kSmallStepSize;
    }
};

using Bands = std::array<Band, HOF_QX_Helper::kBoardCount>;

constexpr Bands bands(int millions, int millionSteps, int treasures, int treasureSteps) {
    constexpr int kMillion = 1000000;
    return {{{millions * kMillion, millionSteps, kMillion, 100}, {treasures, treasureSteps}}};
}

// An hour uses the last entry not later than itself: 13 takes the row of 8. The rows of kHourBands
// stand in the same order, so both tables must change together.
constexpr std::array<int, 7> kBandHours{0, kOpeningHour, 2, 8, 14, 20, kClosingHour};
constexpr std::array<Bands, kBandHours.size()> kHourBands{
    bands(50, 40, 10, 12),  bands(20, 40, 1, 9),    bands(50, 40, 10, 12),   bands(90, 50, 22, 11),
    bands(130, 50, 33, 13), bands(180, 60, 46, 19), bands(240, 100, 65, 45),
};

// Stand in for the closing hour on a day that the player left early.
constexpr Bands kEstimateBands{{{240000000, 100, 1000000, 1000}, {65, 45}}};

bool winsPrize(int place) {
    return place >= 1 && place <= HOF_QX_Helper::kPrizePlaces;
}

// 0 for no place with a prize.
int estimatePlace(const Band& band, int score) {
    if (score > band.floor + band.steps * band.stepSize) return 1;
    if (score <= band.floor) return 0;
    int place = 1;
    // Five rivals are drawn, and each that reaches the score pushes the player down one: three
    // give place 4, all five give 6, which wins nothing and becomes 0.
    for (int rival = 0; rival < kRivalsRaisedPerHour; ++rival) place += band.draw() >= score;
    return winsPrize(place) ? place : 0;
}

HOF_QX_Helper* g_made = nullptr;
std::optional<std::vector<sHOF_AI_NameInfo>> g_namesAhead;

std::string playerName() {
    return GbkToUtf8::ConvertGBKToUtf8(UserInfo_QX_Helper::share()->GetNickName());
}

}  // namespace

void sHOF_AI_Info::describe(SaveFields& f) {
    f("sName", sName);
    f("iCountryId", iCountryId, kCountryRange);
    f("lScore", lScore, kNotNegative);
}

void sHOF_AI_NameInfo::describe(SaveFields& f) {
    f("Name", sName);
    f("Country", sCountry);
    if (!sCountry.empty()) f("CountryID", iCountryId, kCountryRange);
}

HOF_QX_Helper* HOF_QX_Helper::share() {
    static auto* instance = g_made = new HOF_QX_Helper;
    return instance;
}

void HOF_QX_Helper::readNamesAhead() {
    if (!g_made && !g_namesAhead) g_namesAhead = readNames();
}

HOF_QX_Helper::HOF_QX_Helper() : SavedModel("HOFInfo.dat") {
    keepChecked();
    // Takes the names read ahead and empties the global, or reads them now. The pool must be
    // filled before IsUpdateInfo(), which may draw rivals from it.
    m_vNameInfo = g_namesAhead ? *std::exchange(g_namesAhead, std::nullopt) : readNames();
    load();
    IsUpdateInfo();
}

void HOF_QX_Helper::describe(SaveFields& f) {
    f.numbered("sAIInfo_", m_rivals);
    f("sPlayerInfo_Rank", m_playerRanked);
    f("sPlayerInfo_Now", m_playerNow);
    f("iYesterdayRanking", m_iYesterdayRanking, {0, kPrizePlaces + 1});
    f("iPlayerRankState", m_iPlayerRankState, {0, static_cast<int>(HOFPrizeState::NotEntitled)});
    f("lRankTime", m_lRankTime, kStoredTimeRange);
    f("lYesterdayRankTime", m_lYesterdayRankTime, kStoredTimeRange);
}

std::vector<sHOF_AI_NameInfo> HOF_QX_Helper::readNames() {
    std::vector<sHOF_AI_NameInfo> names;
    const std::string file = engine::Files::read("HOFNameInfo.json").value_or("");
    readFields(withoutByteOrderMark(file), [&](SaveFields& f) { f("info", names); });
    // Pads or cuts the list to the fixed pool size, so a drawn index is valid even when the file
    // is missing.
    names.resize(kNamePoolSize);
    return names;
}

void HOF_QX_Helper::InitializeNameInfo() {
    for (auto& rivals : m_rivals) {
        std::ranges::transform(drawDistinct(kRivalCount, kNamePoolSize), rivals.begin(), [this](int index) {
            return sHOF_AI_Info{m_vNameInfo[index].sName, m_vNameInfo[index].iCountryId};
        });
    }
}

bool HOF_QX_Helper::IsUpdateInfo() {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0) return false;
    if (isAnotherServerDay(m_lRankTime)) {
        // Must come first: it reads the player's old scores, which resetPlayer() wipes, and the
        // old m_lRankTime, which updateHour() overwrites.
        closeDay(now);
        resetPlayer();
        InitializeNameInfo();
    } else if (LocalTime::of(now).hour == LocalTime::of(m_lRankTime).hour) {
        return false;
    }
    updateHour(now);
    save();
    return true;
}

// The places that stand are always those of the day just ended: counted at its closing hour, or else estimated now.
void HOF_QX_Helper::closeDay(int64_t now) {
    m_lYesterdayRankTime = hourOfDay(m_lRankTime, kClosingHour, 1);
    const bool lapsed = now > m_lYesterdayRankTime;
    // The last update fell in the closing hour, so updateHour() has already counted the places,
    // and they are kept.
    if (!lapsed && LocalTime::of(m_lRankTime).hour == kClosingHour) return;
    for (int board = 0; board < kBoardCount; ++board) {
        awardPlace(board, lapsed ? 0 : estimatePlace(kEstimateBands[board], m_playerNow[board].lScore));
    }
}

void HOF_QX_Helper::resetPlayer() {
    const sHOF_AI_Info fresh{playerName(), getCountryId()};
    m_playerNow.fill(fresh);
    m_playerRanked.fill(fresh);
}

void HOF_QX_Helper::updateHour(int64_t now) {
    const int hour = LocalTime::of(now).hour;
    changeName();
    m_lRankTime = now;
    // Publishes what was earned up to now; later points wait for the next turn. changeName() runs
    // before, so the copy has the current name.
    m_playerRanked = m_playerNow;

    const std::vector<int> chosen = drawDistinct(kRivalsRaisedPerHour, kRivalCount);
    for (int board = 0; board < kBoardCount; ++board) {
        raiseRivals(board, hour, chosen);
        if (hour != kClosingHour) continue;
        const auto isAhead = [&](int rival) { return m_rivals[board][rival].lScore > m_playerNow[board].lScore; };
        // Counting the five raised rivals is enough: the others reach at most 239990000 and 64 on
        // the two boards, below the closing floors of 240000000 and 65, so they rank behind all
        // five. Two ahead give place 3.
        awardPlace(board, 1 + static_cast<int>(std::ranges::count_if(chosen, isAhead)));
        m_lYesterdayRankTime = hourOfDay(now, kClosingHour, 1);
    }
}

void HOF_QX_Helper::raiseRivals(int board, int hour, const std::vector<int>& chosen) {
    const Band& band = kHourBands[levelReached(kBandHours, hour)][board];
    std::vector<int> taken;
    for (const int rival : chosen) {
        int32_t& score = m_rivals[board][rival].lScore;
        // Outside the opening hour a score only rises: a rival already at the floor or above keeps
        // what it has.
        if (hour == kOpeningHour || score < band.floor) {
            // Repeats until no rival handled before in this round has the same score. The
            // narrowest band holds 9 values for 5 rivals, so a free one exists.
            do {
                score = band.draw();
            } while (std::ranges::count(taken, score) > 0);
        }
        taken.push_back(score);
    }
}

void HOF_QX_Helper::awardPlace(int board, int place) {
    const bool entitled = VipLevel_QX_Helper::share()->getPayMoney() >= kMoneyForPrizes;
    const HOFPrizeState stateOfWinner = entitled ? HOFPrizeState::Claimable : HOFPrizeState::NotEntitled;
    m_iYesterdayRanking[board] = place;
    m_iPlayerRankState[board] = winsPrize(place) ? stateOfWinner : HOFPrizeState::None;
}

void HOF_QX_Helper::addPlayerHOFScore(int board, int64_t score) {
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0 || !hasRow(m_playerNow, board)) return;
    // Turns the day or hour first; otherwise new points would join the old day's score and be
    // wiped with it. In the closing hour none are added, as the places are already counted.
    IsUpdateInfo();
    if (LocalTime::of(now).hour == kClosingHour) return;
    addSaturating(m_playerNow[board].lScore, score);
    save();
}

int HOF_QX_Helper::getPlayerScore(int board) const {
    return hasRow(m_playerNow, board) ? m_playerNow[board].lScore : 0;
}

std::vector<sHOF_AI_Info> HOF_QX_Helper::getHOFRankInfo(int board) const {
    if (!hasRow(m_rivals, board)) return {};
    const int64_t now = Date_QX_Helper::GetWebTime();
    if (now == 0 || LocalTime::of(now).hour < kOpeningHour) return std::vector<sHOF_AI_Info>(kPrizePlaces);

    // The player goes before rivals of the same score.
    std::vector<sHOF_AI_Info> entries{m_playerRanked[board]};
    entries.insert(entries.end(), m_rivals[board].begin(), m_rivals[board].end());
    std::ranges::stable_sort(entries, shotRank);
    return entries;
}

int HOF_QX_Helper::getPlayerRanking(int board) const {
    if (!hasRow(m_rivals, board)) return 0;
    // Uses the same comparison as getHOFRankInfo(), so a tie does not count as ahead and the place
    // matches the list. Behind all rivals the result is 0.
    const auto ahead = std::ranges::count_if(
        m_rivals[board], [&](const sHOF_AI_Info& rival) { return shotRank(rival, m_playerRanked[board]); });
    return ahead == kRivalCount ? 0 : static_cast<int>(ahead) + 1;
}

int HOF_QX_Helper::getPlayerYesterdayRanking(int board) const {
    return rowOrZero(m_iYesterdayRanking, board);
}

HOFPrizeState HOF_QX_Helper::getPlayerPrizeState(int board) const {
    return winsPrize(getPlayerYesterdayRanking(board)) ? m_iPlayerRankState[board] : HOFPrizeState::None;
}

HOFPrize HOF_QX_Helper::getHOFPrizeInfo(int board, int place) {
    if (!hasRow(kPrizeTypes, board) || !winsPrize(place)) return getHOFPrizeInfo(kCoinBoard, 1);
    return {kPrizeTypes[board], kPrizeCounts[board][place - 1]};
}

void HOF_QX_Helper::getPrize(int board) {
    if (!hasRow(m_iPlayerRankState, board)) return;
    m_iPlayerRankState[board] = HOFPrizeState::Claimed;
    save();
}

void HOF_QX_Helper::changeCountry(int country) {
    if (country < 0 || country >= kCountryCount) return;
    // Only the running entry changes; the boards show the new country after the next hourly turn.
    for (sHOF_AI_Info& entry : m_playerNow) entry.iCountryId = country;
    save();
}

void HOF_QX_Helper::changeName() {
    const std::string name = playerName();
    for (sHOF_AI_Info& entry : m_playerNow) entry.sName = name;
    save();
}

void HOF_QX_Helper::setAIRandInfo(uint16_t seat) {
    if (seat < kSeatCount) m_iAIRandIndex[seat] = drawBelow(kNamePoolSize);
}

sHOF_AI_NameInfo HOF_QX_Helper::getAIRandInfo(uint16_t seat) const {
    // An unknown seat gets index 0, the first name of the pool.
    return m_vNameInfo[rowOrZero(m_iAIRandIndex, seat)];
}
