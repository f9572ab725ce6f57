/*
 * Asks the fish-pond service for its ranking as the page opens and fills the page from the single
 * reply. A waiting wheel turns from the request until the reply. The parsed ranking then goes two
 * ways: the player's own standing into a fixed line, and the listed players into copies of a
 * template line. Both kinds are drawn by the same helper, so they follow the same rules for
 * medals, numbers and heads.
 */
#include "activity/fishpond/Acitvity_QX_FishpondOverlordRank.h"

#include "engine/Engine.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "model/profile/UserInfo_QX_Helper.h"

using namespace engine;

namespace {

constexpr int kMedalPlaces = 3;
constexpr int kNumberedPlaces = 10;
constexpr int kFirstBoyHead = 100;
constexpr float kWaitTurnSeconds = 1.5f;

// The service passes on whatever head another player's game sent it.
std::string headPicture(int head) {
    // The hundreds choose the picture set and the remainder the picture: 103 gives boy 3, 3 gives
    // girl 3. A remainder that is negative or not below kHeadCount falls back to picture 0, so no
    // missing file is asked for.
    const int index = head % kFirstBoyHead;
    return formatText(std::abs(head) < kFirstBoyHead ? "MatchRankDialog_Girl%d.png" : "MatchRankDialog_Boy%d.png",
                      index >= 0 && index < UserInfo_QX_Helper::kHeadCount ? index : 0);
}

void showLine(Node* line, const FishpondOverlordRankInfo& player) {
    // Places 1 to 3 get a medal and a number, 4 to 10 a number alone. Place 0, a player without a
    // win, and places from 11 get neither.
    const bool hasMedal = player.myOrder >= 1 && player.myOrder <= kMedalPlaces;
    const bool numbered = player.myOrder >= 1 && player.myOrder <= kNumberedPlaces;
    ui::show(line, "Image_RankImg", hasMedal);
    if (hasMedal) ui::setImage(line, "Image_RankImg", formatText("Img_FishpondRank_Sign_%d.png", player.myOrder));
    ui::show(line, "AtlasLabel_rankNumb", numbered);
    ui::setText(line, "AtlasLabel_rankNumb", player.myOrder);
    ui::setImage(line, "Image_head", headPicture(player.head));
    ui::setText(line, "Label_name", player.nickName);
    ui::setText(line, "AtlasLabel_score", player.sumGold);
    ui::setText(line, "AtlasLabel_time", player.sumAwardNum);
}

}  // namespace

void Acitvity_QX_FishpondOverlordRank::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_ActivityFishpondOverlordRank.json")) return;
    onTap("Btn_back", [this] { destroy(); });
    QX_changeWaitState(true);
    sendFishpondRequest(kFishpondRanking, this);
    QX_display(true);
}

void Acitvity_QX_FishpondOverlordRank::QX_changeWaitState(bool waiting) {
    Widget* wheel = widget("Image_wait");
    wheel->setVisible(waiting);
    // Stopped in both cases, so that turns do not pile up and a hidden wheel does not go on
    // turning.
    wheel->stopAllActions();
    if (waiting) wheel->runAction(act::forever(act::rotateBy(kWaitTurnSeconds, 360)));
}

// A failed request comes with an empty body, which is no ranking either.
void Acitvity_QX_FishpondOverlordRank::QX_CallBackAsyncHttpRes(const std::string& data, const std::string&, int, int) {
    // The reply may come after the page has left the stage, when its widgets must not be touched.
    if (!isRunning()) return;
    QX_changeWaitState(false);
    const std::optional<FishpondRanking> ranking = FishpondRanking::parse(data);
    show("Empty", !ranking || ranking->rows.empty());
    // An unreadable reply ends here with the network message. A readable ranking without rows goes
    // on, so the player's own line still appears.
    if (!ranking) return void(Pop_QX_Dialog::QX_createSimpleMsg(FileString::getStringByID(StringId::kNoNetwork)));
    QX_showSelfInfo(ranking->own);
    QX_showRankInfo(ranking->rows);
}

// Taken by value because the service's own line lacks head and name, which are filled in here from
// the local profile.
void Acitvity_QX_FishpondOverlordRank::QX_showSelfInfo(FishpondOverlordRankInfo own) {
    own.head = UserInfo_QX_Helper::share()->headCode();
    own.nickName = UserInfo_QX_Helper::share()->GetNickName();
    show("Image_selfInfo");
    showLine(widget("Image_selfInfo"), own);
}

void Acitvity_QX_FishpondOverlordRank::QX_showRankInfo(const std::vector<FishpondOverlordRankInfo>& rows) {
    if (rows.empty()) Pop_QX_Dialog::QX_createSimpleMsg("暂无排行信息！");
    for (const FishpondOverlordRankInfo& player : rows) {
        Widget* line = root()->instantiate("Line");
        showLine(line, player);
        widget<ListView>("ListView_13")->addItem(line);
    }
}
