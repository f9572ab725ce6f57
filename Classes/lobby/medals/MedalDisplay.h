// How the player's medal standing and the medal tasks look, wherever they are shown.
#pragma once

#include <string>
#include <string_view>

#include "model/medal/MedalInfo.h"

namespace engine {
class Node;
}

// The names of a layout's widgets. It also has "AtlasLabel_Info" and "Img_Info", for the points that are missing.
struct MedalStandingWidgets {
    std::string_view medal, name, score;
    std::string_view now, next, nextName, bar;
};

void showMedalStanding(engine::Node* layout, const MedalStandingWidgets& widgets);

std::string medalTaskText(const MedalInfo& task);
std::string_view medalTaskPicture(const MedalInfo& task);
