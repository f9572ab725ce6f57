#include "lobby/redbag/TimeBag_QX_Reward.h"

#include <cstdlib>

#include "activity/sealottery/Activity_QX_SeaLotteryHelper.h"
#include "engine/Engine.h"
#include "foundation/text/Format.h"
#include "lobby/prize/GetSeaPrize_QX_Layer.h"
#include "lobby/scene/Socket_QX_Sink.h"
#include "model/common/Tables.h"
#include "server/protocol/LobbyRecords.h"

using namespace engine;
using Lottery = Activity_QX_SeaLotteryHelper;

namespace {

constexpr float kPickSeconds = 5;
constexpr float kFlightSeconds = 0.2f;
constexpr float kOpeningSeconds = 1.5f;
// A draw is told a frame after its commit lands; one that cannot land is never told, and the bags that wait for it, or
// the opened bag, give up.
constexpr float kReplySeconds = 5;

// The face-up pictures by slot: rooms 2, 3, 4, 5, the sea lottery, and any other room.
constexpr std::array<std::array<std::string_view, 6>, TimeBag_QX_Reward::kBags> kFaceUp{{
    {"Img_UserInfo_Dirll_0.png", "Img_UserInfo_Dirll_1.png", "Img_UserInfo_Box1.png", "Img_UserInfo_Box1.png",
     "Img_UserInfo_RB.png", "Img_UserInfo_Dirll_0.png"},
    {"Img_UserInfo_Score1.png", "Img_UserInfo_Score1.png", "Img_UserInfo_Score1.png", "Img_UserInfo_Score1.png",
     "Img_UserInfo_Score1.png", "Img_UserInfo_Score1.png"},
    {"Img_UserInfo_Dirll_1.png", "Img_UserInfo_Box1.png", "Img_UserInfo_Submarine_0.png", "Img_UserInfo_Dirll_2.png",
     "Img_UserInfo_Score2.png", "Img_UserInfo_Dirll_0.png"},
    {"Img_UserInfo_Score0.png", "Img_UserInfo_Score0.png", "Img_UserInfo_Score0.png", "Img_UserInfo_Score0.png",
     "Img_UserInfo_Score3.png", "Img_UserInfo_Score0.png"},
    {"Img_UserInfo_SkillBag.png", "Img_UserInfo_SkillBag.png", "Img_UserInfo_SkillBag.png",
     "Img_UserInfo_Submarine_0.png", "Img_UserInfo_Dirll_2.png", "Img_UserInfo_Submarine_0.png"},
    {"Img_UserInfo_Score2.png", "Img_UserInfo_Score2.png", "Img_UserInfo_Score2.png", "Img_UserInfo_Score2.png",
     "Img_UserInfo_Dirll_3.png", "Img_UserInfo_Score2.png"},
}};

int roomColumn(int room) {
    if (room >= Lottery::kFirstRoom && room < Lottery::kFirstRoom + Lottery::kGrades) return 4;
    if (room >= 2 && room <= 5) return room - 2;
    return 5;
}

// Coins are drawn as a larger pile the more there are.
PrizeType coinPile(int coins) {
    if (coins < 10'000) return kPrizeCoins0;
    return coins < 30'000 ? kPrizeCoins2 : kPrizeCoins3;
}

Widget* bagAt(Node* root, int index) {
    return root->get<Widget>(formatText("RedBag%d", index + 1));
}

}  // namespace

std::string_view TimeBag_QX_Reward::prizePictureOf(int slot, int room) {
    return hasRow(kFaceUp, slot) ? kFaceUp[slot][roomColumn(room)] : kFaceUp[0][roomColumn(room)];
}

SeaPrizeInfo TimeBag_QX_Reward::redBagPrize(const RedBagReply& bag) {
    if (bag.coins > 0) return {coinPile(bag.coins), bag.coins};
    const std::array<SeaPrizeInfo, 6> items{{{kPrizeDrill0, bag.drills[0]},
                                             {kPrizeDrill1, bag.drills[1]},
                                             {kPrizeDrill2, bag.drills[2]},
                                             {kPrizeSubmarine0, bag.submarines},
                                             {kPrizeBoxBomb1, bag.boxBombs},
                                             {kPrizeSkillBag, bag.skillPacks}}};
    for (const SeaPrizeInfo& item : items) {
        if (item.count > 0) return item;
    }
    return {kPrizeCoins0, 0};
}

void TimeBag_QX_Reward::onEnter() {
    DialogBase::onEnter();
    if (!QX_setJsonFile("Tidelorn_RewardBagLayer.json")) return;
    for (int index = 0; index < kBags; ++index) {
        auto* bag = bagAt(root(), index);
        ui::onTap(bag, [this, index] {
            if (std::exchange(m_bPicked, true)) return;
            setBagsTouchable(false);
            unschedule(&TimeBag_QX_Reward::ClickCardTime);
            BagMove(index);
        });
    }
    // What the bags show as they turn, face up with their prizes and then face down, is there from the opening, so
    // that the dialog waits for those pictures with the rest of its own and none is decoded as the bags come or turn.
    showPrizes();
    Sprite* back = root()->addAt(Sprite::create("RedBag.png"), kMiddle);
    back->setVisible(false);
    // The bags wait hidden for the draw: at a table its commit lands on the writer's thread, and the catch that won
    // them with it, so that a game that dies meanwhile loses that frame's catch whole, not bags that the player saw.
    root()->setVisible(false);
    draw();
    if (!m_bAsked || m_redBag || m_drawn) return comeOut();
    scheduleOnce(&TimeBag_QX_Reward::GiveUpWaiting, kReplySeconds);
}

void TimeBag_QX_Reward::comeOut() {
    if (std::exchange(m_bCome, true)) return;
    unschedule(&TimeBag_QX_Reward::GiveUpWaiting);
    root()->setVisible(true);
    QX_display(true);
    ToStep1();
    root()->addAt(Skeleton::create("hb3", "Animation1"), kMiddle);
}

void TimeBag_QX_Reward::onExit() {
    // The draw was paid as the bags came, and a player who leaves the screen before the bag opens has it, without its
    // pop-up. A red bag is won with the fish that held it: one whose request could not go as the bags came goes now.
    m_bLeft = true;
    if (!m_bAsked && !inSeaLottery()) draw();
    DialogBase::onExit();
    if (auto* screen = Socket_QX_Sink::g_pSocket_QX_Sink) screen->SendMaryEnd();
}

bool TimeBag_QX_Reward::inSeaLottery() const {
    return m_iRoom >= Lottery::kFirstRoom && m_iRoom < Lottery::kFirstRoom + Lottery::kGrades;
}

void TimeBag_QX_Reward::setBagsTouchable(bool touchable) {
    for (int index = 0; index < kBags; ++index) bagAt(root(), index)->setTouchable(touchable);
}

void TimeBag_QX_Reward::showPrizes() {
    for (int index = 0; index < kBags; ++index) {
        ui::setImage(bagAt(root(), index), "ImgPrize", prizePictureOf(m_aBagSlot[index], m_iRoom));
    }
}

// Face up, with what each bag may hold.
void TimeBag_QX_Reward::ToStep1() {
    setBagsTouchable(false);
    root()->playAnimation("AniBagPlay", [this] { ToStep2(); });
}

// Face down and shuffled; the player has five seconds to pick.
void TimeBag_QX_Reward::ToStep2() {
    root()->stopAnimation("AniBagPlay");
    root()->stopAnimation("AniBagPlay_1");
    for (int index = 0; index < kBags; ++index) {
        auto* bag = bagAt(root(), index);
        bag->setTouchable(true);
        if (auto* face = dynamic_cast<Image*>(bag)) face->setPicture("RedBag.png");
        ui::show(bag, "ImgPrize", false);
    }
    root()->playAnimation("AniBagPlay_1");
    schedule(&TimeBag_QX_Reward::ClickCardTime, kPickSeconds);
}

void TimeBag_QX_Reward::ClickCardTime() {
    unschedule(&TimeBag_QX_Reward::ClickCardTime);
    if (std::exchange(m_bPicked, true)) return;
    setBagsTouchable(false);
    BagMove(static_cast<int>(lrand48() % kBags));
}

void TimeBag_QX_Reward::BagMove(int index) {
    root()->stopAnimation("AniBagPlay_1");
    for (int other = 0; other < kBags; ++other) {
        if (other != index) bagAt(root(), other)->setVisible(false);
    }
    Widget* bag = bagAt(root(), index);
    bag->runAction(act::sequence({act::spawn({act::moveTo(kFlightSeconds, kMiddle), act::rotateTo(kFlightSeconds, 0)}),
                                  act::call([this, bag] { MoveFinish(bag); })}));
}

void TimeBag_QX_Reward::MoveFinish(Node* bag) {
    bag->removeFromParent();
    root()->addAt(Skeleton::create("panduolamohe", "panduolamohebaokai", Skeleton::Repeat::Once), kMiddle);
    scheduleOnce(&TimeBag_QX_Reward::OpenBagFinish, kOpeningSeconds);
}

void TimeBag_QX_Reward::OpenBagFinish() {
    if (!m_bLeft) scheduleOnce(&TimeBag_QX_Reward::GiveUpWaiting, kReplySeconds);
    m_bOpened = true;
    showDraw();
}

// The draw's commit could not land: the player has been told so, and the bags have nothing to show.
void TimeBag_QX_Reward::GiveUpWaiting() {
    if (!isClosing()) destroy();
}

// One request for each dialog, as the bags come: the server draws and pays the prize in one commit before any bag is
// picked, so that no kill can come between the price and the prize (the sea lottery's tickets), nor lose a red bag
// that the fish's catch won while the bags shuffle. In the lobby the reply comes within the request; at a table once
// the commit has landed.
void TimeBag_QX_Reward::draw() {
    m_bAsked = true;
    m_bAsked = inSeaLottery() ? QX_sendLobbyData(LobbyRequest::SeaLottery, IndexRecord{m_iRoom})
                              : QX_sendLobbyData(LobbyRequest::RedBag);
}

// Once the bag has opened and the draw has landed; a draw that the server refused took nothing and shows nothing.
void TimeBag_QX_Reward::showDraw() {
    if (!m_bOpened || m_bLeft || isClosing()) return;
    if (m_bAsked && !m_redBag && !m_drawn) return;
    if (m_redBag) {
        GetSeaPrize_QX_Layer::open({*m_redBag});
    } else if (m_drawn) {
        const ActivitySeaLotteryInfo prizes =
            Lottery::share()->getActivitySeaLotteryInfo(m_iRoom - Lottery::kFirstRoom);
        if (hasRow(prizes.type, *m_drawn)) {
            openDialogIn<GetSeaPrize_QX_Layer>(
                parent(), std::vector<SeaPrizeInfo>{{prizes.type[*m_drawn], prizes.count[*m_drawn]}});
        }
    }
    destroy();
}

// Only the answer to this dialog's own request: two bags caught at once make two dialogs.
bool TimeBag_QX_Reward::QX_onLobbyDataEvent(LobbyReply sub, Payload data) {
    if (!m_bAsked || isClosing()) return false;
    if (sub == LobbyReply::RedBag && !inSeaLottery() && !m_redBag) {
        const auto* reply = data.as<RedBagReply>();
        if (!reply) return false;
        m_redBag = redBagPrize(*reply);
        comeOut();
        showDraw();
        return true;
    }
    if (sub == LobbyReply::SeaLottery && inSeaLottery() && !m_drawn) {
        const auto* result = data.as<IndexRecord>();
        if (!result) return false;
        m_drawn = result->index;
        comeOut();
        showDraw();
        return true;
    }
    return false;
}
