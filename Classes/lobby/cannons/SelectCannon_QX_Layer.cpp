/*
 * Lists the cannon styles as cells, usable ones first, and acts on the one tapped. statusOf is the
 * common source: it orders the list, picks each cell's template and picture, and decides in
 * choose() between changing the cannon, opening another dialog and doing nothing. Three
 * notifications rebuild the list while the dialog is open; a change of cannon closes it instead.
 */
#include "lobby/cannons/SelectCannon_QX_Layer.h"

#include <numeric>

#include "engine/Engine.h"
#include "foundation/state/CGlobalUnits.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/text/Format.h"
#include "lobby/cannons/ListArrows.h"
#include "lobby/exchange/Exchange_QX_Dialog.h"
#include "model/exchange/Exchange_QX_Helper.h"
#include "model/medal/MedalLevel_QX_Helper.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "store/cannons/CannonShowcase.h"
#include "store/cannons/GunStore_QX_Dialog.h"
#include "store/vip/Vip_QX_Dialog.h"

using namespace engine;

namespace {

constexpr int kStatisticChangeCannon = 1506;

// The number of its picture.
enum Status : int { kLocked, kAvailable, kInUse };

bool isSold(int style) {
    return style >= VipLevel_QX_Helper::kFirstExchangeCannon;
}

// Styles 1, 2 and 3 give VIP 1, 3 and 5. Style 0 and the sold ones give 0, as no VIP level brings
// them.
int GetGunVip(int style) {
    return style > 0 && !isSold(style) ? 2 * style - 1 : 0;
}

Status statusOf(int style) {
    const VipLevel_QX_Helper* vip = VipLevel_QX_Helper::share();
    // Asked first, so a style that is selected but not owned reads as locked.
    if (!vip->IsGetNewGun(style)) return kLocked;
    return style == vip->GetCurrenCannonLevel(g_GlobalUnits.m_ownSeat) ? kInUse : kAvailable;
}

std::string originOf(int style) {
    // The same test as in choose(), so that the text names the shop that a tap opens.
    if (isSold(style)) return Exchange_QX_Helper::offersCannonsOnly() ? "兑换商城获得" : "炮台商城获得";
    return style == 0 ? "初始炮台" : formatText("VIP%d 专属", GetGunVip(style));
}

}  // namespace

void SelectCannon_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_SelectCannonLayer.json")) return;
    onTap("Btn_SelectCannon_Close", [this] { destroy(); });
    UpdateSelectCannon_QX_Layer();
    addChild(make<ListArrows>(widget<ListView>("ListView_SelectCannonLayer"), widget("Btn_ScrollLeft"),
                              widget("Btn_ScrollRight")));
    // The dialogs that choose() opens for a locked style leave this one underneath, so the list
    // has to follow what is gained there.
    for (const char* name : {"PayAddScore", "SetGunTaskStatus", "ExchangeSuccess"}) {
        observe(name, &SelectCannon_QX_Layer::UpdateSelectCannon_QX_Layer);
    }
    QX_display(true);
}

void SelectCannon_QX_Layer::UpdateSelectCannon_QX_Layer() {
    std::array<int, VipLevel_QX_Helper::kCannonStyleCount> styles;
    std::iota(styles.begin(), styles.end(), 0);
    // Stable, so that each group stays in ascending order: with 1 and 3 locked, 0 to 4 become 0,
    // 2, 4, 1, 3.
    std::ranges::stable_partition(styles, [](int style) { return statusOf(style) != kLocked; });

    auto* list = widget<ListView>("ListView_SelectCannonLayer");
    list->removeAllItems();
    for (const int style : styles) list->addItem(createCell(style));
}

Widget* SelectCannon_QX_Layer::createCell(int style) {
    const Status status = statusOf(style);
    Widget* cell = root()->instantiate(status == kInUse ? "CellInUse" : "Cell");
    cell->setName(formatText("Cell_SelectCannon_%d", style));
    ui::setImage(cell, "Img_Gun", formatText("Img_SelectCannon_Gun%d.png", style));
    ui::setText(cell, "Word_SelectCannon_Gun", kCannonNames[style]);
    ui::setText(cell, "Origin", originOf(style));

    // Found by the template's name before it is renamed; afterwards "Status" no longer leads to
    // it.
    auto* button = cell->get<Button>("Status");
    button->setName(formatText("Btn_SelectCannon_Status%d", style));
    button->setPicture(formatText("Btn_SelectCannon_%d.png", static_cast<int>(status)));
    for (Widget* target : {cell, static_cast<Widget*>(button)}) ui::onTap(target, [this, style] { choose(style); });
    // Must follow ui::onTap, which turns touch on. The cell of the style in use stays touchable,
    // but choose() does nothing for it.
    button->setTouchable(status != kInUse);
    return cell;
}

void SelectCannon_QX_Layer::choose(int style) {
    const Status status = statusOf(style);
    if (status == kAvailable) QX_ChangeCannon(style);
    if (status != kLocked) return;

    if (!isSold(style)) {
        openDialogIn<Vip_QX_Dialog>(this);
    } else if (Exchange_QX_Helper::offersCannonsOnly()) {
        openDialogIn<Exchange_QX_Dialog>(this);
    } else {
        openDialogIn<GunStore_QX_Dialog>(this);
    }
}

void SelectCannon_QX_Layer::QX_ChangeCannon(int style) {
    // Stored before the notification goes out, so that a listener who asks the helper finds the
    // new style.
    VipLevel_QX_Helper::share()->SetCurrenCannonLevel(g_GlobalUnits.m_ownSeat, style);
    MedalLevel_QX_Helper::share()->QX_checkMedal(MedalKind::ChangeCannon, 1);
    postNotification("QX_ChangeCannon", style);
    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticChangeCannon);
    destroy();
}
