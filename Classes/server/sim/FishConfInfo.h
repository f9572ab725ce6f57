// The fish table of the level being played ("QX_toll%d_fish.conf"), split into small and big fish.
// Every new fish takes its body and its worth from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/sim/SingleFishInfo.h"

namespace FishSpace {

class Fish_QX_Base;

class FishConfInfo {
public:
    // Loads the level's table unless it is the loaded one.
    static void InitConfInfo(int level);
    static void reset();
    // Appends any level's types to the two lists and leaves the loaded table alone.
    static void AnalyCfg(std::vector<SingleFishInfo>& small, std::vector<SingleFishInfo>& big, int level);

    // "x,y,r|x,y,r" and "prefix,number".
    static void ResolveFishPoint(std::string_view text, SingleFishInfo& info);
    static void ResolveFishIcon(std::string_view text, SingleFishInfo& info);

    static const std::vector<SingleFishInfo>& smallFish() { return m_vcOneSmallFishInfo; }
    static const std::vector<SingleFishInfo>& bigFish() { return m_vcOneBigFishInfo; }
    // Null for an unknown type; good until another level is loaded.
    static const SingleFishInfo* GetFishInfo(int type);
    // An unknown type counts as big.
    static bool JudgeIfBigFish(int type);
    // A freshly drawn worth of the type.
    static int GetLifeByType(int type);
    // Appends the sheet of every type, the small ones first.
    static void GetFrameNames(std::vector<std::string>& sheets);

    // Gives the fish its type record and draws its worth; false when there is no such record.
    static bool SetFish_QX_BaseInfo(Fish_QX_Base* fish);

private:
    static inline int m_iToll = 0;
    static inline bool m_bInit = false;
    static inline std::vector<SingleFishInfo> m_vcOneBigFishInfo;
    static inline std::vector<SingleFishInfo> m_vcOneSmallFishInfo;
};

}  // namespace FishSpace
