#include "store/offers/ActiveFavorable_QX_Layer.h"

#include "foundation/config/Server_QX_Config.h"
#include "foundation/text/Format.h"
#include "store/common/OfferWidgets.h"
#include "store/common/PayEntrance.h"
#include "store/vip/Vip_QX_Dialog.h"

void ActiveFavorable_QX_Layer::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("ActiveFavorableLayer.json")) return;
    const ChannelCfg& channel = Server_QX_Config::share()->QX_GetChannelCfg();
    setText("Label_Describe", channel.describle);
    setText("Label_Date", channel.favorabledate);
    onTap("Btn_Back", [this] { destroy(); });
    onTap("Btn_HuiYuanTeQuan", [this] { openDialogIn<Vip_QX_Dialog>(this); });
    bindCustomerService(root());
    showPacks();
    QX_display(true);
    notePayEntrance(PayEntrance::GoldStore);
}

void ActiveFavorable_QX_Layer::onExit() {
    postNotification("CloseShop");
    DialogBase::onExit();
}

void ActiveFavorable_QX_Layer::showPacks() {
    for (int section = 0; section < Server_QX_Config::kOfferCount; ++section) {
        showCoinPack(widget(formatText("Pack_%d", section)), goldStorePack(section));
        onTap(formatText("Btn_Buy_%d", section), [this, section] { buy(goldStorePack(section), PayType::GoldStore); });
    }
}

void ActiveFavorable_QX_Layer::QX_paySuccess(const std::string&) {
    if (m_lPayKind == GoodsKind::SkillPacks) hopSkillBag(this);
    showPacks();
}
