/*
 * Shows two packs of the gold store's configuration side by side, each sold under a sign-in goods
 * kind in place of its own.
 */
#include "store/offers/RetroActive_QX_Layer.h"

#include "foundation/text/Format.h"
#include "store/common/PayEntrance.h"

namespace {

// Of the gold store's configuration.
constexpr int kSmallSection = 0;
constexpr int kLargeSection = 4;

}  // namespace

void RetroActive_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_RetroActiveLayer.json")) return;
    onTap("Btn_Public_Close", [this] { destroy(); });
    offer("Left", kSmallSection, GoodsKind::SignInMakeUp);
    offer("Right", kLargeSection, GoodsKind::LargeSignInMakeUp);
    QX_display(true);
    notePayEntrance(PayEntrance::MissedSignIn);
}

void RetroActive_QX_Layer::offer(std::string_view side, int section, int kind) {
    CoinPack pack = configuredPack(section);
    // Only the kind is replaced, in this copy; price and coins stay as configured.
    pack.kind = kind;
    showCoinPack(widget(formatText("Pack_%s", side)), pack);
    // The tap handler keeps its own copy of the pack, as it outlives this call; the view `side` is
    // not captured.
    onTap(formatText("Btn_RetroActive_%s", side), [this, pack] { buy(pack, PayType::MissedSignIn); });
}
