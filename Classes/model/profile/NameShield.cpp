/*
 * Reads the comma-separated list anew at each call and looks for its entries as case-sensitive
 * substrings, stopping at the first hit.
 */
#include "model/profile/NameShield.h"

#include <algorithm>

#include "engine/storage/Files.h"
#include "foundation/text/TextUtils.h"

bool holdsShieldedWord(std::string_view name) {
    const std::string list = engine::Files::readIfPresent("QX_Shield.txt").value_or("");
    return std::ranges::any_of(splitText(list, ","),
                               [name](std::string_view word) { return name.find(word) != std::string_view::npos; });
}
