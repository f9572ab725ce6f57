#include "lobby/settings/FishSet_QX_Layer.h"

#include "engine/widgets/Button.h"
#include "foundation/sound/SoundId.h"
#include "foundation/sound/Sound_QX_Helper.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/storage/LocalData_QX_Helper.h"

namespace {

constexpr int kStatisticSwitchChanged = 1504;

}  // namespace

void FishSet_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_FishSet.json")) return;
    LocalData_QX_Helper::getSetUp(g_GlobalUnits.m_setUp);
    bindSwitch("CheckBox_Music", g_GlobalUnits.bOpenMusic(), &FishSet_QX_Layer::switchMusic);
    bindSwitch("CheckBox_Sound", g_GlobalUnits.bOpenEffect(), &FishSet_QX_Layer::switchEffects);
    onTap("BTN_Close", [this] { destroy(); });
    QX_display(true);
}

// A ticked box means that the switch is off.
void FishSet_QX_Layer::bindSwitch(std::string_view name, bool on, void (FishSet_QX_Layer::*change)(bool)) {
    auto* box = widget<engine::CheckBox>(name);
    box->setChecked(!on);
    box->setChangeListener([this, change](bool ticked) {
        playSound(SoundId::kClick);
        (this->*change)(!ticked);
        LocalData_QX_Helper::setSetUp(g_GlobalUnits.m_setUp);
    });
}

void FishSet_QX_Layer::switchMusic(bool on) {
    Sound_QX_Helper* sound = Sound_QX_Helper::share();
    g_GlobalUnits.m_setUp.music = on;
    if (!on) {
        sound->stopBackMusic();
    } else if (m_type == SetType::Lobby) {
        sound->playBackMusic(SoundId::kMusicLobby);
    } else {
        sound->changeBackMusic();
    }
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticSwitchChanged);
}

void FishSet_QX_Layer::switchEffects(bool on) {
    g_GlobalUnits.m_setUp.effects = on;
    if (on) return;
    Sound_QX_Helper::share()->stopAllEffects();
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticSwitchChanged);
}
