// The playing tips of the loading screen and the plaza.
#pragma once

#include <string>
#include <vector>

// The keys 1 to 64 of the section TIPS in "QX_GameTips.conf", up to the first that is missing.
std::vector<std::string> readGameTips();
