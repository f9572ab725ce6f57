#include "server/sim/SingleFishInfo.h"

#include "foundation/config/ReadIni_QX_Helper.h"
#include "server/sim/DataFile.h"
#include "server/sim/FishConfInfo.h"

namespace FishSpace {

std::optional<SingleFishInfo> SingleFishInfo::read(const ReadIni_QX_Helper& file, int section) {
    const std::string name = std::to_string(section);
    const auto text = [&](std::string_view key) { return file.GetValueStr(key, name); };
    const auto number = [&](std::string_view key) { return file.GetValueInt(key, name); };

    SingleFishInfo info{.type = section, .sheetName = text("PLIST_NAME").substr(0, kMaxNameLength)};
    if (info.sheetName.empty()) return std::nullopt;

    FishConfInfo::ResolveFishPoint(text("POINT_INFO"), info);
    FishConfInfo::ResolveFishIcon(text("FRAME_PREFIX"), info);
    info.animationName = text("ANIM_NAME").substr(0, kMaxNameLength);
    if (const std::vector<int> worth = integersIn(text("LIFE_GOLD_VALUE")); !worth.empty()) {
        info.minWorth = worth[0];
        info.maxWorth = worth.size() > 1 ? worth[1] : worth[0];
    }
    info.bit32 = number("BIT32");
    info.rotation = number("ROTATION");
    info.minFree = number("MIN_FREE");
    info.maxFree = number("MAX_FREE");
    if (const int scale = number("SCALE"); scale != 0) info.scale = scale;
    return info;
}

}  // namespace FishSpace
