/*
 * Drives the menus at the left and right edges and the four panels that unfold from them. `m_open`
 * holds the state wanted for each panel, so repeated requests cost nothing, and sliding a menu in
 * or out first closes its panels. The prop counts are read afresh from the helper on entering, on
 * two notifications and when updateCounts() is called.
 */
#include "QX_GameView/hud/menus/SideMenus.h"

#include "QX_GameView/hud/HudRules.h"
#include "QX_GameView/hud/HudTag.h"
#include "engine/Engine.h"
#include "foundation/ui/WidgetTools.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/inventory/SkillPropHelper.h"

using namespace engine;

namespace {

// Indexed by the value of Panel, so the order has to match that enum.
constexpr std::array kPanelNames{"Panel_Speed", "Panel_Submarine", "Panel_Torpedo", "Panel_Welfare"};
constexpr float kMenuWidth = 76;
constexpr float kSlideSeconds = 0.5f;

void showCounts(Node* layout, std::string_view pattern, PropType first, int grades) {
    for (int grade = 0; grade < grades; ++grade) {
        const int count = SkillPropHelper::share()->GetPropCount(static_cast<PropType>(first + grade));
        ui::setText(layout->get(formatText(pattern, grade)), "Count", count);
    }
}

}  // namespace

void SideMenus::onEnter() {
    ObservingLayer::onEnter();
    fitWelfarePanel();
    updateCounts();
    observe("UpdateBoxBombCount", &SideMenus::updateCounts);
    observe("UpdateSubmareneCount", &SideMenus::updateCounts);
}

// The exchange is the panel's last button, and not every channel has it.
void SideMenus::fitWelfarePanel() {
    Image* exchange = m_layout->get<Image>("Btn_Exchange");
    if (Exchange_QX_Helper::offersCannonsOnly()) exchange->setPicture("hud_exchange_cannons.png");
    if (hud::showsRScore()) return;
    exchange->setShown(false);
    Node* ground = m_layout->get("Panel_Welfare")->get("Ground");
    // The ground shrinks by the width of the hidden button, so that no gap is left at its end.
    ground->setSize({ground->size().width - exchange->size().width, ground->size().height});
}

void SideMenus::showSpeed(int speed) {
    // Speeds count from 0 but are shown from 1: speed 0 reads 1 and puts the mark on
    // "Btn_Speed_1".
    ui::setText(m_layout->get("Btn_Speed"), "Count", speed + 1);
    m_layout->get("SpeedMark")->setPosition(m_layout->get(formatText("Btn_Speed_%d", speed + 1))->position());
}

void SideMenus::updateCounts() {
    showCounts(m_layout, "Btn_Torpedo_%d", Prop_BoxBomb0, HudTag::kTorpedoes.count);
    showCounts(m_layout, "Btn_Submarine_%d", Prop_Submarine0, HudTag::kSubmarines.count);
}

void SideMenus::setOpen(Panel panel, bool open) {
    const auto index = static_cast<size_t>(panel);
    // The new state is stored and the old one compared; a panel that is already open, or opening,
    // is not started again.
    if (std::exchange(m_open[index], open) == open) return;
    Widget* widget = m_layout->get<Widget>(kPanelNames[index]);
    widget->setEnabled(false);
    // Stops a move still under way, whose last step could otherwise hide a panel that has just
    // been reopened.
    widget->stopAllActions();
    // Shown before scaling, so that the opening can be seen; a closing panel is hidden only once
    // its width has reached 0.
    widget->runAction(act::sequence({act::show(),
                                     act::scaleXYTo(kSlideSeconds, open ? 1 : 0, 1, open ? ease::backOut : ease::backIn),
                                     act::call([widget, open] { widget->setShown(open); })}));
}

void SideMenus::closePanels() {
    for (const Panel panel : {Panel::Speed, Panel::Submarine, Panel::Torpedo, Panel::Welfare}) setOpen(panel, false);
}

void SideMenus::showLeftInfo(bool show) {
    for (const Panel panel : {Panel::Speed, Panel::Submarine, Panel::Torpedo}) setOpen(panel, false);
    // The left menu rests at x 0 and hides at -76, its full width off the screen.
    slide("Left", show, show ? 0 : -kMenuWidth);
}

void SideMenus::showRightInfo(bool show) {
    setOpen(Panel::Welfare, false);
    // Mirrored: it rests at the right edge and hides 76 beyond it.
    slide("Right", show, kScreen.right() + (show ? 0 : kMenuWidth));
}

// Nothing in a menu takes touches while it moves.
void SideMenus::slide(const std::string& side, bool show, float x) {
    // The side completes the widget names: "Left" gives "Menu_Left", "Btn_HideLeft" and
    // "Btn_ShowLeft".
    Widget* menu = m_layout->get<Widget>("Menu_" + side);
    const auto arrive = [menu, side, show] {
        menu->setEnabled(true);
        ui::show(menu, "Btn_Hide" + side, show);
        ui::show(menu, "Btn_Show" + side, !show);
    };
    menu->setEnabled(false);
    // This also drops the arrival step of an interrupted slide, so only the latest slide enables
    // the menu and picks the button.
    menu->stopAllActions();
    menu->runAction(act::sequence({act::moveTo(kSlideSeconds, {x, menu->position().y}, ease::sineOut), act::call(arrive)}));
}
