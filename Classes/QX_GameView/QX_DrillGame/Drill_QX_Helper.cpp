/*
 * Fills and shuffles a grid of rewards for each game and lets a dig have one only as far as the
 * game's budget allows. A game begins with setDrillType, which draws the budget and hides the
 * rewards, and then setPaid, which saves it as in progress. From there getReward decides what a
 * cell yields and addReward merges it into the sorted list of finds, saving each time while the
 * game is in progress. The two are separate: getReward counts against the budget but collects
 * nothing, and addReward the reverse.
 */
#include "QX_GameView/QX_DrillGame/Drill_QX_Helper.h"

#include <algorithm>
#include <cstdlib>

#include "QX_GameView/QX_DrillGame/DrillField.h"
#include "foundation/config/IniCache.h"
#include "foundation/text/Format.h"
#include "model/common/Tables.h"
#include "model/rank/HOF_QX_Helper.h"
#include "model/save/Saturating.h"
#include "server/core/Fishes_QX_ManageServer.h"

// All zero until the first share() builds the model and reads the counts.
std::array<std::array<int, Drill_QX_Helper::kRewardKinds>, Drill_QX_Helper::kDrillTypes> g_iTypeReward{};

namespace {

constexpr char kConfigFile[] = "DrillConfig.ini";
constexpr char kSaveFile[] = "DrillGame.dat";

struct DrillRules {
    int price = 0;
    int digs = 0;
    // The chance that a game's budget is twice its price.
    int doubledBudgetPercent = 0;
};

constexpr std::array<DrillRules, Drill_QX_Helper::kDrillTypes> kDrills{
    {{2000, 10, 30}, {20000, 20, 20}, {200000, 40, 10}, {2000000, 80, 5}}};

constexpr std::array<int, 4> kCoinCells{1000, 2000, 5000, 10000};
// Used for the budget alone; a box bomb's own value in the grid is a count of 1.
constexpr std::array<int, 4> kBoxBombWorth{25000, 75000, 300000, 750000};

constexpr int kCertain = 1000;

// What a game's file may hold, as a game writes it: the price that it paid is that of a drill, and each kind of find
// comes at most once from each cell dug, a coin cell with the marker above it at best.
constexpr SaveRange kPaidRange{0, std::ranges::max(kDrills, {}, &DrillRules::price).price};
constexpr int kMostDigs = std::ranges::max(kDrills, {}, &DrillRules::digs).digs;
// That is 80 * (10000 + 100) = 808000.
constexpr SaveRange kFoundRange{0, kMostDigs * (std::ranges::max(kCoinCells) + DrillField::kMarkerCoins)};

// The richer the player, the rarer the doubling of the coins; above the last band it never comes.
struct ScoreBand {
    int64_t upTo;
    int perMille;
};

// Must rise by upTo, as the search is binary. The bound is inclusive: a score of 50000 gives 1000
// per mille, 50001 gives 500, and 20000001 falls past the end.
constexpr std::array<ScoreBand, 5> kDoublingBands{
    {{50000, kCertain}, {200000, 500}, {1000000, 200}, {7000000, 100}, {20000000, 20}}};

bool isBoxBomb(int kind) {
    return kind >= kDrillRewardBoxBomb0 && kind <= kDrillRewardBoxBomb3;
}

}  // namespace

Drill_QX_Helper* Drill_QX_Helper::share() {
    static auto* instance = new Drill_QX_Helper;
    return instance;
}

Drill_QX_Helper::Drill_QX_Helper() : SavedModel(kSaveFile) {
    ClearConfInfo(kConfigFile);
    for (int type = 0; type < kDrillTypes; ++type) {
        for (int kind = 1; kind <= kRewardKinds; ++kind) {
            g_iTypeReward[type][kind - 1] = GetInt(formatText("Reward%d", kind), kConfigFile, std::to_string(type));
        }
    }
    keepChecked();
    load();
}

// Only the game in progress: a start after it died does not go on digging, it settles what was found.
void Drill_QX_Helper::describe(SaveFields& f) {
    f("m_bPlaying", m_playing);
    f("m_iType", m_type, {0, kDrillTypes - 1});
    f("m_lPaidCoins", m_paidCoins, kPaidRange);
    f("m_bPaidWithDrill", m_paidWithDrill);
    f("m_iGranted", m_granted, kNotNegative);
    f.records("m_vecCollected", m_collected, [](SaveFields& row, DrillRewardInfo& find) {
        row("type", find.type, {kDrillRewardNothing, kDrillRewardDoubleCoins});
        row("value", find.value, kFoundRange);
    });
}

// Comes after setDrillType, which sets the type and empties the finds without saving; in the other
// order the file would hold the finds of the game before.
void Drill_QX_Helper::setPaid(int64_t coins, bool withDrill) {
    m_playing = true;
    m_paidCoins = coins;
    m_paidWithDrill = withDrill;
    save();
}

// The finds stay readable until the next setDrillType clears them.
void Drill_QX_Helper::setSettled() {
    m_playing = false;
    save();
}

void Drill_QX_Helper::setDrillType(int type) {
    m_type = type;
    m_grid = {};
    m_granted = 0;
    m_collected.clear();
    const DrillRules rules = rowOrZero(kDrills, type);
    // For type 0, a draw of 0 to 29 makes the budget 4000 instead of 2000.
    m_budget = lrand48() % 100 < rules.doubledBudgetPercent ? 2 * rules.price : rules.price;
    // The check belongs here, as hideRewards indexes the counts by m_type unchecked.
    if (hasRow(kDrills, type)) hideRewards();
}

void Drill_QX_Helper::hideRewards() {
    auto cell = m_grid.begin();
    for (int kind = 1; kind <= kRewardKinds; ++kind) {
        // Kinds are laid from the front in order until the 512 cells are full, so too large a
        // count crowds out later kinds. Cells left over hold nothing.
        for (int left = g_iTypeReward[m_type][kind - 1]; left > 0 && cell != m_grid.end(); --left) {
            *cell++ = {kind, kind == kDrillRewardCoins ? kCoinCells[lrand48() % kCoinCells.size()] : 1};
        }
    }
    // A Fisher-Yates shuffle: each cell trades places with one at or before it, itself included.
    for (size_t index = 1; index < m_grid.size(); ++index) std::swap(m_grid[index], m_grid[lrand48() % (index + 1)]);
}

int Drill_QX_Helper::getHp(int type) {
    return rowOrZero(kDrills, type).digs;
}

int Drill_QX_Helper::getDrillPrice(int type) {
    return rowOrZero(kDrills, type).price;
}

int Drill_QX_Helper::getScoreByDrillRewardInfo(const DrillRewardInfo& info) {
    if (isBoxBomb(info.type)) return kBoxBombWorth[info.type - kDrillRewardBoxBomb0];
    return info.type == kDrillRewardCoins ? info.value : 0;
}

// A reward beyond the budget comes with the share of it that the budget still covers.
int Drill_QX_Helper::acceptancePerMille(const DrillRewardInfo& cell, int64_t score) const {
    if (cell.type == kDrillRewardDoubleCoins) {
        const auto band = std::ranges::lower_bound(kDoublingBands, score, {}, &ScoreBand::upTo);
        return band == kDoublingBands.end() ? 0 : band->perMille;
    }
    const int worth = getScoreByDrillRewardInfo(cell);
    if (worth < 1) return kCertain;
    // With 1000 of the budget left, a cell of 5000 coins passes 200 times in 1000 and one of 1000
    // always; an overspent budget is clamped to 0. The product needs 64 bits: 4000000 * 1000 does
    // not fit an int.
    return static_cast<int>(std::clamp<int64_t>(int64_t{m_budget - m_granted} * kCertain / worth, 0, kCertain));
}

DrillRewardInfo Drill_QX_Helper::getReward(int x, int y) {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return {};
    const int64_t score = FishSpace::Fishes_QX_ManageServer::getRealScore();
    // If every cell had a chance of 0, the loop below would never end.
    if (std::ranges::none_of(m_grid, [&](const auto& cell) { return acceptancePerMille(cell, score) > 0; })) return {};

    DrillRewardInfo& dug = m_grid[x * kRows + y];
    // The reference stays on this slot, so each swap brings a new candidate into it and sends the
    // refused one elsewhere. The reward is not erased afterwards, so ask for a cell once a game.
    while (lrand48() % kCertain >= acceptancePerMille(dug, score)) {
        const long otherX = lrand48() % kColumns;
        const long otherY = lrand48() % kRows;
        std::swap(dug, m_grid[otherX * kRows + otherY]);
    }
    m_granted += getScoreByDrillRewardInfo(dug);
    return dug;
}

void Drill_QX_Helper::addReward(const DrillRewardInfo& info) {
    if (isBoxBomb(info.type)) HOF_QX_Helper::share()->addPlayerHOFScore(HOF_QX_Helper::kDigBoard, info.value);
    // Inserting at this place keeps the list sorted by type, which the search itself relies on.
    const auto entry = std::ranges::lower_bound(m_collected, info.type, {}, &DrillRewardInfo::type);
    if (entry != m_collected.end() && entry->type == info.type) {
        addSaturating(entry->value, info.value);
    } else {
        m_collected.insert(entry, info);
    }
    if (m_playing) save();
}
