// One fish type as a section of a level's fish table or task file describes it: pictures, body and worth.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/sim/CollisionPoint.h"

class ReadIni_QX_Helper;

namespace FishSpace {

struct SingleFishInfo {
    static constexpr int kMaxSections = 100;
    static constexpr size_t kMaxNameLength = 31;

    // Nothing when the section names no sheet.
    static std::optional<SingleFishInfo> read(const ReadIni_QX_Helper& file, int section);

    int type = 0;
    std::vector<CollisionPoint> circles;  // Around the picture's centre, with the head towards +y.
    int minWorth = 0;
    int maxWorth = 0;
    std::string sheetName;
    std::string animationName;  // Empty for a still picture.
    std::string framePrefix;
    int rotation = 0;
    int frameNumber = 0;  // A still picture spins by this many degrees a second.
    int bit32 = 0;
    int minFree = 0;  // A pool of more than maxFree unused sprites is trimmed to minFree.
    int maxFree = 0;
    int scale = 10;  // Tenths.
};

}  // namespace FishSpace
