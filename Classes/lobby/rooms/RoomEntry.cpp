/*
 * Looks up a room's coin band in the task table at each call. The minimum belongs to the band and
 * the maximum does not: for 1000 to 5000, refusal admits 1000 and 4999 but not 999 or 5000.
 * bestFor weighs minimums only.
 */
#include "lobby/rooms/RoomEntry.h"

#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/task/ThroughTask_QX_Helper.h"

namespace rooms {
namespace {

// However rich, nobody is sent away from this one.
constexpr int kOpenEndedRoom = 2;

}  // namespace

int minimumCoins(int room) {
    const ThroughTaskInfo* info = ThroughTask_QX_Helper::share()->getThroughTaskInfo(room);
    return info ? info->MinScore : 0;
}

std::optional<int> bestFor(int64_t coins) {
    // Counting down makes the first match the highest room.
    for (int room = kCount; room >= 1; --room) {
        if (coins >= minimumCoins(room)) return room;
    }
    return std::nullopt;
}

std::optional<std::string> refusal(int room, int64_t coins) {
    const ThroughTaskInfo* info = ThroughTask_QX_Helper::share()->getThroughTaskInfo(room);
    if (!info) return FileString::getStringByID(StringId::kRoomNotOpen);
    if (coins < info->MinScore) return FileString::format(StringId::kRoomNeedsCoins, info->MinScore);
    const bool hasCeiling = room != kOpenEndedRoom && info->MaxScore != ThroughTaskInfo::kNoCeiling;
    if (hasCeiling && coins >= info->MaxScore) return FileString::format(StringId::kRoomTooRich, info->MaxScore);
    return std::nullopt;
}

}  // namespace rooms
