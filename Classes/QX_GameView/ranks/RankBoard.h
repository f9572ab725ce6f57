// What the rank service answers about one board. Its keys say "week" for the board's period, which may be a day.
#pragma once

#include <optional>
#include <string>
#include <vector>

class SaveFields;

struct MatchFeatRankInfo {
    int32_t rank = 0;  // 0 is none.
    int32_t head = 0;  // 0 to 99 are girls, 100 and up boys.
    int32_t feat = 0;
    std::string name;

    void describe(SaveFields& f);
};

struct RankBoard {
    std::vector<MatchFeatRankInfo> leaders;
    MatchFeatRankInfo own;
    MatchFeatRankInfo ownLastPeriod;  // The place that wins a prize.

    // Nothing for a text that is no such answer.
    static std::optional<RankBoard> parse(const std::string& answer);
};
