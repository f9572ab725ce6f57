/*
 * Sorts a level's fish by their least worth into three tiers and draws one type from each, then
 * draws how many of them a task asks for.
 */
#include "model/task/TaskFish.h"

#include <climits>

#include "model/common/Draw.h"
#include "server/sim/FishConfInfo.h"

using FishSpace::SingleFishInfo;

namespace {

constexpr int kMediumWorth = 10;
constexpr int kBigWorth = 100;

// The lower bound is included and the upper one is not: a worth of 10 is medium and 100 is big.
int drawTypeWorth(const std::vector<SingleFishInfo>& fish, int least, int limit) {
    std::vector<int> types;
    for (const SingleFishInfo& info : fish) {
        if (info.minWorth >= least && info.minWorth < limit) types.push_back(info.type);
    }
    return types.empty() ? kNoTaskFish : types[drawBelow(types.size())];
}

}  // namespace

std::array<int, kTaskTierCount> drawTaskFish(int level) {
    std::vector<SingleFishInfo> small;
    std::vector<SingleFishInfo> big;
    FishSpace::FishConfInfo::AnalyCfg(small, big, level);
    return {drawTypeWorth(small, INT_MIN, kMediumWorth), drawTypeWorth(big, kMediumWorth, kBigWorth),
            drawTypeWorth(big, kBigWorth, INT_MAX)};
}

int TaskTarget::draw() const {
    // Both ends can come up: {3, 5} gives 3 plus 0, 1 or 2.
    return least + drawBelow(most - least + 1);
}
