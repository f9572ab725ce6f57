// What the medal model, the server and the medal dialogs agree on: the levels, the group of each task, and the prizes.
#pragma once

#include <array>
#include <vector>

#include "lobby/prize/PrizeType.h"
#include "model/medal/MedalInfo.h"

// The points that each level takes.
inline constexpr std::array kMedalLevelScores{0,     600,   1500,  3200,  6600,  9900,  15600, 20800, 28800,
                                              36600, 44600, 53600, 63600, 73600, 84600, 96600, 116600};

// The first four are the tabs of the medal dialog.
enum MedalGroup : int { kMedalModes, kMedalFish, kMedalCatches, kMedalFeatures, kMedalSpecialFish };

MedalGroup medalGroupOf(MedalKind kind);

// Whether this channel lists tasks of the kind.
bool isMedalOffered(MedalKind kind);

// The two lines of one of the day's six prizes, and the three of one of the week's three. Empty for any other index.
std::vector<SeaPrizeInfo> medalDayPrize(int index);
std::vector<SeaPrizeInfo> medalWeekPrize(int step);
