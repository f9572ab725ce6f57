// For a test of a screen that shows a claim once it is on the disk: frame by frame, whether the screen showed it,
// whether the claim's saves were on the disk when it did, and whether the player was told that it could not be saved.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "engine/widgets/Label.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"

// The save as the game holds it and as it lies on the disk.
inline bool isOnDisk(const std::string& name) {
    return engine::Files::readPath(engine::Files::writableFolder() + name) == engine::Files::readSave(name);
}

inline bool saysClaimNotSaved() {
    const std::string text = FileString::getStringByID(StringId::kClaimNotSaved);
    bool found = false;
    engine::Director::instance().runningScene()->walk([&](engine::Node* node) {
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) found |= label->text() == text;
    });
    return found;
}

struct ClaimSeen {
    bool shown = false;
    bool landedFirst = false;  // Every save of the claim was on the disk as it showed.
    bool told = false;
};

// Plays frames (`frame` plays one) until the claim shows or the player is told, at most `frames` of them.
inline ClaimSeen watchClaim(const std::function<void()>& frame, const std::function<bool()>& shows,
                            const std::vector<std::string>& saves, int frames) {
    ClaimSeen seen;
    for (int i = 0; i < frames && !seen.shown && !seen.told; ++i) {
        frame();
        seen.shown = shows();
        if (seen.shown) seen.landedFirst = std::ranges::all_of(saves, isOnDisk);
        seen.told = saysClaimNotSaved();
    }
    return seen;
}
