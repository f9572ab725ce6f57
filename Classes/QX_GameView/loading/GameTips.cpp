/*
 * Reads the tips in number order and stops at the first empty value, so keys 1, 2 and 4 yield two
 * tips.
 */
#include "QX_GameView/loading/GameTips.h"

#include "foundation/config/ReadIni_QX_Helper.h"

std::vector<std::string> readGameTips() {
    constexpr int kMaxTips = 64;
    const ReadIni_QX_Helper file("QX_GameTips.conf");
    std::vector<std::string> tips;
    for (int number = 1; number <= kMaxTips; ++number) {
        std::string tip = file.GetValueStr(std::to_string(number), "TIPS");
        if (tip.empty()) break;
        tips.push_back(std::move(tip));
    }
    return tips;
}
