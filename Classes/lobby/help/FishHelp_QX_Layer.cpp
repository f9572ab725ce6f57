/*
 * Builds the menu from its layout and wires each button to a help page, a dialog or the way out. A
 * parent holds one live menu at a time, which open() sees to. The page buttons replace the menu,
 * while customer service opens on top of it as its child. The table is a weak reference, so it may
 * be gone by the time a button is tapped.
 */
#include "lobby/help/FishHelp_QX_Layer.h"

#include <string_view>

#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/dialog/AutoFireHold.h"
#include "foundation/dialog/PicturesAhead.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "lobby/help/FishHelp_QX_Icon.h"
#include "lobby/help/FishHelp_QX_Skill.h"
#include "lobby/help/FishHelp_QX_Spcial.h"
#include "lobby/service/Custom_QX_Layer.h"
#include "lobby/settings/SoundSwitches.h"

namespace {

constexpr int kStatisticHelpPage = 1508;
constexpr std::string_view kLayout = "Tidelorn_FishHelp.json";

}  // namespace

FishHelp_QX_Layer::FishHelp_QX_Layer(SingleGame_QX_Layer* table) : m_table(table) {}

FishHelp_QX_Layer* FishHelp_QX_Layer::open(engine::Node* parent, SingleGame_QX_Layer* table) {
    if (!parent) return nullptr;
    // A menu that is closing is still among the children; it is passed over, so that a new one can
    // open beside it.
    for (FishHelp_QX_Layer* menu : parent->childrenOfType<FishHelp_QX_Layer>()) {
        if (!menu->isClosing()) return menu;
    }
    return openDialogIn<FishHelp_QX_Layer>(parent, table);
}

void FishHelp_QX_Layer::decodeAhead(PicturesAhead& ahead) {
    ahead.askForLayout(kLayout);
}

void FishHelp_QX_Layer::SetSingleGame_QX_Layer(SingleGame_QX_Layer* table) {
    m_table = table;
    // The button is looked up first, so a layout without it is left alone.
    if (root()->findByName("Btn_BackLobby")) show("Btn_BackLobby", table != nullptr);
}

void FishHelp_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile(kLayout)) return;
    addChild(engine::make<AutoFireHold>());
    SoundSwitches::bind(widget("Button_Layer"), SoundSwitches::Music::Table, false);
    onTap("Btn_Help", [this] { openPage<FishHelp_QX_Icon>(); });
    onTap("Btn_Skill", [this] { openPage<FishHelp_QX_Skill>(); });
    onTap("Btn_Special", [this] { openPage<FishHelp_QX_Spcial>(); });
    onTap("Btn_Custom", [this] { openDialogIn<Custom_QX_Layer>(this); });
    onTap("Btn_BackLobby", [this] { leaveTable(); });
    onTap("Btn_Close", [this] { destroy(); });
    SetSingleGame_QX_Layer(m_table);
    QX_display(true);
}

template <class Page>
void FishHelp_QX_Layer::openPage() {
    // The page goes on the menu's parent rather than on the menu, so that it outlives the
    // destroy() below.
    openDialogIn<Page>(parent(), m_table.get());
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticHelpPage);
    destroy();
}

// The table asks whether to leave; the menu is gone either way.
void FishHelp_QX_Layer::leaveTable() {
    if (SingleGame_QX_Layer* table = m_table) table->backLobby();
    removeFromParent();
}
