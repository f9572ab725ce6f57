#include "store/common/CoinPack.h"

#include <algorithm>

#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"
#include "foundation/ui/WidgetTools.h"
#include "model/common/Tables.h"
#include "model/vip/VipLevel_QX_Helper.h"
#include "store/common/OfferWidgets.h"

namespace {

// From each of these prices on, the pile of coins is drawn one size larger.
constexpr std::array kLargerPilePrices{12, 25, 68, 128, 268, 588};

std::string packPicture(const CoinPack& pack) {
    if (pack.kind == GoodsKind::SkillPacks) return "icon_skill_bag.png";
    return formatText("Icon_StoreDialog_Score_%d.png",
                      std::ranges::upper_bound(kLargerPilePrices, pack.price) - kLargerPilePrices.begin());
}

}  // namespace

CoinPack configuredPack(int section) {
    const ActiveFavorableCfg offer = Server_QX_Config::share()->QX_GetActiveFavorableCfg(section);
    return {offer.money, offer.favorablescore, offer.score, offer.backrate, offer.type};
}

CoinPack goldStorePack(int section) {
    CoinPack pack = configuredPack(section);
    const int mark = rowOrZero(Server_QX_Config::sharedCfg()->iPayDoubleMark, section);
    if (VipLevel_QX_Helper::share()->IsPayDoubleAgain(section, mark)) {
        pack.coins = 2 * pack.baseCoins;
        pack.bonusPercent = 100;
        pack.firstPurchaseDouble = true;
    }
    return pack;
}

void showCoinPack(engine::Node* card, const CoinPack& pack) {
    ui::setImage(card, "Img_Gold", packPicture(pack));
    ui::setText(card, "AtlasLabel_Score_0", pack.baseCoins);
    ui::setText(card, "AtlasLabel_Score_1", pack.coins);
    ui::setText(card, "Label_Unit", pack.kind == GoodsKind::SkillPacks ? "技能包" : "金币");
    ui::setText(card, "AtlasLabel_Percent", formatText("加赠%d%%", pack.bonusPercent));
    ui::setText(card, "AtlasLabel_Money", priceText(pack.price));
    ui::show(card, "Image_Double", pack.firstPurchaseDouble);
}
