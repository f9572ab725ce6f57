// The word check of nicknames, against the list in QX_Shield.txt.
#pragma once

#include <string_view>

// Reads the list, so not for every frame. Without a list every name passes.
bool holdsShieldedWord(std::string_view name);
