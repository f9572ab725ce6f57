/*
 * Ties two check boxes to the music and effects switches in the global set-up. A tap runs from the
 * box's listener to the switch's own function, which changes the set-up and the sound, and the
 * listener then saves the set-up.
 */
#include "lobby/settings/SoundSwitches.h"

#include "engine/widgets/Button.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/LocalData_QX_Helper.h"

namespace SoundSwitches {

namespace {

constexpr int kStatisticSwitchChanged = 1504;

void count() {
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticSwitchChanged);
}

void switchMusic(bool on, Music music, bool counted) {
    Sound_QX_Helper* sound = Sound_QX_Helper::share();
    g_GlobalUnits.m_setUp.music = on;
    if (!on) {
        sound->stopBackMusic();
    } else if (music == Music::Lobby) {
        sound->playBackMusic(SoundId::kMusicLobby);
    } else {
        sound->changeBackMusic(SoundId::kMusicNextInRotation);
    }
    if (counted) count();
}

void switchEffects(bool on, bool counted) {
    g_GlobalUnits.m_setUp.effects = on;
    // Nothing has to be started when effects come on, and leaving here also skips the count.
    if (on) return;
    Sound_QX_Helper::share()->stopAllEffects();
    if (counted) count();
}

void bindBox(engine::Node* scope, std::string_view name, bool on, std::function<void(bool on)> change) {
    auto* box = scope->get<engine::CheckBox>(name);
    // Set before the listener is attached, so that showing the saved state neither clicks nor
    // saves.
    box->setChecked(!on);
    box->setChangeListener([change = std::move(change)](bool ticked) {
        playSound(SoundId::kClick);
        change(!ticked);
        LocalData_QX_Helper::setSetUp(g_GlobalUnits.m_setUp);
    });
}

}  // namespace

void bind(engine::Node* scope, Music music, bool counted) {
    // Read first, because the boxes show these values and a later save writes the whole set-up
    // back, including the switch that has no box here.
    LocalData_QX_Helper::getSetUp(g_GlobalUnits.m_setUp);
    bindBox(scope, "CheckBox_Music", g_GlobalUnits.bOpenMusic(),
            [music, counted](bool on) { switchMusic(on, music, counted); });
    bindBox(scope, "CheckBox_Sound", g_GlobalUnits.bOpenEffect(), [counted](bool on) { switchEffects(on, counted); });
}

}  // namespace SoundSwitches
