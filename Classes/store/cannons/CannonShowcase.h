// The stage on which the VIP dialog and the cannon store show a cannon off: it appears, fires, and has its bullet
// and net beside it.
#pragma once

#include <array>

namespace engine {
class Node;
}

// By cannon style.
inline constexpr std::array kCannonNames{"黄铜炮",   "鸿运金福", "春之复苏", "爱神心弩", "蓝焰宝石",
                                         "圣光裁决", "钢铁狂鲨", "幽灵海盗", "烈焰凤凰", "黄金神龙"};

// Replaces what stands on the panel, which is 380 by 380. The style is 1 to 9.
void showCannon(engine::Node* panel, int style);
