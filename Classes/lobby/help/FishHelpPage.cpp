/*
 * Loads the page's layout, shows it and only then calls fill, so a derived page can rely on its
 * widgets being there.
 */
#include "lobby/help/FishHelpPage.h"

#include "QX_GameView/table/SingleGame_QX_Layer.h"
#include "engine/Engine.h"
#include "foundation/dialog/AutoFireHold.h"
#include "lobby/help/FishHelp_QX_Layer.h"

FishHelpPage::FishHelpPage(std::string layoutFile, SingleGame_QX_Layer* table)
    : m_layoutFile(std::move(layoutFile)), m_table(table) {}

void FishHelpPage::SetSingleGame_QX_Layer(SingleGame_QX_Layer* table) {
    m_table = table;
}

void FishHelpPage::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile(m_layoutFile)) return;
    addChild(engine::make<AutoFireHold>());
    onTap("Btn_Close", [this] { backToMenu(); });
    QX_display(true);
    fill();
}

void FishHelpPage::backToMenu() {
    // The menu is opened first, while this page still has its parent and its table to pass on.
    FishHelp_QX_Layer::open(parent(), table());
    destroy();
}
