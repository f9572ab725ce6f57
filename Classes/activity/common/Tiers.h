// What the activities' lists of goals share: the three states of a goal, and finding and moving a row by its state.
#pragma once

#include <algorithm>
#include <iterator>

#include "model/common/Tables.h"
#include "model/save/SaveFields.h"

enum TierStatus : int {
    kTierPending = 0,
    kTierClaimable = 1,
    kTierClaimed = 2,
};

inline constexpr SaveRange kTierStatusRange{kTierPending, kTierClaimed};

template <typename Table>
constexpr int rowOr(const Table& table, int row, int fallback) {
    return hasRow(table, row) ? table[row] : fallback;
}

// The first row with this status, or -1.
template <typename Statuses>
constexpr int firstRowWith(const Statuses& statuses, int status) {
    const auto found = std::ranges::find(statuses, status);
    return found == std::end(statuses) ? -1 : static_cast<int>(found - std::begin(statuses));
}

template <typename Statuses>
constexpr bool anyClaimable(const Statuses& statuses) {
    return firstRowWith(statuses, kTierClaimable) >= 0;
}

// Moves a row from one status to the next; false when there is no such row or it has another status.
template <typename Statuses>
constexpr bool advanceRow(Statuses& statuses, int row, int from, int to) {
    if (!hasRow(statuses, row) || statuses[row] != from) return false;
    statuses[row] = to;
    return true;
}
