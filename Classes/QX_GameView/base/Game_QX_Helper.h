// The battle rules that the server and the views share: barrels, player levels, the cannon range of a level,
// and the names of the pictures of cannons, bullets, nets and fish.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}
namespace FishSpace {
struct SingleFishInfo;
}

class Game_QX_Helper {
public:
    static constexpr uint16_t kMaxUserLevel = 50;

    // The cannon style of the boss arena.
    static constexpr int kBossCannonStyle = 99;

    Game_QX_Helper() = delete;

    // 2, 3 or 4.
    static uint16_t GetBarrelCount(uint16_t cannon);
    static uint16_t GetBulletBarrelCount(uint16_t cannon) { return GetBarrelCount(cannon); }

    // A level is reached with more experience than its threshold.
    static uint16_t GetUserLevel(int64_t experience);
    static int64_t levelThreshold(int level);

    static uint16_t GetVipLevel();

    // The cannon multiples that the current level allows; 1 when it sets no limits.
    static uint16_t GetCustomMinCannon();
    static uint16_t GetCustomMaxCannon();

    // The multiple one step up or down, between the level's lowest and `highest`, wrapping at both ends.
    // With no multiple in that range the cannon stays as it is.
    static uint16_t GetNextCannon(bool up, uint16_t current, uint16_t highest, int64_t seatScore);

    // `barrelIndex` is the barrel count less 1.
    static std::string GetCannonImgName(uint16_t seat, int barrelIndex, int style);
    static std::string GetBulletImgName(uint16_t cannon, int variant, bool special);
    static std::string GetBulletAniName(uint16_t cannon, int variant, bool special);

    // The second arena has two nets, picked by `netChoice`; elsewhere the seat's VIP cannon decides.
    static std::string GetFishNetName(uint16_t seat, bool netChoice);

    static std::string ToPngName(std::string_view name);
    static std::string getFishFrame(const FishSpace::SingleFishInfo& fish);

    static bool checkBoss(int fishKind);

    // The scale, at most 1, at which something so wide or so high fits the screen.
    static float getScaleX(float width);
    static float getScaleY(float height);

    // Adds the lobby background twice, so that the upper copy can ripple without baring the screen's edges.
    static void addLobbyBG(engine::Node* layer, float aspectRatio, engine::Point position);
    static void startWaves3D(engine::Node* layer);
};
