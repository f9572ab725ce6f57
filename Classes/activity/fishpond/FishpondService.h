// The game's side of the fish-pond service: its three requests, and the ranking that it answers with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WebclientCallback;

// Each value is the request id under which the reply arrives.
enum FishpondRequest : int {
    kFishpondStake = 130,
    kFishpondDraw = 131,
    kFishpondRanking = 135,
};

void sendFishpondRequest(FishpondRequest request, WebclientCallback* receiver, int pond = 0, int stake = 0);

struct FishpondOverlordRankInfo {
    int myOrder = 0;  // The place; 0 for a player who has never won.
    int head = 0;
    int sumGold = 0;
    int sumAwardNum = 0;
    std::string nickName;
};

struct FishpondRanking {
    std::vector<FishpondOverlordRankInfo> rows;
    FishpondOverlordRankInfo own;  // Without head and name.

    // Nothing for a reply of the wrong shape or with a negative amount.
    static std::optional<FishpondRanking> parse(std::string_view body);
};
