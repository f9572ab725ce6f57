#include "lobby/update/Update_QX_Land.h"

#include <array>

#include "engine/storage/SaveTogether.h"
#include "foundation/statistics/PanStatistics_QX_Helper.h"
#include "foundation/statistics/UpdateVersion_QX_Helper.h"
#include "foundation/storage/ClaimLanding.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "foundation/ui/WidgetTools.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/inventory/SkillPropHelper.h"
#include "server/core/Fishes_QX_ManageServer.h"

namespace {

// The prize type of the coin line, its coins by reward size, the prize type of the item line, its skill packs by size.
constexpr std::array<int32_t, 6> iUpdatePrizeInfo{kPrizeCoins0, 666, 1666, kPrizeSkillBag, 1, 2};

constexpr int kStatisticUpdatePrize = 40300;
constexpr engine::Color kWaitingTint = ui::kSpentTint;

struct UpdatePrize {
    int coins;
    int skillPacks;
};

UpdatePrize prizeOfSize(int size) {
    const size_t column = size == 0 ? 0 : 1;
    return {iUpdatePrizeInfo[1 + column], iUpdatePrizeInfo[4 + column]};
}

}  // namespace

Update_QX_Land* Update_QX_Land::create() {
    return engine::make<Update_QX_Land>();
}

void Update_QX_Land::onEnter() {
    Studio_QX_Layer::onEnter();
    if (!QX_setJsonFile("Tidelorn_UpdateLand.json")) return;
    onTap("Btn_GetPrize", [this] { GetPrize(); });
    QX_updateUI();
}

void Update_QX_Land::QX_updateUI() {
    auto* hint = root()->find<engine::Widget>("Img_Hint");
    if (!hint) return;
    const UpdateVersion_QX_Helper* version = UpdateVersion_QX_Helper::share();
    setImage("Img_Hint", version->isNeedUpdate() ? "Word_UpdateLand_2.png" : "Word_UpdateLand_3.png");
    // Without the version service the page cannot tell whether this version is the latest, and says why.
    const bool unknown = version->hasFailed() && version->getUpdatePrizeState() == UpdateVersion_QX_Helper::kNoPrize;
    show("Img_Hint", !unknown);
    show("Label_Offline", unknown);
    if (unknown) setText("Label_Offline", FileString::getStringByID(StringId::kConnectionLost));

    const UpdatePrize prize = prizeOfSize(version->getUpdatePrizeType());
    setText("AtlasLabel_PrizeCount_0", prize.coins);
    setText("AtlasLabel_PrizeCount_1", prize.skillPacks);

    auto* button = widget("Btn_GetPrize");
    switch (version->getUpdatePrizeState()) {
        case UpdateVersion_QX_Helper::kPrizeTaken: button->setAvailable(false); break;
        case UpdateVersion_QX_Helper::kNoPrize:
            button->setTouchable(false);
            button->setColor(kWaitingTint);
            break;
        default: break;
    }
}

void Update_QX_Land::GetPrize() {
    UpdateVersion_QX_Helper* version = UpdateVersion_QX_Helper::share();
    // Only an open reward is paid, whatever reaches the button.
    if (version->getUpdatePrizeState() != UpdateVersion_QX_Helper::kPrizeWaiting) return;
    engine::SaveTogether claim(true);
    version->GetPrize();

    const UpdatePrize prize = prizeOfSize(version->getUpdatePrizeType());
    FishSpace::Fishes_QX_ManageServer::share()->UpdateServerScore(prize.coins);
    SkillPropHelper::share()->AddSkillPackge(prize.skillPacks);
    // The prize shows a frame later, once it and the reward's mark are on the disk.
    landThenShow(claim, [land = engine::WeakRef<Update_QX_Land>(this), prize] {
        if (!land) return;
        openDialogIn<GetSeaPrize_QX_Layer>(
            land.get(),
            std::vector<SeaPrizeInfo>{{iUpdatePrizeInfo[0], prize.coins}, {iUpdatePrizeInfo[3], prize.skillPacks}});
    });
    QX_updateUI();
    Socket_QX_Sink::updateActiveFreeFlag();

    PanStatistics_QX_Helper::share()->QX_useFunction(kStatisticUpdatePrize, 1);
    postNotification("shareCallback");
}
