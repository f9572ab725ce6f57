/*
 * Turns the text of the rank service into a RankBoard, or into nothing if its outline is wrong.
 * The outline is checked on the parsed JSON first, and only then are the fields read from the same
 * text.
 */
#include "QX_GameView/ranks/RankBoard.h"

#include "engine/storage/Json.h"
#include "model/save/SavedModel.h"

namespace {

constexpr size_t kMostLeaders = 100;

// The player's own entry uses other keys than a leader's, so this wrapper reads them straight into
// the entry it refers to.
struct OwnEntry {
    MatchFeatRankInfo& entry;

    void describe(SaveFields& f) {
        f("rankweek", entry.rank, kNotNegative);
        f("featweek", entry.feat, kNotNegative);
    }
};

}  // namespace

void MatchFeatRankInfo::describe(SaveFields& f) {
    f("rank", rank, kNotNegative);
    f("head", head, kNotNegative);
    f("feat", feat, kNotNegative);
    f("name", name);
}

std::optional<RankBoard> RankBoard::parse(const std::string& answer) {
    const Json::Value shape = engine::parseJson(answer).value_or(Json::Value());
    // Text that is no JSON has become a null value and fails the first test. The last period is
    // not required here.
    if (!shape.isObject() || !shape["week"].isArray() || !shape["self"].isObject()) return std::nullopt;

    RankBoard board;
    std::vector<MatchFeatRankInfo> lastPeriod;
    readFields(answer, [&](SaveFields& f) {
        OwnEntry own{board.own};
        f("week", board.leaders);
        f("self", own);
        f("afterweek", lastPeriod);
    });
    board.leaders.resize(std::min(board.leaders.size(), kMostLeaders));
    // The player's own place is the last of that list. Without one the rank stays 0, which wins no
    // prize.
    if (!lastPeriod.empty()) board.ownLastPeriod = lastPeriod.back();
    return board;
}
