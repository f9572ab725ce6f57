/*
 * Loads the settings layout and binds its switches, choosing the music to resume by where the
 * dialog was opened.
 */
#include "lobby/settings/FishSet_QX_Layer.h"

#include "lobby/settings/SoundSwitches.h"

void FishSet_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_FishSet.json")) return;
    using SoundSwitches::Music;
    SoundSwitches::bind(root(), m_type == SetType::Lobby ? Music::Lobby : Music::Table, true);
    onTap("BTN_Close", [this] { destroy(); });
    QX_display(true);
}
